#include "app/menu_loader.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "app/resource_tokens.h"

namespace tessel {

std::vector<MenuNode> parse_menu(const QString& text) {
  std::vector<MenuNode> top;
  std::vector<MenuNode*> open;  // popups being filled, innermost last
  auto add = [&](MenuNode node) -> MenuNode* {
    std::vector<MenuNode>& list = open.empty() ? top : open.back()->children;
    list.push_back(std::move(node));
    return &list.back();
  };
  const QStringList lines = text.split('\n');
  for (const QString& line : lines) {
    std::vector<ResourceToken> tokens = split_resource_line(line);
    if (tokens.empty()) continue;
    const QString word = tokens[0].text.toUpper();
    if (word == "POPUP" && tokens.size() >= 2) {
      MenuNode node;
      node.kind = MenuNode::Kind::Popup;
      node.text = tokens[1].text;
      for (std::size_t i = 2; i < tokens.size(); ++i)
        if (tokens[i].text.toUpper() == "HELP") node.help = true;
      open.push_back(add(std::move(node)));
    } else if (word == "END") {
      if (!open.empty()) open.pop_back();
    } else if (word == "SEPARATOR" && !open.empty()) {
      MenuNode node;
      node.kind = MenuNode::Kind::Separator;
      add(std::move(node));
    } else if (word == "ITEM" && tokens.size() >= 3 && !open.empty()) {
      bool ok = false;
      MenuNode node;
      node.id = tokens[1].text.toInt(&ok);
      if (!ok) continue;
      node.text = tokens[2].text;
      for (std::size_t i = 3; i < tokens.size(); ++i) {
        const QString flag = tokens[i].text.toUpper();
        if (!tokens[i].quoted && flag == "CHECK") node.checkable = true;
        if (!tokens[i].quoted && flag == "KEY" && i + 1 < tokens.size() && tokens[i + 1].quoted)
          node.keys.push_back(tokens[++i].text);
      }
      add(std::move(node));
    }
  }
  return top;
}

namespace {

void fill_menu(QMenu* menu, const std::vector<MenuNode>& nodes, std::map<int, QAction*>& actions,
               const std::function<void(int)>& on_command) {
  for (const MenuNode& node : nodes) {
    switch (node.kind) {
      case MenuNode::Kind::Separator:
        menu->addSeparator();
        break;
      case MenuNode::Kind::Popup:
        fill_menu(menu->addMenu(node.text), node.children, actions, on_command);
        break;
      case MenuNode::Kind::Item: {
        QAction* action = menu->addAction(node.text);
        action->setData(node.id);
        action->setCheckable(node.checkable);
        if (!node.keys.isEmpty()) {
          QList<QKeySequence> keys;
          for (const QString& key : node.keys) keys.push_back(QKeySequence::fromString(key, QKeySequence::PortableText));
          action->setShortcuts(keys);
        }
        const int id = node.id;
        QObject::connect(action, &QAction::triggered, action, [action, id, on_command](bool) {
          // Qt flips a checkable item by itself; the command sets the mark.
          if (action->isCheckable()) action->setChecked(!action->isChecked());
          if (on_command) on_command(id);
        });
        actions[id] = action;
        break;
      }
    }
  }
}

}  // namespace

std::map<int, QAction*> load_menu(const QString& name, QMenuBar* bar, std::function<void(int)> on_command) {
  std::map<int, QAction*> actions;
  const std::vector<MenuNode> popups = parse_menu(read_resource_text("menus/" + name + ".menu"));
  // Help popups sit at the right end: in a second bar in the bar's top-right corner.
  QMenuBar* right = nullptr;
  for (const MenuNode& popup : popups) {
    if (popup.kind != MenuNode::Kind::Popup) continue;
    QMenuBar* target = bar;
    if (popup.help) {
      if (!right) {
        right = new QMenuBar(bar);
        right->setObjectName("right_menu_bar");
        bar->setCornerWidget(right, Qt::TopRightCorner);
      }
      target = right;
    }
    fill_menu(target->addMenu(popup.text), popup.children, actions, on_command);
  }
  return actions;
}

}  // namespace tessel
