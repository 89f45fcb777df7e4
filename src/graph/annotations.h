#pragma once
// Annotations: up to 10 short texts pinned to a point in data coordinates of
// one Y axis. While one is pending, its text sits one slot past the last.
#include <array>
#include <string>

namespace tessel {

constexpr int kMaxAnnotations = 10;
constexpr int kAnnotationTextLimit = 19;

struct Annotations {
  int annotation_count = 0;
  std::array<std::string, kMaxAnnotations + 1> annotation_text;
  std::array<double, kMaxAnnotations + 1> annotation_x{};
  std::array<double, kMaxAnnotations + 1> annotation_y{};
  std::array<int, kMaxAnnotations + 1> annotation_axis{};
  int annotation_pending = 0;
};

// Removes every annotation of Y axis `axis`, keeping the order of the others.
void remove_annotations_of_axis(Annotations& annotations, int axis);

}  // namespace tessel
