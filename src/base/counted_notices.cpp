#include "base/counted_notices.h"

#include <algorithm>
#include <cstdio>

#include "base/messages.h"

namespace tessel {

namespace {
constexpr int kCountedNotice = 133;
}

std::string counted_notice_text(int n, long long count) {
  const std::string text = catalogue_text(n);
  if (count <= 1) return text;
  // The counted form has one %s for the text and one %lld for the count.
  const std::string form = catalogue_text(kCountedNotice);
  std::string out;
  for (std::size_t i = 0; i < form.size(); ++i) {
    if (form.compare(i, 2, "%s") == 0) {
      out += text;
      ++i;
    } else if (form.compare(i, 4, "%lld") == 0) {
      out += std::to_string(count);
      i += 3;
    } else {
      out += form[i];
    }
  }
  return out;
}

bool CountedNotices::post(int n) {
  if (open_ && open_->number == n) {
    ++open_->count;
    return true;
  }
  auto same = std::find_if(waiting_.begin(), waiting_.end(), [n](const Entry& e) { return e.number == n; });
  if (same != waiting_.end())
    ++same->count;
  else
    waiting_.push_back({n, 1});
  return false;
}

std::optional<int> CountedNotices::open_next() {
  if (open_ || waiting_.empty()) return std::nullopt;
  open_ = waiting_.front();
  waiting_.erase(waiting_.begin());
  return open_->number;
}

void CountedNotices::close_open() { open_.reset(); }

std::string CountedNotices::open_text() const {
  return open_ ? counted_notice_text(open_->number, open_->count) : std::string();
}

}  // namespace tessel
