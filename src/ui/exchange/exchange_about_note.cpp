#include "ui/exchange/exchange_about_note.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>

#include "app/app.h"
#include "base/messages.h"
#include "data/exchange.h"

namespace tessel {

namespace {

constexpr char kNoteName[] = "exchange_unavailable_note";

class AboutNoteFilter : public QObject {
 public:
  AboutNoteFilter(const DataExchange& exchange, QObject* parent) : QObject(parent), exchange_(exchange) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && exchange_.unavailable && watched->objectName() == "ABOUT") {
      if (auto* dialog = qobject_cast<QDialog*>(watched)) add_note(dialog);
    }
    return false;
  }

 private:
  void add_note(QDialog* dialog) const {
    if (dialog->findChild<QLabel*>(kNoteName)) return;
    auto* note = new QLabel(QString::fromStdString(catalogue_text(129)), dialog);
    note->setObjectName(kNoteName);
    note->setToolTip(QString::fromStdString(exchange_.unavailable_reason));
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    const int margin = dialog->fontMetrics().averageCharWidth() * 2;
    const int height = dialog->fontMetrics().height() * 2 + margin / 2;
    const QSize old = dialog->size();
    dialog->setFixedSize(old.width(), old.height() + height);
    // The line goes where the OK button was; the button moves down below it.
    int top = old.height();
    if (auto* ok = dialog->findChild<QWidget*>("id1")) {
      top = ok->y();
      ok->move(ok->x(), ok->y() + height);
    }
    note->setGeometry(margin, top, old.width() - 2 * margin, height - margin / 2);
    note->show();
  }

  const DataExchange& exchange_;
};

}  // namespace

void install_exchange_about_note(App& app) {
  static AboutNoteFilter* filter = nullptr;
  if (filter || !qApp) return;
  filter = new AboutNoteFilter(app.exchange, qApp);
  qApp->installEventFilter(filter);
}

}  // namespace tessel
