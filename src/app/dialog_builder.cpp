#include "app/dialog_builder.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QHeaderView>
#include <QListWidget>
#include <QTableWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <algorithm>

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

// Width the control's text needs, or 0 when it has none to fit.
int needed_width(QWidget* w) {
  const QFontMetrics metrics(w->font());
  if (auto* label = qobject_cast<QLabel*>(w)) {
    if (label->text().contains('\n') || label->text().isEmpty()) return 0;
    return metrics.horizontalAdvance(label->text()) + 2 * label->margin() + 2;
  }
  if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w) || qobject_cast<QPushButton*>(w))
    return static_cast<QAbstractButton*>(w)->text().isEmpty() ? 0 : w->sizeHint().width();
  if (auto* list = qobject_cast<QListWidget*>(w)) {
    int widest = 0, rows = 0;
    for (int i = 0; i < list->count(); ++i) {
      widest = std::max(widest, metrics.horizontalAdvance(list->item(i)->text()));
      rows += std::max(1, list->sizeHintForRow(i));
    }
    if (widest == 0) return 0;
    const int scroll_bar = rows > list->height() - 2 * list->frameWidth() ? list->verticalScrollBar()->sizeHint().width() : 0;
    return widest + 2 * list->frameWidth() + scroll_bar + 12;
  }
  if (auto* edit = qobject_cast<QLineEdit*>(w); edit && edit->isReadOnly())
    return edit->text().trimmed().isEmpty() ? 0 : metrics.horizontalAdvance(edit->text()) + 14;
  return 0;
}

// SHADE and GROUPBOX controls: the frames drawn around others.
bool is_frame(QWidget* w) { return w->metaObject() == &QFrame::staticMetaObject || qobject_cast<QGroupBox*>(w); }

bool rows_overlap(const QRect& a, const QRect& b) { return a.top() <= b.bottom() && b.top() <= a.bottom(); }

}  // namespace

void fit_controls_to_texts(QWidget* dialog) {
  QList<QWidget*> controls = dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  std::sort(controls.begin(), controls.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
  for (QWidget* w : controls) {
    if (is_frame(w) || !w->isVisibleTo(dialog)) continue;
    const int delta = needed_width(w) - w->width();
    if (delta <= 0) continue;
    const QRect old = w->geometry();
    w->resize(w->width() + delta, w->height());
    for (QWidget* other : controls) {
      if (other == w) continue;
      QRect g = other->geometry();
      if (is_frame(other)) {
        if (g.contains(old)) other->resize(g.width() + delta, g.height());
      } else if (g.left() >= old.right() - 1 && rows_overlap(g, old)) {
        other->move(g.left() + delta, g.top());
      }
    }
  }
  int right = 0, bottom = 0;
  for (QWidget* w : controls) {
    if (!w->isVisibleTo(dialog) || (is_frame(w) && w->geometry().contains(QRect(1, 1, dialog->width() - 2, dialog->height() - 2))))
      continue;
    right = std::max(right, w->geometry().right());
    bottom = std::max(bottom, w->geometry().bottom());
  }
  const int margin = dialog_units_to_pixels(dialog, 0, 0, 4, 4).width();
  if (right + margin > dialog->width()) {
    // Frames around the whole dialog grow with it.
    for (QWidget* w : controls)
      if (is_frame(w) && w->geometry().right() >= dialog->width() - margin) w->resize(w->width() + right + margin - dialog->width(), w->height());
    dialog->setFixedSize(right + margin, std::max(dialog->height(), bottom + margin));
  }
}

void TemplateDialog::showEvent(QShowEvent* event) {
  if (!fitted_) {
    fitted_ = true;
    fit_controls_to_texts(this);
  }
  QDialog::showEvent(event);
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
  } else if (c.kind == "TABLE") {
    auto* table = new QTableWidget(dialog);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->setVisible(false);
    widget = table;
  } else if (c.kind == "COMBO") {
    auto* combo = new QComboBox(dialog);
    if (!c.text.isEmpty()) combo->addItem(c.text);
    widget = combo;
  } else if (c.kind == "BUTTON") {
    auto* button = new QPushButton(c.text, dialog);
    button->setAutoDefault(false);
    if (c.flags.contains("DEFAULT")) button->setDefault(true);
    if (c.id == kOkButton) QObject::connect(button, &QPushButton::clicked, dialog, &QDialog::accept);
    if (c.id == kCancelButton) QObject::connect(button, &QPushButton::clicked, dialog, &QDialog::reject);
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

std::unique_ptr<TemplateDialog> build_dialog_from_text(const QString& text, QWidget* parent) {
  std::unique_ptr<TemplateDialog> dialog;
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
      dialog = std::make_unique<TemplateDialog>(parent);
      dialog->setObjectName(tokens[1].text);
      dialog->setWindowTitle(tokens[2].text);
      dialog->setModal(true);
      QRect size = dialog_units_to_pixels(dialog.get(), 0, 0, w, h);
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
    make_control(dialog.get(), c, radio_group, previous_was_radio);
  }
  return dialog;
}

std::unique_ptr<TemplateDialog> build_dialog(const QString& name, QWidget* parent) {
  bool found = false;
  QString text = read_resource_text("dialogs/" + name + ".dlg", &found);
  if (!found) {
    qWarning("dialog template %s is missing", qPrintable(name));
    return nullptr;
  }
  return build_dialog_from_text(text, parent);
}

}  // namespace tessel
