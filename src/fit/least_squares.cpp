#include "fit/least_squares.h"

#include <algorithm>
#include <cmath>

namespace tessel {

LeastSquares::LeastSquares(int columns) : m_(columns < kMaxParams ? columns : kMaxParams) {}

void LeastSquares::add(const double* row, double y, double weight) {
  if (!(weight > 0) || !std::isfinite(y)) return;
  for (int j = 0; j < m_; ++j)
    if (!std::isfinite(row[j])) return;
  ++points_;
  for (int j = 0; j < m_; ++j) {
    const Wide wr = static_cast<Wide>(weight) * row[j];
    b_[j] += wr * y;
    for (int k = 0; k <= j; ++k) a_[j][k] += wr * row[k];
  }
}

void LeastSquares::add_powers(const double* x, const double* y, std::size_t n, double centre, double half) {
  constexpr std::size_t kRun = 512;
  const int sums = 2 * m_ - 1;
  Wide power_sum[2 * kMaxParams] = {}, moment[kMaxParams] = {};
  for (std::size_t start = 0; start < n; start += kRun) {
    double ps[2 * kMaxParams] = {}, ms[kMaxParams] = {};
    const std::size_t end = std::min(n, start + kRun);
    for (std::size_t i = start; i < end; ++i) {
      const double t = (x[i] - centre) / half;
      if (!std::isfinite(t) || !std::isfinite(y[i])) continue;
      double power = 1.0;
      for (int k = 0; k < sums; ++k, power *= t) {
        ps[k] += power;
        if (k < m_) ms[k] += power * y[i];
      }
    }
    for (int k = 0; k < sums; ++k) power_sum[k] += ps[k];
    for (int k = 0; k < m_; ++k) moment[k] += ms[k];
  }
  points_ += static_cast<std::size_t>(power_sum[0]);
  for (int j = 0; j < m_; ++j) {
    b_[j] += moment[j];
    for (int k = 0; k <= j; ++k) a_[j][k] += power_sum[j + k];
  }
}

bool LeastSquares::solve(double* c) const {
  // Cholesky of the scaled matrix; a pivot that falls to rounding level
  // marks its column as undetermined and drops it.
  Wide s[kMaxParams], l[kMaxParams][kMaxParams] = {}, z[kMaxParams];
  bool used[kMaxParams];
  int determined = 0;
  for (int j = 0; j < m_; ++j) s[j] = a_[j][j] > 0 ? 1 / std::sqrt(a_[j][j]) : Wide(0);
  for (int j = 0; j < m_; ++j) {
    used[j] = false;
    if (s[j] == 0) continue;
    Wide d = a_[j][j] * s[j] * s[j];
    for (int k = 0; k < j; ++k)
      if (used[k]) d -= l[j][k] * l[j][k];
    if (!(d > 1e-15L)) continue;
    used[j] = true;
    ++determined;
    l[j][j] = std::sqrt(d);
    for (int i = j + 1; i < m_; ++i) {
      if (s[i] == 0) continue;
      Wide v = a_[i][j] * s[i] * s[j];
      for (int k = 0; k < j; ++k)
        if (used[k]) v -= l[i][k] * l[j][k];
      l[i][j] = v / l[j][j];
    }
  }
  if (determined == 0) return false;
  for (int j = 0; j < m_; ++j) {
    z[j] = 0;
    if (!used[j]) continue;
    Wide v = b_[j] * s[j];
    for (int k = 0; k < j; ++k)
      if (used[k]) v -= l[j][k] * z[k];
    z[j] = v / l[j][j];
  }
  for (int j = m_ - 1; j >= 0; --j) {
    if (!used[j]) {
      z[j] = 0;
      continue;
    }
    Wide v = z[j];
    for (int k = j + 1; k < m_; ++k)
      if (used[k]) v -= l[k][j] * z[k];
    z[j] = v / l[j][j];
  }
  for (int j = 0; j < m_; ++j) {
    c[j] = static_cast<double>(z[j] * s[j]);
    if (!std::isfinite(c[j])) return false;
  }
  return true;
}

}  // namespace tessel
