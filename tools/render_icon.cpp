// Writes the program's icon as a square PNG (the hicolor PNGs are made with
// it at build time): render_icon SIZE OUT.png
#include <cstdio>
#include <cstdlib>

#include "app/program_icon.h"

int main(int argc, char** argv) {
  const int size = argc == 3 ? std::atoi(argv[1]) : 0;
  if (size < 1 || size > 4096) {
    std::fprintf(stderr, "usage: render_icon SIZE OUT.png (SIZE 1-4096)\n");
    return 2;
  }
  const QImage image = tessel::program_icon_image(size);
  if (image.isNull() || !image.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
    std::fprintf(stderr, "render_icon: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
