// Gauss-Jordan elimination with full pivoting: the inverse of the matrix in
// place and the solution of the system in the vector.
#include <cmath>

#include "fit/solver.h"
#include "fit/solver_linear.h"

namespace tessel {

template <class T>
bool gauss_jordan(T (&a)[kMaxParams][kMaxParams], T (&b)[kMaxParams], int n) {
  int pivot_used[kMaxParams] = {};
  int pivot_row[kMaxParams] = {};
  int pivot_column[kMaxParams] = {};
  for (int pass = 0; pass < n; ++pass) {
    // The largest remaining entry; with >= the last of equal ones wins.
    T largest = 0;
    int row = 0, column = 0;
    bool found = false;
    for (int j = 0; j < n; ++j) {
      if (pivot_used[j]) continue;
      for (int k = 0; k < n; ++k) {
        if (pivot_used[k]) continue;
        const T size = std::fabs(a[j][k]);
        if (std::isnan(size)) return false;
        if (size >= largest) {
          largest = size;
          row = j;
          column = k;
          found = true;
        }
      }
    }
    if (!found) return false;
    pivot_used[column] = 1;
    if (row != column) {
      for (int l = 0; l < n; ++l) std::swap(a[row][l], a[column][l]);
      std::swap(b[row], b[column]);
    }
    pivot_row[pass] = row;
    pivot_column[pass] = column;
    const T pivot = a[column][column];
    if (pivot == 0 || std::isnan(pivot)) return false;
    const T inverse = T(1) / pivot;
    a[column][column] = 1;
    for (int l = 0; l < n; ++l) a[column][l] *= inverse;
    b[column] *= inverse;
    for (int r = 0; r < n; ++r) {
      if (r == column) continue;
      const T factor = a[r][column];
      a[r][column] = 0;
      for (int l = 0; l < n; ++l) a[r][l] -= a[column][l] * factor;
      b[r] -= b[column] * factor;
    }
  }
  for (int pass = n - 1; pass >= 0; --pass) {
    if (pivot_row[pass] == pivot_column[pass]) continue;
    for (int r = 0; r < n; ++r) std::swap(a[r][pivot_row[pass]], a[r][pivot_column[pass]]);
  }
  return true;
}

template bool gauss_jordan<double>(double (&)[kMaxParams][kMaxParams], double (&)[kMaxParams], int);
template bool gauss_jordan<long double>(long double (&)[kMaxParams][kMaxParams], long double (&)[kMaxParams],
                                        int);

bool gauss_jordan_solve(Matrix10& a, Vector10& b, int n) {
  double m[kMaxParams][kMaxParams];
  double v[kMaxParams];
  for (int j = 0; j < n; ++j) {
    v[j] = b[j];
    for (int k = 0; k < n; ++k) m[j][k] = a[j][k];
  }
  const bool solved = gauss_jordan(m, v, n);
  for (int j = 0; j < n; ++j) {
    b[j] = v[j];
    for (int k = 0; k < n; ++k) a[j][k] = m[j][k];
  }
  return solved;
}

}  // namespace tessel
