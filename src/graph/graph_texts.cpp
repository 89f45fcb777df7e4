#include "graph/graph_texts.h"

namespace tessel {

void reset_graph_texts() { texts = GraphTexts{}; }

}  // namespace tessel
