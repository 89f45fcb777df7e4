#include "adapters/atomic_save.h"

#include <QSaveFile>

#include "base/messages.h"

namespace tessel {

SaveResult save_atomically(const QString& path,
                           const std::function<bool(const std::function<bool(const std::string&)>& write)>& produce) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return SaveResult::cannot_open;
  auto write = [&file](const std::string& text) {
    return file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
  };
  if (!produce(write)) {
    file.cancelWriting();
    return SaveResult::write_failed;
  }
  // A short write of the buffered bytes shows only in flush(): commit() would
  // still replace the old file with the truncated one.
  if (!file.flush()) {
    file.cancelWriting();
    return SaveResult::write_failed;
  }
  if (!file.commit()) {
    // The last buffered bytes are written by commit: a write error there is
    // the same full disk; anything else is the rename over the old file.
    return file.error() == QFileDevice::WriteError ? SaveResult::write_failed : SaveResult::cannot_open;
  }
  return SaveResult::saved;
}

void show_save_failure(SaveResult result) {
  if (result == SaveResult::write_failed) show_notice(kDiskFullNotice);
  else if (result == SaveResult::cannot_open) show_notice(31);
}

}  // namespace tessel
