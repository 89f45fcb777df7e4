#include "graph/graph_texts.h"

namespace tessel {

GraphTexts texts;

void reset_graph_texts() { texts = GraphTexts{}; }

}  // namespace tessel
