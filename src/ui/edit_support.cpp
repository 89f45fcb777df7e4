#include "ui/edit_support.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include "app/dialog_builder.h"
#include "base/messages.h"

namespace tessel {

QString from_graph_text(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string to_graph_text(const QString& text) { return text.toLatin1().toStdString(); }

std::string field_bytes(QDialog* dialog, int id) {
  QLineEdit* edit = dialog_control<QLineEdit>(dialog, id);
  return edit ? to_graph_text(edit->text()) : std::string();
}

void set_field(QDialog* dialog, int id, const std::string& text) {
  if (QLineEdit* edit = dialog_control<QLineEdit>(dialog, id)) edit->setText(from_graph_text(text));
}

void label_cancel_button(QDialog* dialog) {
  if (QPushButton* cancel = dialog_control<QPushButton>(dialog, kCancelButton))
    cancel->setText(QString::fromStdString(string_text(6003)));
}

void rewire_button(QDialog* dialog, int id, const std::function<void()>& action) {
  QPushButton* button = dialog_control<QPushButton>(dialog, id);
  if (!button) return;
  QObject::disconnect(button, &QPushButton::clicked, nullptr, nullptr);
  QObject::connect(button, &QPushButton::clicked, dialog, action);
}

}  // namespace tessel
