#pragma once

namespace tessel {

// Writes the notices logged since the last call to standard error, one per
// line, and clears the log. With a message backend installed the notices
// have been shown already and nothing is written.
void print_notices();

}  // namespace tessel
