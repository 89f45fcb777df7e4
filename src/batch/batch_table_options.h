#pragma once
// --columns X,Y[,S], --delimiter D and --decimal-comma: read, plot and fit
// load a file as a table with them, as Load file does without them.
#include <string>

#include "batch/batch_command.h"

namespace tessel {

struct AxisState;
struct CurveStore;

BatchOptionTable table_option_table();

enum class BatchLoad { loaded, refused, bad_option };

// Loads `path` into the store as the options say, settling the log axes of
// `axes` as Load file does. refused: the program's
// notice is in the notice log; bad_option: `why` says what is wrong with the
// command line.
BatchLoad load_batch_file(CurveStore& store, AxisState& axes, const BatchArgs& args, const std::string& path,
                          std::string& why);

}  // namespace tessel
