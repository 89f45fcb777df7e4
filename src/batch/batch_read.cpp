// tessel-batch read FILE [--summary]: reads a data file exactly as Load file
// does and prints its points, or only their number and extent.
#include <cstdio>
#include <string>
#include <vector>

#include "base/messages.h"
#include "batch/batch_command.h"
#include "data/curve_store.h"
#include "data/load_file.h"

namespace tessel {
namespace {

void print_notices() {
  // An installed backend shows notices itself; without one they are only logged.
  if (message_backend()) return;
  for (const auto& record : notice_log()) std::fprintf(stderr, "%s\n", record.text.c_str());
  notice_log().clear();
}

int read_command(const std::vector<std::string>& args) {
  std::string path;
  bool summary = false;
  for (const auto& arg : args) {
    if (arg == "--summary") {
      summary = true;
    } else if (path.empty()) {
      path = arg;
    } else {
      std::fprintf(stderr, "usage: tessel-batch read FILE [--summary]\n");
      return 2;
    }
  }
  if (path.empty()) {
    std::fprintf(stderr, "usage: tessel-batch read FILE [--summary]\n");
    return 2;
  }
  notice_log().clear();
  bool loaded = load_file_path(path);
  print_notices();
  if (!loaded) return 1;

  const int c = store.curve_count - 1;
  const Curve& curve = store.curves[c];
  if (summary) {
    std::printf("points %lld\n", static_cast<long long>(store.point_count(c)));
    std::printf("x %.17g %.17g\n", curve.extent.extent_x_min, curve.extent.extent_x_max);
    std::printf("y %.17g %.17g\n", curve.extent.extent_y_min, curve.extent.extent_y_max);
  } else {
    static char out_buffer[1 << 16];
    std::setvbuf(stdout, out_buffer, _IOFBF, sizeof out_buffer);
    for (std::int64_t i = curve.first_index; i <= curve.last_index; ++i)
      std::printf("%.17g %.17g\n", store.x_values[i], store.y_values[i]);
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}

BatchRegistration reg("read", "FILE [--summary]   print the points a data file gives", &read_command);

}  // namespace
}  // namespace tessel
