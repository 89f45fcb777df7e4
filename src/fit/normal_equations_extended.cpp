#include "fit/normal_equations_extended.h"

#include <algorithm>

#include "base/math_rule.h"

namespace tessel {

namespace {
constexpr std::int64_t kBlock = 256;  // points evaluated at once
}  // namespace

void accumulate_plain_extended(LevenbergMarquardt& lm, const double* p, NormalTarget target) {
  using Wide = long double;
  const int n = lm.free_count;
  const bool accepted = target == NormalTarget::accepted;
  LevenbergMarquardt::WideMatrix& a = accepted ? lm.alpha_wide : lm.candidate_alpha_wide;
  LevenbergMarquardt::WideVector& b = accepted ? lm.beta_wide : lm.candidate_beta_wide;
  for (int j = 0; j < n; ++j) {
    b[j] = 0;
    for (int k = 0; k < n; ++k) a[j][k] = 0;
  }
  const int saved = math_error;
  const FitWalk walk(lm.range);
  double x[kBlock], y[kBlock], values[kBlock], gradients[kBlock * kMaxParams];
  std::uint8_t flags[kBlock];
  Wide ssr = 0;
  std::int64_t errors = 0;
  for (std::int64_t start = 0; start < walk.length; start += kBlock) {
    const std::int64_t count = std::min(kBlock, walk.length - start);
    for (std::int64_t i = 0; i < count; ++i) {
      const std::int64_t at = walk.index(start + i);
      x[i] = lm.range.x[at];
      y[i] = lm.range.y[at];
    }
    lm.model.evaluate(x, static_cast<std::size_t>(count), p, values, gradients, flags);
    for (std::int64_t i = 0; i < count; ++i) {
      const Wide r = static_cast<Wide>(y[i]) - values[i];
      errors += flags[i];
      ssr += r * r;
      Wide g[kMaxParams];
      for (int j = 0; j < n; ++j) g[j] = gradients[i * kMaxParams + lm.free_list[j]];
      for (int j = 0; j < n; ++j) {
        b[j] += g[j] * r;
        for (int k = 0; k <= j; ++k) a[j][k] += g[j] * g[k];
      }
    }
  }
  for (int j = 0; j < n; ++j)
    for (int k = 0; k < j; ++k) a[k][j] = a[j][k];
  math_error = saved | (errors ? 1 : 0);
  lm.chi_square = static_cast<double>(ssr);
  lm.error_points = errors;
  lm.visited_points = walk.length;
}

}  // namespace tessel
