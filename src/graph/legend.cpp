#include "graph/legend.h"

namespace tessel {

void remove_set_from_legend(Legend& legend, int set) {
  int kept = 0;
  for (int i = 0; i < legend.legend_count; ++i) {
    if (legend.legend_set[i] == set) continue;
    legend.legend_set[kept] = legend.legend_set[i] > set ? legend.legend_set[i] - 1 : legend.legend_set[i];
    legend.legend_text[kept] = legend.legend_text[i];
    ++kept;
  }
  for (int i = kept; i < legend.legend_count; ++i) legend.legend_text[i].clear();
  legend.legend_count = kept;
}

}  // namespace tessel
