#pragma once
// Weighted linear least squares y ~ sum_j c_j row_j for a few columns, by
// normal equations summed and solved in extended precision after scaling
// every column to unit length. A column that the others (or the points)
// leave undetermined gets the coefficient 0 instead of failing the solve.
#include <array>
#include <cstddef>

#include "fit/fit_model.h"

namespace tessel {

class LeastSquares {
 public:
  explicit LeastSquares(int columns);
  void add(const double* row, double y, double weight = 1.0);
  // Polynomial columns 1, t, ..., t^(columns-1) with t = (x - centre) / half
  // over many points at once: from the power sums, summed in double over
  // runs of points.
  void add_powers(const double* x, const double* y, std::size_t n, double centre, double half);
  // Coefficients into c[0 .. columns - 1]; false when no column is
  // determined (no points, or every column zero) or a result is not finite.
  bool solve(double* c) const;
  // Number of points added with a positive weight.
  std::size_t points() const { return points_; }

 private:
  using Wide = long double;
  int m_;
  std::size_t points_ = 0;
  std::array<std::array<Wide, kMaxParams>, kMaxParams> a_{};
  std::array<Wide, kMaxParams> b_{};
};

}  // namespace tessel
