#pragma once
// Dialogs are data: resources/dialogs/<NAME>.dlg holds the caption, the size
// in dialog units and every control with its id, kind, text, position and
// size. build_dialog turns a template into a Qt dialog whose controls are
// named "id<N>", so that code and tests find them by id:
//
//   DIALOG QC "Select  curve" 120 90        # name, caption, width, height
//   STATIC 100 "Curve:" 8 8 30 10           # KIND ID "TEXT" X Y W H [FLAGS...]
//   BUTTON 1 "OK" 80 24 32 14 DEFAULT
//
// Kinds: STATIC EDIT MULTIEDIT LISTBOX COMBO BUTTON CHECK RADIO GROUPBOX
// SHADE FRAME TABLE (a read-only grid the dialog fills). Flags: DEFAULT GROUP DISABLED HSCROLL READONLY CENTER RIGHT.
// Dialog units: x * (average character width) / 4, y * (character height) / 8
// of the dialog's font. Buttons 1 and 2 (kOkButton, kCancelButton) accept
// and reject the dialog unless the dialog's code rewires them. Radio buttons form exclusive groups: a
// group starts at a RADIO with GROUP or after any control that is not a
// RADIO; the QButtonGroup is named "group<N>" after its first button's id.
#include <QDialog>
#include <QFrame>
#include <QString>
#include <functional>
#include <memory>

#include "app/main_window.h"

class QPainter;

namespace tessel {

// The two buttons every template may have, whatever their texts.
constexpr int kOkButton = 1;
constexpr int kCancelButton = 2;

// The dialogs build_dialog makes. When rejecting is not allowed, Escape and
// the close box do nothing (only the dialog's own buttons close it).
class TemplateDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TemplateDialog(QWidget* parent) : QDialog(parent) {}
  void set_reject_allowed(bool allowed) { reject_allowed_ = allowed; }
  bool reject_allowed() const { return reject_allowed_; }
  void reject() override {
    if (reject_allowed_) QDialog::reject();
  }

 protected:
  // The first show fits the controls to the texts they were given.
  void showEvent(QShowEvent* event) override;

 private:
  bool reject_allowed_ = true;
  bool fitted_ = false;
};

// Widens every control whose text the dialog units leave too narrow for the
// dialog's font (labels, check boxes, radio and push buttons, list lines,
// read-only fields): controls to its right on the same rows move along, the
// frames around it grow, and so does the dialog.
void fit_controls_to_texts(QWidget* dialog);

// A FRAME control: an empty box the dialog paints into (colour or symbol
// samples). The painter receives the inside of the frame.
class PaintFrame : public QFrame {
  Q_OBJECT
 public:
  explicit PaintFrame(QWidget* parent) : QFrame(parent) { setFrameStyle(QFrame::Box | QFrame::Plain); }
  void set_painter(std::function<void(QPainter&, const QRect&)> painter) {
    painter_ = std::move(painter);
    update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::function<void(QPainter&, const QRect&)> painter_;
};

// The dialog of template `name` (resources/dialogs/<name>.dlg); empty when
// there is no such template. A dialog that outlives its caller is released
// to its parent window (or deletes itself on close).
std::unique_ptr<TemplateDialog> build_dialog(const QString& name, QWidget* parent = main_window());
// The same from the text of a template (tests, and templates made at run time).
std::unique_ptr<TemplateDialog> build_dialog_from_text(const QString& text, QWidget* parent = main_window());

template <class T>
T* dialog_control(QWidget* dialog, int id) {
  return dialog ? dialog->findChild<T*>(QStringLiteral("id%1").arg(id)) : nullptr;
}

// Dialog units of `dialog`'s font to pixels.
QRect dialog_units_to_pixels(const QWidget* dialog, int x, int y, int w, int h);

}  // namespace tessel
