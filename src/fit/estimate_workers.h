#pragma once
// A few threads kept for the length of a search, so that its many small
// batches are shared out without starting threads for each.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tessel {

class WorkerThreads {
 public:
  WorkerThreads() = default;
  WorkerThreads(const WorkerThreads&) = delete;
  WorkerThreads& operator=(const WorkerThreads&) = delete;
  ~WorkerThreads();

  // work(i) for every i in [begin, end), on the calling thread and `helpers`
  // more (started on first need); returns when every item is done.
  void run(std::size_t begin, std::size_t end, int helpers, const std::function<void(std::size_t)>& work);

 private:
  void helper(int index);
  void take_items();

  std::mutex lock_;
  std::condition_variable wake_, done_;
  std::vector<std::thread> threads_;
  const std::function<void(std::size_t)>* work_ = nullptr;
  std::atomic<std::size_t> next_{0};
  std::size_t end_ = 0;
  std::uint64_t round_ = 0;
  int wanted_ = 0;  // helpers taking part in this round
  int busy_ = 0;    // of them, still working
  bool quitting_ = false;
};

}  // namespace tessel
