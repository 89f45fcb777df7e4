// Files dropped on the main window load as Load file loads a chosen file,
// one after the other in the order given, each with the reader's rules and
// notices. The loading runs once the drop has ended, so that a notice box
// does not open while the drag is still under way.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMainWindow>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include "app/app.h"
#include "app/file_drop.h"
#include "app/main_window.h"
#include "graph/file_curves.h"

namespace tessel {

namespace {

QStringList local_files(const QMimeData* data) {
  QStringList files;
  if (!data || !data->hasUrls()) return files;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) files << url.toLocalFile();
  return files;
}

class DropTarget : public QObject {
 public:
  DropTarget(QObject* parent, App& app) : QObject(parent), app_(app) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::DragEnter: {
        auto* e = static_cast<QDragEnterEvent*>(event);
        if (local_files(e->mimeData()).isEmpty()) return false;
        e->acceptProposedAction();
        return true;
      }
      case QEvent::DragMove: {
        auto* e = static_cast<QDragMoveEvent*>(event);
        if (local_files(e->mimeData()).isEmpty()) return false;
        e->acceptProposedAction();
        return true;
      }
      case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        const QStringList files = local_files(e->mimeData());
        if (files.isEmpty()) return false;
        e->acceptProposedAction();
        QTimer::singleShot(0, this, [this, files] {
          for (const QString& file : files)
            load_file_path(app_.session.store, app_.session.axes, file.toLocal8Bit().toStdString());
        });
        return true;
      }
      default:
        return false;
    }
  }

 private:
  App& app_;
};

}  // namespace

void install_file_drop(App& app) {
  QMainWindow* main = main_window();
  if (!main || main->property("tessel_drop_target").toBool()) return;
  main->setProperty("tessel_drop_target", true);
  main->setAcceptDrops(true);
  main->installEventFilter(new DropTarget(main, app));
}

}  // namespace tessel
