#pragma once
// Graph texts are drawn one byte per character (Latin-1). Names that come
// from the file system or another program are UTF-8; this turns them into
// graph text.
#include <string>
#include <string_view>

namespace tessel {

// UTF-8 to Latin-1: characters above 255 become '?'; bytes that do not form
// valid UTF-8 are taken as Latin-1 already and kept as they are.
std::string graph_text_from_utf8(std::string_view text);

}  // namespace tessel
