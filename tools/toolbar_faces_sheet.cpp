// Writes a picture of the twelve toolbar buttons, released above and pressed
// below, magnified: toolbar_faces_sheet OUT.png [SCALE]
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>

#include "base/numbers.h"
#include "adapters/painter_surface.h"
#include "graph/toolbar.h"
#include "graph/toolbar_faces.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: toolbar_faces_sheet OUT.png [SCALE]\n");
    return 2;
  }
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  tessel::keep_c_numeric_locale();
  const int scale = argc > 2 ? std::max(1, std::atoi(argv[2])) : 4;

  const int w = tessel::kButtonPitch * tessel::kButtonCount;
  tessel::OwnedImageSurface sheet(w, 2 * tessel::kButtonFaceHeight + 2);
  for (int i = 0; i < tessel::kButtonCount; ++i) {
    tessel::draw_button_face(sheet, i, false, tessel::kButtonPitch * i, 0);
    tessel::draw_button_face(sheet, i, true, tessel::kButtonPitch * i, tessel::kButtonFaceHeight + 2);
  }
  sheet.end();
  const QImage& image = sheet.owned_image();
  if (!image.scaled(image.width() * scale, image.height() * scale).save(argv[1])) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
