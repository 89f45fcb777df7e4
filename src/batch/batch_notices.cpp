#include "batch/batch_notices.h"

#include <cstdio>

#include "base/messages.h"

namespace tessel {

void print_notices() {
  if (message_backend()) return;
  for (const auto& record : notice_log()) std::fprintf(stderr, "%s\n", record.text.c_str());
  notice_log().clear();
}

}  // namespace tessel
