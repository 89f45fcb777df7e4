#pragma once
// Menus are data: resources/menus/<NAME>.menu lists popups and items
//
//   POPUP "&File"                 # a popup of the menu bar or of a popup
//     ITEM 100 "&Load file"       # command number and text ("&" marks the access key)
//     ITEM 3200 "&Grid" CHECK     # an item that carries a check mark
//     ITEM 100 "&Load file" KEY "Ctrl+O"   # a shortcut, shown beside the text;
//                                          # a second KEY adds another one
//     SEPARATOR
//   END
//
// and load_menu builds the menu bar, sending each item's number to a handler.
// A popup marked HELP (POPUP "&Help" HELP) is placed at the right end of the
// bar, in a bar of its own in the top-right corner ("right_menu_bar").
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

class QMenuBar;
class QMenu;
class QAction;

namespace tessel {

struct MenuNode {
  enum class Kind { Item, Separator, Popup };
  Kind kind = Kind::Item;
  int id = 0;
  QString text;
  bool checkable = false;
  QStringList keys;  // shortcuts in QKeySequence's portable text, the first shown
  bool help = false;  // a popup that belongs at the right end of the bar
  std::vector<MenuNode> children;
};

// The popups of a menu file; malformed lines are skipped.
std::vector<MenuNode> parse_menu(const QString& text);

// Fills `bar` with the menu of resource `name` and returns the actions by
// command number. Choosing an item calls `on_command` with its number; the
// check mark of a CHECK item changes only through QAction::setChecked.
std::map<int, QAction*> load_menu(const QString& name, QMenuBar* bar, std::function<void(int)> on_command);

}  // namespace tessel
