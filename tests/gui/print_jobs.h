#pragma once
// What the print server has been given, for tests that print through it.
#include <cups/cups.h>

#include <algorithm>

namespace tessel::testing {

// The id of the newest job the default server knows of, finished or not;
// 0 when it knows none.
inline int newest_print_job() {
  cups_job_t* jobs = nullptr;
  const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
  int newest = 0;
  for (int i = 0; i < count; ++i) newest = std::max(newest, jobs[i].id);
  cupsFreeJobs(count, jobs);
  return newest;
}

}  // namespace tessel::testing
