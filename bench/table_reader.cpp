// Times Import table's reader on a large CSV file.
//
//   bench_table_reader --generate PATH [ROWS]   write "x,y,z,sigma" and ROWS rows
//   bench_table_reader PATH [REPEATS]           import columns 1, 2 and 4 into the store
// Prints "import SECONDS" (the best of the repeats) and "import_one_range
// SECONDS" (the file read as one range on one thread).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/messages.h"
#include "data/curve_store.h"
#include "data/table_import.h"
#include "graph/coordinates.h"
#include "graph/file_curves.h"
#include "data/table_reader.h"
#include "file_bench_args.h"

using namespace tessel;

namespace {

int generate(const char* path, long rows) {
  std::FILE* out = std::fopen(path, "wb");
  if (!out) return 1;
  std::fprintf(out, "x,y,z,sigma\n");
  for (long i = 0; i < rows; ++i) {
    const double x = i / 1000.0;
    std::fprintf(out, "%.6f,%.6f,%.4f,%.5f\n", x, std::sin(x) * 3.0, std::cos(x), 0.01 + (i % 100) * 1e-4);
  }
  return std::fclose(out) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<FileBenchArgs> args = read_file_bench_args(argc, argv, "bench_table_reader", "ROWS");
  if (!args) return 2;
  if (args->generate) return generate(args->path.c_str(), args->count);
  const std::string& path = args->path;
  const int repeats = args->repeats;
  TableImport import;
  import.path = path;
  import.layout = detect_table_layout(read_table_head(path));
  import.x_column = 0;
  import.y_columns = {{1, 0}};
  import.sigma_column = 3;
  const char* names[2] = {"import_one_range", "import"};
  CurveStore store;
  AxisState axes;
  for (int threaded = 0; threaded <= 1; ++threaded) {
    const std::int64_t chunk_bytes = threaded ? kTableChunkBytes : std::int64_t{1} << 62;
    double best = 1e30;
    for (int r = 0; r < repeats; ++r) {
      store = make_curve_store();
      notice_log().clear();
      const auto start = std::chrono::steady_clock::now();
      if (!import_table(store, axes, import, chunk_bytes)) {
        std::fprintf(stderr, "the table was not imported\n");
        return 1;
      }
      best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::printf("%s %.4f\n", names[threaded], best);
  }
  std::printf("rows %lld\n", static_cast<long long>(store.point_count(0)));
  return 0;
}
