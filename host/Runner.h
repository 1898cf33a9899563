#pragma once
// The desktop runner's pieces: options, the script of player actions, and the tree printout.
#include <iosfwd>
#include <string>

#include "eng/Types.h"

namespace host {

struct Options {
    eng::Size frame{1080, 1920};
    std::string saveDir;
    std::string assetsDir;
    std::string script;  // a file, "-" for standard input, empty for the default job
};

// False (with a message on stderr) for unknown or malformed options.
bool parseOptions(int argc, char** argv, Options& options, bool& wantsHelp);
void printUsage(std::ostream& out);
std::string defaultSaveDir();

// Runs one script line; false when the script should stop ("quit").
bool runCommand(const std::string& line, std::ostream& out);
// Prints what the engine logged since the last call.
void flushLogs(std::ostream& out);
void printTree(std::ostream& out);

// The app the runner starts when the game library registered none.
void registerPlaceholderApplication();

}  // namespace host
