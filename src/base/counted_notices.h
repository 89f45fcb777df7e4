#pragma once
// Notices that may come faster than anyone can read them (a sending program
// that keeps being refused): one is open at a time, a notice that comes again
// while it is open is counted into it ("Received data refused (3 times)"), and
// the others wait their turn, each number once with its own count. Memory
// stays the same however many notices come.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tessel {

// The text of notice n that came `count` times (message 133 when count > 1).
std::string counted_notice_text(int n, long long count);

class CountedNotices {
 public:
  // True when n was counted into the open notice, whose text then changed.
  bool post(int n);
  // Opens the first waiting notice and returns its number; nullopt while one
  // is open or when none waits.
  std::optional<int> open_next();
  void close_open();

  bool is_open() const { return open_.has_value(); }
  std::string open_text() const;
  std::size_t waiting() const { return waiting_.size(); }

 private:
  struct Entry {
    int number;
    long long count;
  };
  std::optional<Entry> open_;
  std::vector<Entry> waiting_;  // in order of first arrival, each number once
};

}  // namespace tessel
