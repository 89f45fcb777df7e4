#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fit/fit_report.h"
#include "scratch_directory.h"

using namespace tessel;

namespace {
FitReportValues linear_example() {
  FitReportValues report;
  report.model_name = "Linear";
  report.equation_text = "y=A+Bx";
  report.values = {1.5, 2.0};
  report.deviations = {0.1, 0.01};
  return report;
}

std::string read_all(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
}  // namespace

TEST(FitReportText, ResultsFileBlockOfTheLinearExample) {
  const std::string expected =
      "Curve name: line.dat\n\nModel:  Linear\nEquation:  y=A+Bx\n\n"
      "A=     1.5   StdDev= 0.1\n"
      "B=     2   StdDev= 0.01\n"
      "\n\n**************************\n\n";
  EXPECT_EQ(format_results_file_block("line.dat", linear_example()), expected);
}

TEST(FitReportText, PrintedReportHasFiveBlanksAndAFormFeed) {
  const std::string expected =
      "CURVE FITTING RESULTS\n\nModel:  Linear\nEquation:  y=A+Bx\n\n"
      "A=     1.5     StdDev= 0.1\n"
      "B=     2     StdDev= 0.01\n\f";
  EXPECT_EQ(format_printed_fit_report(linear_example()), expected);
}

TEST(FitReportText, TenParametersAreLetteredAToJWithSixDigits) {
  FitReportValues report;
  for (int k = 0; k < 10; ++k) {
    report.values.push_back(1.0 / 3.0 + k);
    report.deviations.push_back(1234567.0);
  }
  std::string text = format_results_file_block("p", report);
  EXPECT_NE(text.find("A=     0.333333   StdDev= 1.23457e+06\n"), std::string::npos);
  EXPECT_NE(text.find("J=     9.33333   StdDev= 1.23457e+06\n"), std::string::npos);
  EXPECT_EQ(text.find("K="), std::string::npos);
}

TEST(FitReportFile, SecondSaveAppendsAfterTheFirst) {
  const tessel::testing::ScratchDirectory dir;
  const std::filesystem::path path = dir.path() / "default.fpf";
  ASSERT_TRUE(append_results_block(path.string(), "line.dat", linear_example()));
  ASSERT_TRUE(append_results_block(path.string(), "other.dat", linear_example()));
  std::string once = format_results_file_block("line.dat", linear_example());
  std::string twice = format_results_file_block("other.dat", linear_example());
  EXPECT_EQ(read_all(path), once + twice);
}

TEST(FitReportFile, UnopenableFileIsReportedAsFailure) {
  EXPECT_FALSE(append_results_block("/nonexistent-dir/default.fpf", "x", linear_example()));
}
