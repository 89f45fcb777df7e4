#pragma once
// Plain-text print jobs (the data listing "DATA", the fit report "FIT DATA",
// the editor's "Norvale data"): the text goes byte for byte into a temporary
// file that is handed to the spooler of the default printer. No shell and no
// command line are involved.
#include <string>
#include <string_view>

namespace tessel {

enum class TextJobResult {
  Sent,        // the spooler accepted the job
  NoPrinter,   // there is no default printer; nothing was written or sent
  FileError,   // the temporary file could not be written
  Refused,     // the spooler refused the file
};

// Sends `text` unchanged (callers supply the line ends and the form feed they
// want) as a job named `job_name` to the default printer. Shows no notice.
TextJobResult send_text_job(const std::string& job_name, std::string_view text);

// send_text_job with the usual notices: 128 "There is no default printer"
// when there is none, 116 "Error printing job" when the file cannot be
// written or the spooler refuses it. True when the job was sent.
bool print_text_job(const std::string& job_name, const std::string& text);

// "\n" -> "\r\n" (text written as a text file on the systems the listing
// formats come from); existing "\r\n" pairs are kept.
std::string with_crlf(std::string_view text);

}  // namespace tessel
