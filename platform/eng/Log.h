#pragma once
// The engine log: printf-style, thread-safe, captured for tests and echoed to stderr when asked.
#include <string>
#include <vector>

namespace eng {

#if defined(__GNUC__)
#define ENG_PRINTF(fmtIndex, firstArg) __attribute__((format(printf, fmtIndex, firstArg)))
#else
#define ENG_PRINTF(fmtIndex, firstArg)
#endif

// Names and other outside text go in as arguments, never as the format.
void log(const char* format, ...) ENG_PRINTF(1, 2);

std::vector<std::string> logLines();
void clearLog();
// True when some captured line contains the text.
bool logContains(const std::string& text);
void setLogEcho(bool echo);

void assertFailed(const char* message, const char* file, const char* function, int line);

}  // namespace eng

// Logs and goes on: helpers check their arguments but never stop the game.
#define ENG_ASSERT(cond, msg)                                                      \
    do {                                                                           \
        if (!(cond)) ::eng::assertFailed((msg), __FILE__, __func__, __LINE__);     \
    } while (0)
