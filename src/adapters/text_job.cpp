#include "adapters/text_job.h"

#include <cups/cups.h>

#include <QDir>
#include <QTemporaryFile>

#include "base/messages.h"
#include "adapters/default_printer.h"

namespace tessel {

TextJobResult send_text_job(const std::string& job_name, std::string_view text) {
  const std::string printer = default_printer_name();
  if (printer.empty()) return TextJobResult::NoPrinter;

  // The spooler copies the file when the job is submitted, so the temporary
  // file can go as soon as cupsPrintFile has returned.
  QTemporaryFile file(QDir::tempPath() + "/tessel-job-XXXXXX.txt");
  if (!file.open()) return TextJobResult::FileError;
  const qint64 size = static_cast<qint64>(text.size());
  if (file.write(text.data(), size) != size || !file.flush()) return TextJobResult::FileError;
  const QByteArray path = QFile::encodeName(file.fileName());
  file.close();

  const int job = cupsPrintFile(printer.c_str(), path.constData(), job_name.c_str(), 0, nullptr);
  if (job <= 0) return TextJobResult::Refused;
  return TextJobResult::Sent;
}

bool print_text_job(const std::string& job_name, const std::string& text) {
  switch (send_text_job(job_name, text)) {
    case TextJobResult::Sent:
      return true;
    case TextJobResult::NoPrinter:
      show_notice(128);
      return false;
    case TextJobResult::FileError:
    case TextJobResult::Refused:
      show_notice(116);
      return false;
  }
  return false;
}

std::string with_crlf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

}  // namespace tessel
