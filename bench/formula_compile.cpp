// Compile time of long generated formulas: the longest runs of operands,
// signs, sums and parentheses a formula can hold, from 40 KB to 1 MB.
// Prints milliseconds per compile (best of a few) and whether it compiled.
//   build/bench_formula_compile [MAX_BYTES]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fit/formula.h"

namespace {

std::string repeated(const std::string& piece, std::size_t bytes) {
  std::string text;
  text.reserve(bytes + piece.size());
  while (text.size() + piece.size() <= bytes) text += piece;
  return text;
}

struct Shape {
  const char* name;
  std::string (*make)(std::size_t bytes);
};

const Shape kShapes[] = {
    {"x x x ...", [](std::size_t n) { return repeated("x", n); }},
    {"- - ... x", [](std::size_t n) { return repeated("-", n - 1) + "x"; }},
    {"x+x+...+x", [](std::size_t n) { return repeated("x+", n - 1) + "x"; }},
    {"[a]+[a]+...", [](std::size_t n) { return repeated("[a]+", n - 3) + "[a]"; }},
    {"1+1+...+x", [](std::size_t n) { return repeated("1+", n - 1) + "x"; }},
    {"(((...x)))", [](std::size_t n) { return repeated("(", n / 2) + "x" + repeated(")", n / 2); }},
    {"sin(sin(...))", [](std::size_t n) { return repeated("sin(", 4 * n / 5) + "x" + repeated(")", n / 5); }},
};

}  // namespace

int main(int argc, char** argv) {
  const std::size_t max_bytes = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1u << 20;
  const std::size_t sizes[] = {40'000, 68'000, 1u << 20};
  std::printf("%-14s %10s %12s  %s\n", "formula", "bytes", "compile ms", "result");
  for (const Shape& shape : kShapes) {
    for (std::size_t bytes : sizes) {
      if (bytes > max_bytes) continue;
      const std::string text = shape.make(bytes);
      double best = 1e300;
      bool compiled = false;
      int message = 0;
      for (int run = 0; run < 3; ++run) {
        tessel::PreparedFormula f;
        tessel::FormulaError error;
        const auto t0 = std::chrono::steady_clock::now();
        compiled = tessel::compile_formula(text, f, error);
        const auto t1 = std::chrono::steady_clock::now();
        message = error.message;
        best = std::min(best, std::chrono::duration<double, std::milli>(t1 - t0).count());
      }
      if (compiled)
        std::printf("%-14s %10zu %12.2f  compiled\n", shape.name, text.size(), best);
      else
        std::printf("%-14s %10zu %12.2f  refused (message %d)\n", shape.name, text.size(), best, message);
    }
  }
  return 0;
}
