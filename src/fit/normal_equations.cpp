// The normal equations over the walked points. The walk is cut into pieces of
// a fixed number of points, summed independently (on several threads for big
// fits) and added in piece order, so the sums do not depend on how many
// threads took part. Within a piece the model gives values and derivatives a
// block at a time; the sums run in four lanes of double precision, those of
// the gradient and of chi-square compensated (each lane carries its rounding
// error), the curvature plainly within a block and compensated across blocks.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "base/math_rule.h"
#include "fit/chunk_pool.h"
#include "fit/normal_equations_extended.h"
#include "fit/solver.h"

namespace tessel {

namespace {

typedef double Lanes __attribute__((vector_size(32)));

constexpr std::size_t kBlock = 256;                  // points evaluated at once
constexpr std::int64_t kPiece = 16 * kBlock;         // points summed independently
constexpr int kPairs = kMaxParams * (kMaxParams + 1) / 2;

// Vectors pass by reference: by value they would change the calling
// convention between builds with and without AVX.
inline void load(Lanes& v, const double* p) { std::memcpy(&v, p, sizeof v); }

// a + b = sum + error exactly.
inline void two_sum(const Lanes& a, const Lanes& b, Lanes& sum, Lanes& error) {
  sum = a + b;
  const Lanes bb = sum - a;
  error = (a - (sum - bb)) + (b - bb);
}

// A compensated sum in four lanes.
struct Compensated {
  Lanes high = {0, 0, 0, 0};
  Lanes low = {0, 0, 0, 0};
  void add(const Lanes& v) {
    Lanes sum, error;
    two_sum(high, v, sum, error);
    high = sum;
    low += error;
  }
};

// A double-double number: value high + low.
struct Wide2 {
  double high = 0.0, low = 0.0;
  void add(double h, double l) {
    const double s = high + h;
    const double bb = s - high;
    const double e = (high - (s - bb)) + (h - bb) + low + l;
    high = s + e;
    low = e - (high - s);
  }
  void add(const Compensated& c) {
    for (int k = 0; k < 4; ++k) add(c.high[k], c.low[k]);
  }
  long double value() const { return static_cast<long double>(high) + low; }
};

struct PieceSums {
  Wide2 matrix[kPairs];  // lower triangle, row by row
  Wide2 gradient[kMaxParams];
  Wide2 residuals;  // sum of squared residuals
  std::int64_t errors = 0;
  std::int64_t visited = 0;
};

struct BlockBuffers {
  double x[kBlock], y[kBlock], values[kBlock], dy[kBlock], dy_low[kBlock], inverse_sigma[kBlock];
  double columns[kMaxParams * kBlock];
  std::uint8_t flags[kBlock];
};

// Built for AVX2 as well, chosen at run time; the arithmetic is the same
// element by element, so both give the same sums.
__attribute__((target_clones("avx2", "default"))) void sum_piece(const FitRange& range, const ModelFunction& model, const FitWalk& walk, std::int64_t piece, const double* p, const int* free_list, int n,
               PieceSums& out) {
  thread_local BlockBuffers b;
  Compensated gradient[kMaxParams];
  Compensated residuals;
  Compensated matrix[kPairs];
  const std::int64_t begin = piece * kPiece;
  const std::int64_t end = std::min(walk.length, begin + kPiece);
  for (std::int64_t t = begin; t < end; t += static_cast<std::int64_t>(kBlock)) {
    const std::size_t m = static_cast<std::size_t>(std::min<std::int64_t>(kBlock, end - t));
    for (std::size_t i = 0; i < m; ++i) {
      const std::int64_t at = walk.index(t + static_cast<std::int64_t>(i));
      b.x[i] = range.x[at];
      b.y[i] = range.y[at];
      if (range.sigma) b.inverse_sigma[i] = 1.0 / range.sigma[at];
    }
    model.evaluate_columns(b.x, m, p, b.values, b.columns, kBlock, b.flags);
    std::size_t padded = (m + 3) & ~std::size_t{3};
    for (std::size_t i = 0; i < m; ++i) {
      out.errors += b.flags[i];
      // y - f exactly, as dy + dy_low.
      const double d = b.y[i] - b.values[i];
      const double bb = d - b.y[i];
      b.dy[i] = d;
      b.dy_low[i] = (b.y[i] - (d - bb)) - (b.values[i] + bb);
    }
    if (range.sigma) {
      // A weighted fit: residual and derivatives divided by σ; the product's
      // rounding joins the low part of the residual.
      for (std::size_t i = 0; i < m; ++i) {
        const double r = b.dy[i] * b.inverse_sigma[i];
        b.dy_low[i] = b.dy_low[i] * b.inverse_sigma[i] + std::fma(b.dy[i], b.inverse_sigma[i], -r);
        b.dy[i] = r;
      }
    }
    for (std::size_t i = m; i < padded; ++i) b.dy[i] = b.dy_low[i] = 0.0;
    const double* column[kMaxParams];
    for (int j = 0; j < n; ++j) {
      double* c = b.columns + static_cast<std::size_t>(free_list[j]) * kBlock;
      if (range.sigma)
        for (std::size_t i = 0; i < m; ++i) c[i] *= b.inverse_sigma[i];
      for (std::size_t i = m; i < padded; ++i) c[i] = 0.0;
      column[j] = c;
    }
    out.visited += static_cast<std::int64_t>(m);
    for (std::size_t i = 0; i < padded; i += 4) {
      Lanes d, dl;
      load(d, b.dy + i);
      load(dl, b.dy_low + i);
      residuals.add(d * d);
      residuals.low += 2.0 * d * dl;
      for (int j = 0; j < n; ++j) {
        Lanes g;
        load(g, column[j] + i);
        gradient[j].add(g * d);
        gradient[j].low += g * dl;
      }
    }
    int pair = 0;
    for (int j = 0; j < n; ++j)
      for (int k = 0; k <= j; ++k, ++pair) {
        const double* a = column[j];
        const double* c = column[k];
        Lanes sum = {0, 0, 0, 0};
        for (std::size_t i = 0; i < padded; i += 4) {
          Lanes u, v;
          load(u, a + i);
          load(v, c + i);
          sum += u * v;
        }
        matrix[pair].add(sum);
      }
  }
  for (int pair = 0; pair < n * (n + 1) / 2; ++pair) out.matrix[pair].add(matrix[pair]);
  for (int j = 0; j < n; ++j) out.gradient[j].add(gradient[j]);
  out.residuals.add(residuals);
}

}  // namespace

void LevenbergMarquardt::accumulate_normal_equations(const double* p, NormalTarget target) {
  if (rules.arithmetic == StepArithmetic::plain_extended) {
    accumulate_plain_extended(*this, p, target);
    return;
  }
  LevenbergMarquardt& s = *this;
  const int n = s.free_count;
  const FitWalk walk(s.range);
  const std::int64_t pieces = (walk.length + kPiece - 1) / kPiece;
  std::vector<PieceSums> sums(static_cast<std::size_t>(pieces));
  const int saved = math_error;
  run_pieces(pieces, s.threads, [&](std::int64_t piece) {
    sum_piece(s.range, s.model, walk, piece, p, s.free_list.data(), n, sums[static_cast<std::size_t>(piece)]);
  });
  PieceSums total;
  for (const PieceSums& piece : sums) {
    for (int pair = 0; pair < n * (n + 1) / 2; ++pair) total.matrix[pair].add(piece.matrix[pair].high, piece.matrix[pair].low);
    for (int j = 0; j < n; ++j) total.gradient[j].add(piece.gradient[j].high, piece.gradient[j].low);
    total.residuals.add(piece.residuals.high, piece.residuals.low);
    total.errors += piece.errors;
    total.visited += piece.visited;
  }
  math_error = saved | (total.errors ? 1 : 0);

  using Wide = long double;
  const Wide w = kPointWeight;
  const bool accepted = target == NormalTarget::accepted;
  LevenbergMarquardt::WideMatrix& wide_matrix = accepted ? s.alpha_wide : s.candidate_alpha_wide;
  LevenbergMarquardt::WideVector& wide_vector = accepted ? s.beta_wide : s.candidate_beta_wide;
  int pair = 0;
  for (int j = 0; j < n; ++j) {
    wide_vector[j] = w * total.gradient[j].value();
    for (int k = 0; k <= j; ++k, ++pair) wide_matrix[j][k] = wide_matrix[k][j] = w * total.matrix[pair].value();
  }
  s.chi_square = static_cast<double>(w * total.residuals.value());
  s.error_points = total.errors;
  s.visited_points = total.visited;
}

}  // namespace tessel
