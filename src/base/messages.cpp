#include "base/messages.h"

#include <map>
#include <mutex>

extern const char tessel_string_table[];

namespace tessel {

int message_number = 0;
std::string message_text;
std::string answer_text;
int input_cancelled = 0;
int sound_on = 1;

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
  if (sound_on && current_backend) current_backend->beep();
}

void show_notice(int n) { show_composed_notice(n, n != -1 ? catalogue_text(n).substr(0, 114) : message_text); }

void show_composed_notice(int n, const std::string& text) {
  warning_beep();
  message_number = n;
  message_text = text;
  log_notice(n, message_text);
  if (current_backend) current_backend->notice(n, message_text);
}

std::function<void(const std::string&)> open_notice(int n, const std::string& text, std::function<void()> closed) {
  warning_beep();
  message_number = n;
  message_text = text;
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

void show_text_notice(const std::string& text) {
  message_text = text;
  show_notice(-1);
}

int ask_yes_no(int n) {
  answer_text = "0";
  message_number = n;
  if (n != 0) message_text = catalogue_text(n).substr(0, 99);
  warning_beep();
  bool yes = current_backend ? current_backend->yes_no(n, message_text) : false;
  answer_text = yes ? "1" : "0";
  return yes ? 1 : 0;
}

void ask_text(int n) { ask_text_with(n, std::string()); }

void ask_text_with(int n, const std::string& initial) {
  message_number = n;
  answer_text.clear();
  if (n != -1) message_text = catalogue_text(n).substr(0, 99);
  std::optional<std::string> answer;
  if (current_backend)
    answer = initial.empty() ? current_backend->text_question(n, message_text)
                             : current_backend->text_question_with(n, message_text, initial);
  if (!answer) {
    answer_text.clear();
    input_cancelled = 1;
    return;
  }
  input_cancelled = 0;
  answer_text = answer->substr(0, kAnswerLimit);
}

}  // namespace tessel
