#pragma once
// The name an exported metafile is written under: letters A-Z turned to
// lower case; a name holding ".wmf" stays so; a name without a dot gets
// ".wmf"; any other is cut before its first dot and gets ".wmf".
// GRAPH -> graph.wmf, Data.TXT -> data.wmf, plot.WMF -> plot.wmf.
#include <string>

namespace tessel {

std::string metafile_name(std::string name);

}  // namespace tessel
