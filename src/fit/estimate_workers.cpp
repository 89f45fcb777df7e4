#include "fit/estimate_workers.h"

namespace tessel {

WorkerThreads::~WorkerThreads() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    quitting_ = true;
  }
  wake_.notify_all();
  for (auto& t : threads_) t.join();
}

void WorkerThreads::take_items() {
  for (std::size_t i; (i = next_.fetch_add(1)) < end_;) (*work_)(i);
}

void WorkerThreads::helper(int index) {
  std::uint64_t seen = 0;
  std::unique_lock<std::mutex> hold(lock_);
  for (;;) {
    wake_.wait(hold, [&] { return quitting_ || round_ != seen; });
    if (quitting_) return;
    seen = round_;
    if (index >= wanted_) continue;
    hold.unlock();
    take_items();
    hold.lock();
    if (--busy_ == 0) done_.notify_one();
  }
}

void WorkerThreads::run(std::size_t begin, std::size_t end, int helpers,
                        const std::function<void(std::size_t)>& work) {
  if (helpers <= 0 || end - begin < 2) {
    for (std::size_t i = begin; i < end; ++i) work(i);
    return;
  }
  std::unique_lock<std::mutex> hold(lock_);
  while (static_cast<int>(threads_.size()) < helpers) {
    const int index = static_cast<int>(threads_.size());
    threads_.emplace_back([this, index] { helper(index); });
  }
  work_ = &work;
  next_ = begin;
  end_ = end;
  wanted_ = helpers;
  busy_ = helpers;
  ++round_;
  hold.unlock();
  wake_.notify_all();
  take_items();
  hold.lock();
  done_.wait(hold, [&] { return busy_ == 0; });
  work_ = nullptr;
}

}  // namespace tessel
