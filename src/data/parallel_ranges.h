#pragma once
// Runs work(k) for k = 0 .. count-1 on up to `max_threads` threads (this one
// included); with one thread, in order on the caller's thread.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

namespace tessel {

template <class Work>
void run_ranges_in_parallel(std::size_t count, unsigned max_threads, Work work) {
  const unsigned threads = std::min<unsigned>({static_cast<unsigned>(count), max_threads,
                                               std::max(1u, std::thread::hardware_concurrency())});
  if (threads <= 1) {
    for (std::size_t k = 0; k < count; ++k) work(k);
    return;
  }
  std::atomic<std::size_t> next{0};
  auto worker = [&] {
    for (std::size_t k; (k = next.fetch_add(1)) < count;) work(k);
  };
  std::vector<std::thread> pool;
  try {
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
  } catch (const std::system_error&) {
    // No more threads to be had: the ones running and this one share the work.
  }
  worker();
  for (auto& thread : pool) thread.join();
}

}  // namespace tessel
