#include "app/app_main.h"

#include <QApplication>
#include <QMainWindow>

namespace tessel {

int app_main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle("Tessel 1.8");
  window.showMaximized();
  return app.exec();
}

}  // namespace tessel
