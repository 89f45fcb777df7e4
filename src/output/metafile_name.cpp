#include "output/metafile_name.h"

namespace tessel {

std::string metafile_name(std::string name) {
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (name.find(".wmf") != std::string::npos) return name;
  const std::size_t dot = name.find('.');
  if (dot == std::string::npos) return name + ".wmf";
  return name.substr(0, dot) + ".wmf";
}

}  // namespace tessel
