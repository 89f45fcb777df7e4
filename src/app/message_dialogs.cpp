#include "app/message_dialogs.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include "app/dialog_builder.h"
#include "base/number_field.h"
#include "data/curve_store.h"

namespace tessel {

namespace {

// The controls of the message templates.
constexpr int kNoticeText = 1000;                              // MENSAJES, YN
constexpr int kYesButton = 6, kNoButton = 7;                   // YN
constexpr int kQuestionPrompt = 1235, kAnswerField = 1234;     // ENTERDATA
constexpr int kCurveLabel = 100, kCurveField = 1234, kCurveList = 1000;  // QC

QString to_q(const std::string& text) { return QString::fromLocal8Bit(text.data(), static_cast<int>(text.size())); }
std::string from_q(const QString& text) { return text.toLocal8Bit().toStdString(); }

void set_static(QWidget* dialog, int id, const std::string& text) {
  if (auto* label = dialog_control<QLabel>(dialog, id)) label->setText(to_q(text));
}

std::unique_ptr<TemplateDialog> notice_dialog(const std::string& text) {
  std::unique_ptr<TemplateDialog> owned = build_dialog("MENSAJES");
  TemplateDialog* dialog = owned.get();
  if (!dialog) return owned;
  if (auto* label = dialog_control<QLabel>(dialog, kNoticeText)) {
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
  }
  set_static(dialog, kNoticeText, text);
  if (auto* accept = dialog_control<QPushButton>(dialog, kOkButton)) accept->setFocus();
  return owned;
}

}  // namespace

void QtMessageBackend::beep() { QApplication::beep(); }

void QtMessageBackend::notice(int, const std::string& text) {
  const std::unique_ptr<TemplateDialog> dialog = notice_dialog(text);
  if (!dialog) return;
  dialog->exec();
}

std::function<void(const std::string&)> QtMessageBackend::open_notice(int, const std::string& text,
                                                                      std::function<void()> closed) {
  TemplateDialog* dialog = notice_dialog(text).release();  // deletes itself on close
  if (!dialog) {
    closed();
    return {};
  }
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowModality(Qt::ApplicationModal);
  QObject::connect(dialog, &QDialog::finished, dialog, [closed = std::move(closed)] { closed(); });
  dialog->show();
  QPointer<QDialog> open(dialog);
  return [open](const std::string& now) {
    if (open) set_static(open, kNoticeText, now);
  };
}

bool QtMessageBackend::yes_no(int, const std::string& text) {
  const std::unique_ptr<TemplateDialog> owned = build_dialog("YN");
  TemplateDialog* dialog = owned.get();
  if (!dialog) return false;
  // No Cancel: Escape and the close box leave the question open.
  dialog->set_reject_allowed(false);
  if (auto* label = dialog_control<QLabel>(dialog, kNoticeText)) {
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
  }
  set_static(dialog, kNoticeText, text);
  auto* yes = dialog_control<QPushButton>(dialog, kYesButton);
  auto* no = dialog_control<QPushButton>(dialog, kNoButton);
  if (yes) QObject::connect(yes, &QPushButton::clicked, dialog, [dialog] { dialog->done(kYesButton); });
  if (no) QObject::connect(no, &QPushButton::clicked, dialog, [dialog] { dialog->done(kNoButton); });
  if (yes) yes->setFocus();
  const int result = dialog->exec();
  return result == kYesButton;
}

std::optional<std::string> QtMessageBackend::text_question(int n, const std::string& prompt) {
  return text_question_with(n, prompt, std::string());
}

std::optional<std::string> QtMessageBackend::text_question_with(int, const std::string& prompt,
                                                                const std::string& initial) {
  const std::unique_ptr<TemplateDialog> owned = build_dialog("ENTERDATA");
  TemplateDialog* dialog = owned.get();
  if (!dialog) return std::nullopt;
  if (auto* cancel = dialog_control<QPushButton>(dialog, kCancelButton)) cancel->setText(to_q(string_text(6003)));
  if (auto* label = dialog_control<QLabel>(dialog, kQuestionPrompt)) label->setTextFormat(Qt::PlainText);
  set_static(dialog, kQuestionPrompt, prompt);
  auto* edit = dialog_control<QLineEdit>(dialog, kAnswerField);
  if (edit) {
    edit->setEnabled(true);
    edit->setText(QString::fromLatin1(initial.data(), static_cast<qsizetype>(initial.size())));
    edit->selectAll();
    edit->setFocus();
  }
  const int result = dialog->exec();
  std::optional<std::string> answer;
  // Answers become graph texts (titles, annotations), which are one byte per
  // character as the surfaces draw them: Latin-1, so that a typed character
  // from 0x80 up is the single byte that starts a raised run.
  if (result == QDialog::Accepted) answer = edit ? edit->text().left(kAnswerLimit).toLatin1().toStdString() : std::string();
  return answer;
}

std::optional<std::string> QtMessageBackend::curve_chooser(int set_count) {
  const std::unique_ptr<TemplateDialog> owned = build_dialog("QC");
  TemplateDialog* dialog = owned.get();
  if (!dialog) return std::nullopt;
  if (auto* cancel = dialog_control<QPushButton>(dialog, kCancelButton)) cancel->setText(to_q(string_text(6003)));
  auto* edit = dialog_control<QLineEdit>(dialog, kCurveField);
  auto* list = dialog_control<QListWidget>(dialog, kCurveList);
  if (list) {
    // Each line shows the set's number and name; picking it takes the number.
    for (int i = 1; i <= set_count; ++i) {
      const std::string& name = i <= kMaxSets ? store_.sets[i - 1].set_name : std::string();
      auto* item = new QListWidgetItem(name.empty() ? QString::number(i) : QString("%1  %2").arg(i).arg(to_q(name)), list);
      item->setData(Qt::UserRole, QString::number(i));
    }
    QObject::connect(list, &QListWidget::currentItemChanged, dialog, [edit](QListWidgetItem* item) {
      if (edit && item) edit->setText(item->data(Qt::UserRole).toString());
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, dialog, [dialog, edit](QListWidgetItem* item) {
      if (edit && item) edit->setText(item->data(Qt::UserRole).toString());
      dialog->accept();
    });
  }
  // A text that is not a whole number is refused naming the field; the chooser stays.
  if (auto* ok = dialog_control<QPushButton>(dialog, kOkButton)) {
    QObject::disconnect(ok, nullptr, dialog, nullptr);
    QObject::connect(ok, &QPushButton::clicked, dialog, [dialog, edit] {
      const std::string kept = edit ? from_q(edit->text().left(2)) : std::string();
      if (!kept.empty() && !field_integer(kept)) {
        auto* label = dialog_control<QLabel>(dialog, kCurveLabel);
        refuse_field(label ? from_q(label->text()) : std::string("Curve"));
        return;
      }
      dialog->accept();
    });
  }
  if (edit) edit->setFocus();
  const int result = dialog->exec();
  std::optional<std::string> answer;
  // OK keeps at most two characters; Cancel gives no answer.
  if (result == QDialog::Accepted && edit) answer = from_q(edit->text().left(2));
  return answer;
}

}  // namespace tessel
