// Evaluation speed of the compiled formula language: the NIST Gauss model over
// 2,000,000 x values, against the same expression written in C++ and, when
// available, against muparser. Figures are nanoseconds per evaluation.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "fit/formula.h"

#ifdef TESSEL_HAVE_MUPARSER
#include <muParser.h>
#endif

namespace {

constexpr const char* kGaussFormula =
    "[a]*exp(-[b]*x)+[c]*exp(-(x-[d])^2/[e]^2)+[f]*exp(-(x-[g])^2/[h]^2)";
constexpr std::size_t kPoints = 2'000'000;
const double kParams[8] = {98.778210871, 0.010497276517, 100.48990633, 67.481111276,
                           23.129773360, 71.994503004,   178.99805021, 18.389389025};

const std::vector<double>& x_values() {
  static const std::vector<double> x = [] {
    std::vector<double> v(kPoints);
    for (std::size_t i = 0; i < kPoints; ++i) v[i] = 1.0 + 249.0 * static_cast<double>(i) / kPoints;
    return v;
  }();
  return x;
}

double gauss_by_hand(double x, const double* p) {
  const double u = (x - p[3]) / p[4];
  const double v = (x - p[6]) / p[7];
  return p[0] * std::exp(-p[1] * x) + p[2] * std::exp(-u * u) + p[5] * std::exp(-v * v);
}

void finish(benchmark::State& state, double checksum) {
  benchmark::DoNotOptimize(checksum);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kPoints));
  state.counters["ns_per_eval"] = benchmark::Counter(static_cast<double>(state.iterations() * kPoints),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// False (and the benchmark marked as skipped) when the formula is refused.
bool compile_gauss(benchmark::State& state, tessel::PreparedFormula& f) {
  tessel::FormulaError error;
  if (tessel::compile_formula(kGaussFormula, f, error)) return true;
  state.SkipWithError("formula refused");
  return false;
}

void BM_HandWritten(benchmark::State& state) {
  const auto& x = x_values();
  std::vector<double> out(kPoints);
  for (auto _ : state) {
    for (std::size_t i = 0; i < kPoints; ++i) out[i] = gauss_by_hand(x[i], kParams);
    benchmark::ClobberMemory();
  }
  finish(state, out[kPoints / 2]);
}

void BM_CompiledBlock(benchmark::State& state) {
  tessel::PreparedFormula f;
  if (!compile_gauss(state, f)) return;
  const auto& x = x_values();
  std::vector<double> out(kPoints);
  std::vector<std::uint8_t> flags(kPoints);
  for (auto _ : state) {
    tessel::evaluate_formula_block(f, x.data(), kPoints, kParams, out.data(), flags.data());
    benchmark::ClobberMemory();
  }
  finish(state, out[kPoints / 2]);
}

void BM_CompiledPointByPoint(benchmark::State& state) {
  tessel::PreparedFormula f;
  if (!compile_gauss(state, f)) return;
  const auto& x = x_values();
  std::vector<double> out(kPoints);
  for (auto _ : state) {
    for (std::size_t i = 0; i < kPoints; ++i) out[i] = tessel::evaluate_formula(f, x[i], kParams);
    benchmark::ClobberMemory();
  }
  finish(state, out[kPoints / 2]);
}

void BM_CompiledWithGradient(benchmark::State& state) {
  tessel::PreparedFormula f;
  if (!compile_gauss(state, f)) return;
  const auto& x = x_values();
  double sum = 0;
  double g[tessel::kMaxParams];
  for (auto _ : state) {
    for (std::size_t i = 0; i < kPoints; ++i) sum += tessel::evaluate_formula_gradient(f, x[i], kParams, g) + g[3];
  }
  finish(state, sum);
}

void BM_CompiledGradientBlock(benchmark::State& state) {
  tessel::PreparedFormula f;
  if (!compile_gauss(state, f)) return;
  const auto& x = x_values();
  constexpr std::size_t kChunk = 4096;
  std::vector<double> values(kChunk), gradients(kChunk * tessel::kMaxParams);
  double sum = 0;
  for (auto _ : state) {
    for (std::size_t start = 0; start < kPoints; start += kChunk) {
      tessel::evaluate_formula_gradient_block(f, x.data() + start, std::min(kChunk, kPoints - start), kParams,
                                              values.data(), gradients.data());
      sum += values[7] + gradients[3];
    }
  }
  finish(state, sum);
}

#ifdef TESSEL_HAVE_MUPARSER
void BM_Muparser(benchmark::State& state) {
  double a = kParams[0], b = kParams[1], c = kParams[2], d = kParams[3], e = kParams[4], f = kParams[5],
         g = kParams[6], h = kParams[7], xv = 0;
  mu::Parser parser;
  parser.DefineVar("a", &a);
  parser.DefineVar("b", &b);
  parser.DefineVar("c", &c);
  parser.DefineVar("d", &d);
  parser.DefineVar("e", &e);
  parser.DefineVar("f", &f);
  parser.DefineVar("g", &g);
  parser.DefineVar("h", &h);
  parser.DefineVar("x", &xv);
  parser.SetExpr("a*exp(-b*x)+c*exp(-(x-d)^2/e^2)+f*exp(-(x-g)^2/h^2)");
  const auto& x = x_values();
  std::vector<double> out(kPoints);
  for (auto _ : state) {
    for (std::size_t i = 0; i < kPoints; ++i) {
      xv = x[i];
      out[i] = parser.Eval();
    }
    benchmark::ClobberMemory();
  }
  finish(state, out[kPoints / 2]);
}
BENCHMARK(BM_Muparser)->Unit(benchmark::kMillisecond);
#endif

BENCHMARK(BM_HandWritten)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompiledBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompiledPointByPoint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompiledWithGradient)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompiledGradientBlock)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
