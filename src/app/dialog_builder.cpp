#include "app/dialog_builder.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/resource_tokens.h"

namespace tessel {

void PaintFrame::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  if (!painter_) return;
  QPainter painter(this);
  QRect inside = contentsRect();
  painter.setClipRect(inside);
  painter_(painter, inside);
}

QRect dialog_units_to_pixels(const QWidget* dialog, int x, int y, int w, int h) {
  QFontMetrics metrics(dialog->font());
  const int cw = std::max(1, metrics.averageCharWidth());
  const int ch = std::max(1, metrics.height());
  return QRect(x * cw / 4, y * ch / 8, w * cw / 4, h * ch / 8);
}

namespace {

struct ControlLine {
  QString kind;
  int id = 0;
  QString text;
  int x = 0, y = 0, w = 0, h = 0;
  QStringList flags;
};

bool parse_int(const ResourceToken& token, int& value) {
  bool ok = false;
  value = token.text.toInt(&ok);
  return ok && !token.quoted;
}

Qt::Alignment text_alignment(const QStringList& flags) {
  if (flags.contains("CENTER")) return Qt::AlignHCenter;
  if (flags.contains("RIGHT")) return Qt::AlignRight;
  return Qt::AlignLeft;
}

QWidget* make_control(TemplateDialog* dialog, const ControlLine& c, QButtonGroup*& radio_group,
                      bool& previous_was_radio) {
  QWidget* widget = nullptr;
  const bool is_radio = c.kind == "RADIO";
  if (c.kind == "STATIC") {
    auto* label = new QLabel(c.text, dialog);
    label->setWordWrap(true);
    label->setAlignment(text_alignment(c.flags) | Qt::AlignTop);
    widget = label;
  } else if (c.kind == "EDIT") {
    auto* edit = new QLineEdit(c.text, dialog);
    edit->setReadOnly(c.flags.contains("READONLY"));
    edit->setAlignment(text_alignment(c.flags));
    widget = edit;
  } else if (c.kind == "MULTIEDIT") {
    auto* edit = new QPlainTextEdit(c.text, dialog);
    edit->setReadOnly(c.flags.contains("READONLY"));
    edit->setLineWrapMode(c.flags.contains("HSCROLL") ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    widget = edit;
  } else if (c.kind == "LISTBOX") {
    auto* list = new QListWidget(dialog);
    list->setHorizontalScrollBarPolicy(c.flags.contains("HSCROLL") ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    widget = list;
  } else if (c.kind == "COMBO") {
    auto* combo = new QComboBox(dialog);
    if (!c.text.isEmpty()) combo->addItem(c.text);
    widget = combo;
  } else if (c.kind == "BUTTON") {
    auto* button = new QPushButton(c.text, dialog);
    button->setAutoDefault(false);
    if (c.flags.contains("DEFAULT")) button->setDefault(true);
    if (c.id == 1) QObject::connect(button, &QPushButton::clicked, dialog, &QDialog::accept);
    if (c.id == 2) QObject::connect(button, &QPushButton::clicked, dialog, &QDialog::reject);
    widget = button;
  } else if (c.kind == "CHECK") {
    widget = new QCheckBox(c.text, dialog);
  } else if (is_radio) {
    auto* radio = new QRadioButton(c.text, dialog);
    if (!radio_group || !previous_was_radio || c.flags.contains("GROUP")) {
      radio_group = new QButtonGroup(dialog);
      radio_group->setObjectName(QStringLiteral("group%1").arg(c.id));
      radio_group->setExclusive(true);
    }
    radio_group->addButton(radio, c.id);
    widget = radio;
  } else if (c.kind == "GROUPBOX") {
    widget = new QGroupBox(c.text, dialog);
  } else if (c.kind == "SHADE") {
    auto* frame = new QFrame(dialog);
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setLineWidth(2);
    widget = frame;
  } else if (c.kind == "FRAME") {
    widget = new PaintFrame(dialog);
  }
  previous_was_radio = is_radio;
  if (!widget) return nullptr;
  widget->setObjectName(QStringLiteral("id%1").arg(c.id));
  QRect r = dialog_units_to_pixels(dialog, c.x, c.y, c.w, c.h);
  // A combo box is as high as its closed field; the template height counts the drop list.
  if (c.kind == "COMBO") r.setHeight(widget->sizeHint().height());
  widget->setGeometry(r);
  if (c.flags.contains("DISABLED")) widget->setEnabled(false);
  // Frames and group boxes lie behind the controls they surround.
  if (c.kind == "GROUPBOX" || c.kind == "SHADE") widget->lower();
  return widget;
}

}  // namespace

TemplateDialog* build_dialog_from_text(const QString& text, QWidget* parent) {
  TemplateDialog* dialog = nullptr;
  QButtonGroup* radio_group = nullptr;
  bool previous_was_radio = false;
  const QStringList lines = text.split('\n');
  for (const QString& line : lines) {
    std::vector<ResourceToken> tokens = split_resource_line(line);
    if (tokens.empty()) continue;
    const QString kind = tokens[0].text.toUpper();
    if (kind == "DIALOG") {
      if (dialog || tokens.size() < 5) continue;
      int w = 0, h = 0;
      if (!parse_int(tokens[3], w) || !parse_int(tokens[4], h)) continue;
      dialog = new TemplateDialog(parent);
      dialog->setObjectName(tokens[1].text);
      dialog->setWindowTitle(tokens[2].text);
      dialog->setModal(true);
      QRect size = dialog_units_to_pixels(dialog, 0, 0, w, h);
      dialog->setFixedSize(size.width(), size.height());
      continue;
    }
    if (!dialog || tokens.size() < 7) continue;
    ControlLine c;
    c.kind = kind;
    c.text = tokens[2].text;
    if (!parse_int(tokens[1], c.id) || !parse_int(tokens[3], c.x) || !parse_int(tokens[4], c.y) ||
        !parse_int(tokens[5], c.w) || !parse_int(tokens[6], c.h))
      continue;
    for (std::size_t i = 7; i < tokens.size(); ++i) c.flags << tokens[i].text.toUpper();
    make_control(dialog, c, radio_group, previous_was_radio);
  }
  return dialog;
}

TemplateDialog* build_dialog(const QString& name, QWidget* parent) {
  bool found = false;
  QString text = read_resource_text("dialogs/" + name + ".dlg", &found);
  if (!found) {
    qWarning("dialog template %s is missing", qPrintable(name));
    return nullptr;
  }
  return build_dialog_from_text(text, parent);
}

}  // namespace tessel
