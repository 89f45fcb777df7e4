#pragma once
// A private temporary directory for tests that write data files, and a fresh
// store, axis settings and notice log for each test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "base/messages.h"
#include "data/curve_store.h"
#include "graph/coordinates.h"
#include "scratch_directory.h"

namespace tessel::testing {

class DataFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir_.empty());
    notice_log().clear();
  }
  void TearDown() override { notice_log().clear(); }

  std::string write_file(const std::string& name, const std::string& bytes) {
    std::string path = (dir_ / name).string();
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  std::vector<std::pair<double, double>> curve_points(int c) const {
    std::vector<std::pair<double, double>> points;
    for (std::int64_t i = store.curves[c].first_index; i <= store.curves[c].last_index; ++i)
      points.emplace_back(store.x_values[i], store.y_values[i]);
    return points;
  }

  std::vector<int> notice_numbers() const {
    std::vector<int> numbers;
    for (const auto& record : notice_log()) numbers.push_back(record.number);
    return numbers;
  }

  CurveStore store = make_curve_store();
  AxisState axes;
  ScratchDirectory scratch_;
  const std::filesystem::path& dir_ = scratch_.path();
};

}  // namespace tessel::testing
