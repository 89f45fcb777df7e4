#pragma once
#include <QIcon>
#include <QImage>

namespace tessel {

// The program's icon, resources/icons/org.tessel.Tessel.svg (installed for
// the desktop too), drawn as a square image of size pixels.
QImage program_icon_image(int size);
// The same at the usual icon sizes, for the windows.
QIcon program_icon();

}  // namespace tessel
