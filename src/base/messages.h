#pragma once
// The numbered message catalogue and the three kinds of question: notices,
// yes/no questions and one-line questions. The text of message n is string
// 6500 + n of the string table (resources/strings.txt).
//
// The behaviour that does not depend on a window system (the 39-character
// answer, the beep rule, the notice log) lives here; what puts the notices and
// questions before the user is a `MessageBackend` installed by the program. Each question
// returns its answer. Without a backend, questions are answered as cancelled /
// No and notices are kept in `notice_log` (and, for the batch companion,
// printed).
#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace tessel {

// String table access.
std::string string_text(int id);          // "" when the table has no such string
std::string catalogue_text(int n);        // string_text(6500 + n)

constexpr int kAnswerLimit = 39;          // characters kept from a one-line answer

class MessageBackend {
 public:
  virtual ~MessageBackend() = default;
  // Whether notices and questions beep (the program's built-in setting).
  virtual bool sound_on() const { return true; }
  virtual void beep() = 0;
  virtual void notice(int n, const std::string& text) = 0;
  virtual bool yes_no(int n, const std::string& text) = 0;
  // Returns the typed text, or nullopt when the question was cancelled.
  virtual std::optional<std::string> text_question(int n, const std::string& prompt) = 0;
  // The same with the answer field holding `initial` when it opens.
  virtual std::optional<std::string> text_question_with(int n, const std::string& prompt, const std::string& initial) {
    (void)initial;
    return text_question(n, prompt);
  }
  // The curve chooser listing "1" .. set_count: the typed or picked text,
  // nullopt when cancelled.
  virtual std::optional<std::string> curve_chooser(int set_count) { (void)set_count; return std::nullopt; }
  // A notice that does not wait for the user: it opens and the call returns;
  // `closed` runs once it has been closed. The function returned replaces its
  // text while it is open (it may be empty). By default the notice is shown as
  // `notice` shows it and `closed` runs when that returns.
  virtual std::function<void(const std::string&)> open_notice(int n, const std::string& text,
                                                              std::function<void()> closed) {
    notice(n, text);
    closed();
    return {};
  }
};

// The backend in use; nullptr restores the headless default.
void set_message_backend(MessageBackend* backend);
MessageBackend* message_backend();

// A notice as a value: what a check returns for its caller to show.
struct Notice {
  int number = 0;
  std::string text;
};
Notice catalogue_notice(int n);            // catalogue text n, as show_notice shows it

void warning_beep();
void show_notice(int n);
void show_notice(const Notice& notice);
// Shows notice `notice` unless it is 0; true when it refuses (was not 0).
bool notice_refuses(int notice);
// Shows the notice if there is one; true when it refuses (there was one).
bool notice_refuses(const std::optional<Notice>& notice);
void show_text_notice(const std::string& text);  // a notice of ours with a composed text
// Notice n with `text`, beeped and logged as show_notice does, but without
// waiting for the user (MessageBackend::open_notice); without a backend
// `closed` runs at once.
std::function<void(const std::string&)> open_notice(int n, const std::string& text, std::function<void()> closed);
// Notice n with a text the caller composed (notice_log keeps n).
void show_composed_notice(int n, const std::string& text);
// Catalogue text n with `value` in place of its first %s or %d.
std::string catalogue_text_with(int n, const std::string& value);

// Catalogue question n (its first 99 characters): true for Yes.
bool ask_yes_no(int n);
bool ask_composed_yes_no(const std::string& question);
// Catalogue question n with the answer field holding `initial` when it opens:
// the first kAnswerLimit characters typed, nullopt when cancelled.
std::optional<std::string> ask_text(int n, const std::string& initial = std::string());
std::optional<std::string> ask_composed_text(const std::string& prompt);
// The curve chooser for sets 1 .. set_count: the number chosen (0 for a text
// that is not a whole number, which names no set), nullopt when cancelled or
// left empty. It keeps two characters of the answer.
std::optional<int> ask_curve_number(int set_count);

// The notices shown since the last clear, as (number, text), the latest
// kNoticeLogLimit of them; tests and the batch companion read it.
struct NoticeRecord {
  int number;
  std::string text;
};
constexpr std::size_t kNoticeLogLimit = 1000;
std::deque<NoticeRecord>& notice_log();

}  // namespace tessel
