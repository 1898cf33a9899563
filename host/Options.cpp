/*
 * Reads the command line into an Options and prints the help texts. parseOptions makes one pass
 * from left to right, writing each value straight into the caller's struct, so a repeated option
 * keeps its last value and a failure leaves the earlier ones set. It only raises flags for help
 * and the command list; printing them is the caller's part. The command list in the help comes
 * from commands(), so it follows that table.
 */
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "Runner.h"

namespace host {
namespace {
// Reads "1080x1920" as two numbers around the first x, and writes frame only when both are good.
// The first number must end exactly at the x and the second at the end of the text. A missing
// number reads as 0 and fails the range test, as in "x1920" or "1080x".
bool parseFrame(const std::string& text, eng::Size& frame) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    char* end = nullptr;
    const long w = std::strtol(text.c_str(), &end, 10);
    if (end != text.c_str() + x) return false;
    const long h = std::strtol(text.c_str() + x + 1, &end, 10);
    if (*end != '\0' || w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
    frame = eng::Size(static_cast<float>(w), static_cast<float>(h));
    return true;
}
}  // namespace

std::string defaultSaveDir() {
    // A variable that is set but empty counts as unset and falls through to the next choice.
    if (const char* dir = std::getenv("CATGAME_DATA_DIR"); dir && *dir) return dir;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return std::string(data) + "/catgame";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/catgame";
    return "/tmp/catgame";
}

void printCommands(std::ostream& out) {
    for (const Command& command : commands()) {
        std::string call = std::string(command.name) + (*command.usage ? " " : "") + command.usage;
        // Short calls are padded so the help texts line up; a longer call is kept whole and pushes
        // its help to the right.
        if (call.size() < 28) call.resize(28, ' ');
        out << "    " << call << " " << command.help << "\n";
    }
}

void printUsage(std::ostream& out) {
    out << "usage: catgame [--frame WxH] [--save DIR] [--assets DIR] [--now SECONDS] [--hosts] [--longest-frame]\n"
           "               [--shots DIR] [--verbose] [SCRIPT | -]\n"
           "  --frame WxH     device frame in pixels (default 1080x1920)\n"
           "  --save DIR      writable folder (default $CATGAME_DATA_DIR, else " << defaultSaveDir() << ")\n"
           "  --assets DIR    the shipped assets folder\n"
           "  --now SECONDS   the wall clock at start, in seconds since 1970\n"
           "  --hosts         the phone's ads, partner and system hosts, in a JVM (a script using ads or\n"
           "                  switch starts them too)\n"
           "  --longest-frame print the longest single frame and the script line it ran in\n"
           "  --shots DIR     a failed script line also writes DIR/line-N.png, the screen at that moment\n"
           "  --verbose       also print the cat's animation names and the stand-in pictures' notices\n"
           "  --commands      print the script commands and stop\n"
           "  SCRIPT          player actions, one a line; '-' reads standard input\n"
           "commands:\n";
    printCommands(out);
}

// Parsing goes on after --help or --commands, so a bad option later in the line still makes the
// result false.
bool parseOptions(int argc, char** argv, Options& options, bool& wantsHelp, bool& wantsCommands) {
    wantsHelp = false;
    wantsCommands = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument whatever it looks like and moves i past it. A script whose name
        // begins with a dash can therefore be given through --script.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                std::cerr << "catgame: " << arg << " needs a value\n";
                return false;
            }
            out = argv[++i];
            return true;
        };
        if (arg == "-h" || arg == "--help") {
            wantsHelp = true;
        } else if (arg == "--frame") {
            std::string text;
            if (!value(text)) return false;
            if (!parseFrame(text, options.frame)) {
                std::cerr << "catgame: bad frame size " << text << " (want WxH)\n";
                return false;
            }
        } else if (arg == "--save") {
            if (!value(options.saveDir)) return false;
        } else if (arg == "--assets") {
            if (!value(options.assetsDir)) return false;
        } else if (arg == "--now") {
            std::string text;
            if (!value(text)) return false;
            char* end = nullptr;
            const long long seconds = std::strtoll(text.c_str(), &end, 10);
            // An empty text converts to 0 with end on the terminator, so it needs its own test.
            // Overflow is clamped by strtoll and then fails the upper bound, and refusing
            // negatives keeps -1 free to mean that no time was given.
            if (text.empty() || *end != '\0' || seconds < 0 || seconds > 32503680000LL) {
                std::cerr << "catgame: bad --now " << text << " (want seconds since 1970)\n";
                return false;
            }
            options.nowSeconds = seconds;
        } else if (arg == "--hosts") {
            options.phoneHosts = true;
        } else if (arg == "--longest-frame") {
            options.longestFrame = true;
        } else if (arg == "--shots") {
            if (!value(options.shotsDir)) return false;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--commands") {
            wantsCommands = true;
        } else if (arg == "--script") {
            if (!value(options.script)) return false;
        } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
            // A lone "-" is let through to become the script, which stands for standard input.
            std::cerr << "catgame: unknown option " << arg << "\n";
            return false;
        } else {
            options.script = arg;
        }
    }
    return true;
}

}  // namespace host
