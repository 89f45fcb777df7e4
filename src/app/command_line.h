#pragma once
// The options tessel answers itself before any window opens: --help and
// --version. Everything else on the command line is Qt's options and the
// files to load.

namespace tessel {

// True when argv asks for the help or the version: the text has been printed
// on standard output and `status` is the exit status.
bool answer_information_option(int argc, char** argv, int& status);

}  // namespace tessel
