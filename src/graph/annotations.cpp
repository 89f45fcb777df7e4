#include "graph/annotations.h"

namespace tessel {

void remove_annotations_of_axis(Annotations& annotations, int axis) {
  int kept = 0;
  for (int j = 0; j < annotations.annotation_count; ++j) {
    if (annotations.annotation_axis[j] == axis) continue;
    if (kept != j) {
      annotations.annotation_text[kept] = annotations.annotation_text[j];
      annotations.annotation_x[kept] = annotations.annotation_x[j];
      annotations.annotation_y[kept] = annotations.annotation_y[j];
      annotations.annotation_axis[kept] = annotations.annotation_axis[j];
    }
    ++kept;
  }
  for (int j = kept; j < annotations.annotation_count; ++j) {
    annotations.annotation_text[j].clear();
    annotations.annotation_x[j] = annotations.annotation_y[j] = 0;
    annotations.annotation_axis[j] = 0;
  }
  annotations.annotation_count = kept;
}

}  // namespace tessel
