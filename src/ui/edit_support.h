#pragma once
// Small helpers shared by the graph-editing dialogs: texts of the graph are
// single bytes (Latin-1, where bytes from 0x80 start raised runs), the Cancel
// buttons carry the catalogue's Cancel text, and the graph on the window is
// redrawn through the shell.
#include <QString>
#include <functional>
#include <string>

class QDialog;
class QLineEdit;
class QPushButton;

namespace tessel {

QString from_graph_text(const std::string& text);
std::string to_graph_text(const QString& text);
// The text of an edit field as graph bytes ("" when there is no such field).
std::string field_bytes(QDialog* dialog, int id);
void set_field(QDialog* dialog, int id, const std::string& text);

// Button 2 gets string 6003, the catalogue's Cancel text.
void label_cancel_button(QDialog* dialog);
// Makes button `id` run `action` instead of closing the dialog by itself.
void rewire_button(QDialog* dialog, int id, const std::function<void()>& action);

}  // namespace tessel
