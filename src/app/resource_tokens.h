#pragma once
// Reading the line-based resource files (menus, dialog templates): words,
// numbers and "quoted texts" separated by blanks; '#' outside quotes starts a
// comment. Inside quotes \" \\ and \n are escapes.
#include <QString>
#include <QStringList>
#include <vector>

namespace tessel {

struct ResourceToken {
  QString text;
  bool quoted = false;
};

std::vector<ResourceToken> split_resource_line(const QString& line);

// The text of a resource file from the program's resources (":/" + path);
// empty when it does not exist.
QString read_resource_text(const QString& path, bool* found = nullptr);

}  // namespace tessel
