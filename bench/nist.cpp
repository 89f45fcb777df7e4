// Accuracy driver: fits every problem of the NIST StRD nonlinear regression
// set from both of its starting points, as an automatic fit, at precisions
// 1e-10, 1e-12 and 1e-15, and prints the log relative error (digits of
// agreement, at most 11) of the worst parameter and of the worst standard
// deviation per case, then how many cases reach 6 and 4 digits.
//
//   bench_nist [DIRECTORY] [--precision P]
// DIRECTORY holds problems.json and the data files it names. Without one the
// full set in /work/shared/nist is used when it is there, otherwise the seven
// problems kept with the tests (tests/data/nist).
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/messages.h"
#include "fit/fit_loop.h"
#include "fit/formula.h"
#include "fit/models.h"
#include "nist_problems.h"

namespace {

using nist::log_relative_error;
using nist::numbers;
using nist::read_xy;

struct Tally {
  double precision = 0;
  int params_ok = 0, sd_ok = 0, cases = 0;
};

Tally run_table(const QJsonObject& problems, const std::string& directory, double precision) {
  using namespace tessel;
  Tally tally{precision};
  std::printf("precision %g\n%-10s %5s %6s %8s %8s %8s %9s\n", precision, "problem", "start", "iter", "LRE par",
              "LRE sd", "LRE rss", "time ms");
  for (auto it = problems.begin(); it != problems.end(); ++it) {
    const QJsonObject p = it.value().toObject();
    const std::string name = it.key().toStdString();
    std::vector<double> x, y;
    if (!read_xy(directory + "/" + p["file"].toString().toStdString(), x, y)) {
      std::fprintf(stderr, "%s: no data\n", name.c_str());
      continue;
    }
    const std::vector<double> certified = numbers(p["certified"]);
    const std::vector<double> certified_sd = numbers(p["certified_sd"]);
    const double rss = p["rss"].toDouble();
    for (int start = 1; start <= 2; ++start) {
      const std::vector<double> initial = numbers(p[start == 1 ? "start1" : "start2"]);
      FitModel fit_model;
      fit_model.model_id = 0;
      fit_model.formula_text = p["formula"].toString().toStdString();
      if (!prepare_model_for_run(fit_model, true)) {
        std::fprintf(stderr, "%s: formula refused\n", name.c_str());
        break;
      }
      // Parameters are numbered by first appearance; the certified lists by letter.
      std::vector<int> slot(fit_model.param_count);
      for (int k = 0; k < fit_model.param_count; ++k) {
        slot[k] = fit_model.param_letters[k] - 'a';
        fit_model.params[k] = initial[slot[k]];
      }
      FitRange range{x.data(), y.data(), 0, static_cast<std::int64_t>(x.size()) - 1, 1};
      LevenbergMarquardt s(model_fit_problem(fit_model, range, precision, 1000000));
      FitObserver quiet;
      const auto t0 = std::chrono::steady_clock::now();
      const FitResult outcome = run_fit_loop(s, precision, 1000000, quiet);
      fit_model.params = outcome.values;
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      double worst_param = 11.0, worst_sd = 11.0;
      for (int k = 0; k < fit_model.param_count; ++k) {
        worst_param = std::min(worst_param, log_relative_error(fit_model.params[k], certified[slot[k]]));
        worst_sd = std::min(worst_sd, log_relative_error(standard_deviation(s, k), certified_sd[slot[k]]));
      }
      if (!outcome.solved()) worst_param = worst_sd = 0.0;
      const double rss_lre = log_relative_error(residual_sum_of_squares(s), rss);
      ++tally.cases;
      tally.params_ok += worst_param >= 6.0;
      tally.sd_ok += worst_sd >= 4.0;
      std::printf("%-10s %5d %6d %8.1f %8.1f %8.1f %9.1f%s\n", name.c_str(), start, outcome.iterations, worst_param,
                  worst_sd, rss_lre, ms, outcome.solved() ? "" : "  singular");
    }
  }
  std::printf("parameters LRE >= 6: %d/%d   standard deviations LRE >= 4: %d/%d\n\n", tally.params_ok, tally.cases,
              tally.sd_ok, tally.cases);
  return tally;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tessel;
  std::string directory;
  std::vector<double> precisions = {1e-10, 1e-12, 1e-15};
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--precision" && i + 1 < argc) precisions = {std::atof(argv[++i])};
    else directory = a;
  }
  if (directory.empty()) {
    directory = QFile::exists("/work/shared/nist/problems.json") ? "/work/shared/nist" : TESSEL_TEST_DATA "/nist";
    std::printf("problems from %s%s\n", directory.c_str(),
                directory == "/work/shared/nist" ? "" : " (the seven kept with the tests; the full set is not here)");
  }
  QFile file(QString::fromStdString(directory + "/problems.json"));
  if (!file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "cannot read %s/problems.json\n", directory.c_str());
    return 1;
  }
  const QJsonObject problems = QJsonDocument::fromJson(file.readAll()).object();
  std::vector<Tally> tallies;
  for (double precision : precisions) tallies.push_back(run_table(problems, directory, precision));
  std::printf("%-10s %16s %16s\n", "precision", "parameters >= 6", "deviations >= 4");
  for (const Tally& t : tallies)
    std::printf("%-10g %12d/%-3d %12d/%-3d\n", t.precision, t.params_ok, t.cases, t.sd_ok, t.cases);
  return 0;
}
