#pragma once
// The desktop runner's pieces: options, the script of player actions, and the tree printout.
#include <iosfwd>
#include <string>
#include <vector>

#include "eng/Types.h"

namespace host {

struct Options {
    eng::Size frame{1080, 1920};
    std::string saveDir;
    std::string assetsDir;
    std::string script;  // a file, "-" for standard input, empty for the default job
    long long nowSeconds = -1;  // the wall clock at start; -1 keeps the machine's
    bool phoneHosts = false;  // --hosts: the phone's Java hosts in a JVM of the runner
    bool longestFrame = false;  // print the longest single frame at the end
    bool verbose = false;  // --verbose: also the cat's animation names and the stand-in pictures' notices
    std::string shotsDir;       // where a failed line leaves a picture of the screen; empty for none
};

// False (with a message on stderr) for unknown or malformed options.
bool parseOptions(int argc, char** argv, Options& options, bool& wantsHelp, bool& wantsCommands);
void printUsage(std::ostream& out);
// The command list as README.md shows it.
void printCommands(std::ostream& out);
std::string defaultSaveDir();

struct Command {
    const char* name;
    const char* usage;  // arguments, as the README lists them
    const char* help;
};
// Every script command, in the order the usage text lists them.
const std::vector<Command>& commands();

// Runs one script line; false when the script should stop ("quit").
bool runCommand(const std::string& line, std::ostream& out);
// Unknown commands, usage errors, missing targets and failed expectations so far.
int failureCount();
// Prints what the engine logged since the last call; the cat's animation names and the stand-in
// pictures' notices only when verbose.
void flushLogs(std::ostream& out);
void setVerbose(bool verbose);
void printTree(std::ostream& out);
void printState(std::ostream& out);

}  // namespace host
