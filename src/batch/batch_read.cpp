// tessel-batch read FILE [--summary]: reads a data file exactly as Load file
// does (or as a table with --columns) and prints its points, or only their
// number and extent.
#include <cstdio>
#include <string>
#include <vector>

#include "base/messages.h"
#include "base/numbers.h"
#include "batch/batch_command.h"
#include "batch/batch_notices.h"
#include "batch/batch_table_options.h"
#include "data/curve_store.h"
#include "graph/coordinates.h"
#include "graph/file_curves.h"

namespace tessel {
namespace {

constexpr BatchOption kReadOptions[] = {
    {"--summary", "", "print only \"points N\", \"x MIN MAX\" and \"y MIN MAX\""},
};

int read_command(const BatchArgs& args) {
  if (args.operands.size() != 1)
    return batch_usage_error("read", args.operands.empty() ? "no file named" : "one file at a time");
  const std::string& path = args.operands[0];
  const bool summary = args.has("--summary");
  notice_log().clear();
  CurveStore store = make_curve_store();
  AxisState axes;
  std::string why;
  const BatchLoad loaded = load_batch_file(store, axes, args, path, why);
  if (loaded == BatchLoad::bad_option) return batch_usage_error("read", why);
  print_notices();
  if (loaded != BatchLoad::loaded) return 1;

  const int c = store.curve_count - 1;
  const Curve& curve = store.curves[c];
  if (summary) {
    std::printf("points %lld\n", static_cast<long long>(store.point_count(c)));
    std::printf("x %s %s\n", format_number(curve.extent.extent_x_min, 17).c_str(),
                format_number(curve.extent.extent_x_max, 17).c_str());
    std::printf("y %s %s\n", format_number(curve.extent.extent_y_min, 17).c_str(),
                format_number(curve.extent.extent_y_max, 17).c_str());
  } else {
    static char out_buffer[1 << 16];
    std::setvbuf(stdout, out_buffer, _IOFBF, sizeof out_buffer);
    for (std::int64_t i = curve.first_index; i <= curve.last_index; ++i) {
      std::printf("%s %s", format_number(store.x_values[i], 17).c_str(), format_number(store.y_values[i], 17).c_str());
      if (!curve.sigma.empty()) std::printf(" %s", format_number(curve.sigma[i - curve.first_index], 17).c_str());
      std::putchar('\n');
    }
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
}  // namespace

BatchCommand read_batch_command() {
  return {"read", "FILE [--summary] [--columns X,Y[,S] [OPTION...]]",
          "Reads FILE exactly as Load file does and prints the points it gives, one \"x y\" per line "
          "(%.17g), or only their number and extent. With --columns it reads FILE as a table and prints "
          "\"x y sigma\" when an error column is named.",
          {kReadOptions, table_option_table()},
          "Lines that give no point are counted in a notice on standard error; a file that is "
          "refused prints its notice there and gives status 1.",
          &read_command};
}

}  // namespace tessel
