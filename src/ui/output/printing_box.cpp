#include "ui/output/printing_box.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <memory>

#include "app/dialog_builder.h"

namespace tessel {

namespace {
QPointer<QDialog> printing;
QPointer<QDialog> preview;

void place(QDialog* dialog, int x, int y) {
  const QRect r = dialog_units_to_pixels(dialog, x, y, 0, 0);
  dialog->move(r.topLeft());
}
}  // namespace

void open_printing_box() {
  if (printing) return;
  printing = build_dialog(QStringLiteral("PRINTING")).release();  // deletes itself on close
  if (!printing) return;
  printing->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  printing->setAttribute(Qt::WA_DeleteOnClose);
  place(printing, 109, 78);
  printing->show();
  // The box must be seen before the long drawing starts.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void close_printing_box() {
  if (printing) printing->close();
  printing = nullptr;
}

QDialog* printing_box() { return printing; }

QSize preview_box_size() {
  std::unique_ptr<QDialog> box(build_dialog(QStringLiteral("PREVIEW")));
  if (!box) return QSize();
  fit_controls_to_texts(box.get());  // as showing it will
  return box->size();
}

int run_preview_box(const QPoint& where) {
  const std::unique_ptr<TemplateDialog> owned = build_dialog(QStringLiteral("PREVIEW"));
  QDialog* box = owned.get();
  if (!box) return 0;
  box->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  box->setWindowModality(Qt::ApplicationModal);
  box->move(where);
  if (auto* button = dialog_control<QPushButton>(box, kOkButton)) button->setFocus();
  preview = box;
  const int result = box->exec() == QDialog::Accepted ? 1 : 0;
  preview = nullptr;
  return result;
}

QDialog* preview_box() { return preview; }

}  // namespace tessel
