#pragma once
// Helpers for the data dialogs' tests: a private working directory, a
// scripted message backend, and acting on a modal dialog by its caption once
// the code under test has opened it.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/dialog_builder.h"
#include "base/messages.h"
#include "watcher_life.h"

namespace tessel::testing {

class ScriptedBackend : public MessageBackend {
 public:
  void beep() override { ++beeps; }
  void notice(int n, const std::string& text) override { notices.push_back({n, text}); }
  bool yes_no(int n, const std::string& text) override {
    (void)n;
    questions.push_back(text);
    if (answers.empty()) return false;
    bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::optional<std::string> text_question(int, const std::string&) override { return std::nullopt; }
  std::optional<std::string> curve_chooser(int) override {
    if (chooser_answers.empty()) return std::nullopt;
    std::string answer = chooser_answers.front();
    chooser_answers.pop_front();
    return answer;
  }
  std::vector<int> notice_numbers() const {
    std::vector<int> numbers;
    for (const auto& n : notices) numbers.push_back(n.number);
    return numbers;
  }

  int beeps = 0;
  std::vector<NoticeRecord> notices;
  std::vector<std::string> questions;
  std::deque<bool> answers;
  std::deque<std::string> chooser_answers;
};

// Runs `action` on the first visible modal dialog captioned `caption` (polled:
// it does not exist yet when the action is armed). A dialog the action left
// open stays open. The flag tells whether the action ran.
inline std::shared_ptr<bool> when_dialog(const QString& caption, std::function<void(QDialog*)> action,
                                         int limit_ms = 10000) {
  auto ran = std::make_shared<bool>(false);
  auto* timer = new QTimer;
  auto life = std::make_shared<WatcherLife>(limit_ms);
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, caption, action, ran, life] {
    if (life->over()) {
      timer->stop();
      timer->deleteLater();
      return;
    }
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<QDialog*>(widget);
      if (dialog && dialog->isVisible() && dialog->windowTitle() == caption) {
        timer->stop();
        timer->deleteLater();
        *ran = true;
        action(dialog);
        return;
      }
    }
  });
  timer->start();
  return ran;
}

// Types `text` into the file dialog's name field and presses OK.
inline void type_and_ok(QDialog* dialog, const QString& text) {
  dialog_control<QLineEdit>(dialog, 1001)->setText(text);
  dialog_control<QPushButton>(dialog, 1)->click();
}

inline QStringList list_texts(QDialog* dialog, int id) {
  QStringList texts;
  auto* list = dialog_control<QListWidget>(dialog, id);
  for (int i = 0; list && i < list->count(); ++i) texts << list->item(i)->text();
  return texts;
}

inline void write_bytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

inline QByteArray read_bytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
  return file.readAll();
}

}  // namespace tessel::testing
