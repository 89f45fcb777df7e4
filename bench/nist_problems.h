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
#include <fstream>
#include <string>
#include <vector>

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

}  // namespace nist
