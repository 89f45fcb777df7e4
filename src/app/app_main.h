#pragma once

namespace tessel {

// The program's entry point: start-up in order, then the event loop.
int app_main(int argc, char** argv);

}  // namespace tessel
