#include "base/messages.h"

#include "base/number_field.h"

#include <algorithm>
#include <map>
#include <mutex>

extern const char tessel_string_table[];

namespace tessel {

namespace {

// resources/strings.txt: one string per line, `NUMBER "TEXT"`, with the
// escapes backslash-n, backslash-quote and a doubled backslash inside the
// quotes; lines starting with # are comments.
std::map<int, std::string> parse_string_table(const char* source) {
  std::map<int, std::string> table;
  std::string_view all(source);
  while (!all.empty()) {
    std::size_t end = all.find('\n');
    std::string_view line = all.substr(0, end);
    all = end == std::string_view::npos ? std::string_view() : all.substr(end + 1);
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size() || line[i] == '#') continue;
    int id = 0;
    bool digits = false;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
      id = id * 10 + (line[i] - '0');
      ++i;
      digits = true;
    }
    if (!digits) continue;
    std::size_t open = line.find('"', i);
    if (open == std::string_view::npos) continue;
    std::string text;
    for (std::size_t k = open + 1; k < line.size(); ++k) {
      char c = line[k];
      if (c == '"') break;
      if (c == '\\' && k + 1 < line.size()) {
        char e = line[++k];
        text += e == 'n' ? '\n' : e == 't' ? '\t' : e;
      } else {
        text += c;
      }
    }
    table[id] = text;
  }
  return table;
}

const std::map<int, std::string>& string_table() {
  static const std::map<int, std::string> table = parse_string_table(tessel_string_table);
  return table;
}

MessageBackend* current_backend = nullptr;

}  // namespace

std::string string_text(int id) {
  auto it = string_table().find(id);
  return it == string_table().end() ? std::string() : it->second;
}

std::string catalogue_text(int n) { return string_text(6500 + n); }

void set_message_backend(MessageBackend* backend) { current_backend = backend; }
MessageBackend* message_backend() { return current_backend; }

std::deque<NoticeRecord>& notice_log() {
  static std::deque<NoticeRecord> log;
  return log;
}

namespace {
void log_notice(int n, const std::string& text) {
  auto& log = notice_log();
  log.push_back({n, text});
  while (log.size() > kNoticeLogLimit) log.pop_front();
}
}  // namespace

void warning_beep() {
  if (current_backend && current_backend->sound_on()) current_backend->beep();
}

Notice catalogue_notice(int n) { return {n, catalogue_text(n).substr(0, 114)}; }

void show_notice(int n) { show_notice(catalogue_notice(n)); }

void show_notice(const Notice& notice) { show_composed_notice(notice.number, notice.text); }

bool notice_refuses(int notice) {
  if (notice != 0) show_notice(notice);
  return notice != 0;
}

bool notice_refuses(const std::optional<Notice>& notice) {
  if (notice) show_notice(*notice);
  return notice.has_value();
}

void show_composed_notice(int n, const std::string& text) {
  warning_beep();
  log_notice(n, text);
  if (current_backend) current_backend->notice(n, text);
}

std::function<void(const std::string&)> open_notice(int n, const std::string& text, std::function<void()> closed) {
  warning_beep();
  log_notice(n, text);
  if (current_backend) return current_backend->open_notice(n, text, std::move(closed));
  closed();
  return {};
}

std::string catalogue_text_with(int n, const std::string& value) {
  std::string text = catalogue_text(n);
  std::size_t at = text.find("%s");
  if (at == std::string::npos) at = text.find("%d");
  if (at != std::string::npos) text.replace(at, 2, value);
  return text;
}

void show_text_notice(const std::string& text) { show_composed_notice(-1, text); }

namespace {

bool ask_yes_no_shown(int n, const std::string& question) {
  warning_beep();
  return current_backend && current_backend->yes_no(n, question);
}

std::optional<std::string> ask_text_shown(int n, const std::string& prompt, const std::string& initial) {
  if (!current_backend) return std::nullopt;
  std::optional<std::string> answer = initial.empty() ? current_backend->text_question(n, prompt)
                                                      : current_backend->text_question_with(n, prompt, initial);
  if (answer) answer->resize(std::min(answer->size(), std::size_t(kAnswerLimit)));
  return answer;
}

}  // namespace

bool ask_yes_no(int n) { return ask_yes_no_shown(n, catalogue_text(n).substr(0, 99)); }

bool ask_composed_yes_no(const std::string& question) { return ask_yes_no_shown(0, question); }

std::optional<std::string> ask_text(int n, const std::string& initial) {
  return ask_text_shown(n, catalogue_text(n).substr(0, 99), initial);
}

std::optional<std::string> ask_composed_text(const std::string& prompt) { return ask_text_shown(-1, prompt, {}); }

std::optional<int> ask_curve_number(int set_count) {
  if (!current_backend) return std::nullopt;
  std::optional<std::string> answer = current_backend->curve_chooser(set_count);
  if (!answer) return std::nullopt;
  const std::string kept = answer->substr(0, 2);
  if (kept.empty()) return std::nullopt;
  return field_integer(kept).value_or(0);
}

}  // namespace tessel
