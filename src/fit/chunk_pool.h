#pragma once
// Numbered pieces of work spread over threads that are kept for the next
// call. The caller's thread takes part; which thread runs which piece is not
// fixed, so the pieces must write only their own results.
#include <cstdint>
#include <functional>

namespace tessel {

// The cores this process may run on (its CPU affinity), at least 1.
int usable_cores();

// Runs work(0) .. work(count - 1) on up to `threads` threads (threads <= 0:
// usable_cores()) and returns once all have run. Calls are serialised.
void run_pieces(std::int64_t count, int threads, const std::function<void(std::int64_t)>& work);

}  // namespace tessel
