#pragma once
// The NIST StRD nonlinear problems as the accuracy benchmarks read them:
// problems.json (each model in the formula language, certified values,
// starts) and the xy/ files, and the log relative error of a result.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "fit/fit_model.h"
#include "fit/models.h"

namespace nist {

// Digits of agreement with the certified value, 0 to 11.
inline double log_relative_error(double value, double certified) {
  if (value == certified) return 11.0;
  const double error = certified == 0.0 ? std::fabs(value) : std::fabs(value - certified) / std::fabs(certified);
  if (!std::isfinite(error)) return 0.0;
  return std::clamp(-std::log10(error), 0.0, 11.0);
}

inline bool read_xy(const std::string& path, std::vector<double>& x, std::vector<double>& y) {
  std::ifstream in(path);
  if (!in) return false;
  double a, b;
  while (in >> a >> b) {
    x.push_back(a);
    y.push_back(b);
  }
  return !x.empty();
}

inline std::vector<double> numbers(const QJsonValue& v) {
  std::vector<double> out;
  for (const auto& e : v.toArray()) out.push_back(e.toDouble());
  return out;
}

// problems.json of directory as one object (empty when it cannot be read).
inline QJsonObject read_problems(const std::string& directory) {
  QFile file(QString::fromStdString(directory + "/problems.json"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QJsonDocument::fromJson(file.readAll()).object();
}

// One problem with its points.
struct Case {
  QJsonObject problem;
  std::vector<double> x, y;
};

// The problem `name` of problems.json in `directory` (empty: /work/shared/nist
// when it is there, else the problems kept with the tests) and its points;
// false, with a line on standard error, when there is no such problem or data.
inline bool read_case(std::string directory, const std::string& name, Case& c) {
  if (directory.empty())
    directory = QFile::exists("/work/shared/nist/problems.json") ? "/work/shared/nist" : TESSEL_TEST_DATA "/nist";
  c.problem = read_problems(directory)[QString::fromStdString(name)].toObject();
  if (c.problem.isEmpty() || !read_xy(directory + "/" + c.problem["file"].toString().toStdString(), c.x, c.y)) {
    std::fprintf(stderr, "%s: no such problem in %s, or no data\n", name.c_str(), directory.c_str());
    return false;
  }
  return true;
}

// Puts the problem's formula, prepared for a new fit, and the values of start 1
// or 2 into fit_model; `certified` receives the certified values in the order
// of fit_model's parameters (numbered by first appearance, the lists of
// problems.json by letter). False when the formula is refused.
inline bool set_up_case(tessel::FitModel& fit_model, const QJsonObject& problem, int start,
                        std::vector<double>& certified) {
  using namespace tessel;
  fit_model = FitModel{};
  fit_model.model_id = 0;
  fit_model.formula_text = problem["formula"].toString().toStdString();
  if (!prepare_model_for_run(fit_model, true)) return false;
  const std::vector<double> initial = numbers(problem[start == 1 ? "start1" : "start2"]);
  const std::vector<double> by_letter = numbers(problem["certified"]);
  certified.assign(fit_model.param_count, 0.0);
  for (int k = 0; k < fit_model.param_count; ++k) {
    const int letter = fit_model.param_letters[k] - 'a';
    fit_model.params[k] = initial[letter];
    certified[k] = by_letter[letter];
  }
  return true;
}

// A case named on a bench's command line: "PROBLEM START [DIRECTORY]".
struct NamedCase {
  std::string name;
  int start = 0;
  Case data;
  tessel::FitModel model;
  std::vector<double> certified;  // in the order of the model's parameters
};

// Reads the case the arguments name and sets up its model. `option`
// sees each argument at index i first and returns how many arguments it took
// (0 when it is not one of the bench's options). Returns 0, or the status to
// exit with after a line on standard error (2: `usage` shown).
inline int open_named_case(int argc, char** argv, const std::function<int(int)>& option, const char* usage,
                           NamedCase& out) {
  std::string directory;
  for (int i = 1; i < argc; ++i) {
    if (const int taken = option(i)) i += taken - 1;
    else if (out.name.empty()) out.name = argv[i];
    else if (out.start == 0) out.start = std::atoi(argv[i]);
    else directory = argv[i];
  }
  if (out.name.empty() || (out.start != 1 && out.start != 2)) {
    std::fprintf(stderr, "usage: %s\n", usage);
    return 2;
  }
  if (!read_case(directory, out.name, out.data)) return 1;
  if (!set_up_case(out.model, out.data.problem, out.start, out.certified)) {
    std::fprintf(stderr, "%s: formula refused\n", out.name.c_str());
    return 1;
  }
  return 0;
}

}  // namespace nist
