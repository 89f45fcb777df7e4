#pragma once
// The program's math-error rule: a mathematics function that fails (domain
// error, pole, overflow) returns 1.0 and raises `math_error`; nothing is shown.
// Readers clear the flag before a computation and test it afterwards.
// Underflow is not an error: it yields the true tiny value or 0.
//
// The flag is per thread so that a fit running on a worker thread and a
// repaint on the interface thread never see each other's errors.

namespace tessel {

extern thread_local bool math_error;

namespace checked {
double exp(double x);
double log(double x);    // natural logarithm
double log10(double x);
double pow(double base, double exponent);
double sqrt(double x);
double sin(double x);
double cos(double x);
double tan(double x);
double atan(double x);
}  // namespace checked

}  // namespace tessel
