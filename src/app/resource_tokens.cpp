#include "app/resource_tokens.h"

#include <QFile>

namespace tessel {

std::vector<ResourceToken> split_resource_line(const QString& line) {
  std::vector<ResourceToken> tokens;
  int i = 0;
  const int n = line.size();
  while (i < n) {
    QChar c = line[i];
    if (c.isSpace()) {
      ++i;
      continue;
    }
    if (c == '#') break;
    ResourceToken token;
    if (c == '"') {
      token.quoted = true;
      ++i;
      while (i < n && line[i] != '"') {
        if (line[i] == '\\' && i + 1 < n) {
          QChar e = line[i + 1];
          token.text += e == 'n' ? QChar('\n') : e == 't' ? QChar('\t') : e;
          i += 2;
        } else {
          token.text += line[i++];
        }
      }
      ++i;  // closing quote
    } else {
      while (i < n && !line[i].isSpace() && line[i] != '"' && line[i] != '#') token.text += line[i++];
    }
    tokens.push_back(token);
  }
  return tokens;
}

QString read_resource_text(const QString& path, bool* found) {
  QFile file(":/" + path);
  bool ok = file.open(QIODevice::ReadOnly | QIODevice::Text);
  if (found) *found = ok;
  if (!ok) return {};
  return QString::fromUtf8(file.readAll());
}

}  // namespace tessel
