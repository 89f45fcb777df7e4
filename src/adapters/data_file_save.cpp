#include "adapters/data_file_save.h"

#include <QString>

#include "data/curve_store.h"
#include "data/data_file_text.h"

namespace tessel {

SaveResult save_points_atomically(const std::string& path, const CurveStore& store, std::int64_t first,
                                  std::int64_t last) {
  return save_atomically(QString::fromStdString(path), [&](const auto& write) {
    // Written in pieces: a file of 10,000,000 points is not held as one text.
    constexpr std::size_t kPiece = 1 << 20;
    std::string text;
    text.reserve(kPiece + 256);
    for (std::int64_t i = first; i <= last; ++i) {
      append_data_line(text, store.x_values[i], store.y_values[i]);
      if (text.size() >= kPiece) {
        if (!write(text)) return false;
        text.clear();
      }
    }
    return text.empty() || write(text);
  });
}

}  // namespace tessel
