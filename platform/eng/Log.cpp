/*
 * Keeps two bounded in-memory logs, one for the engine's own lines and one for entries sent
 * through the Android log functions, which are defined here. Both live in a single state behind
 * one mutex, with an optional echo to stderr. Text is formatted before the lock is taken, and
 * readers get copies.
 */
#include "eng/Log.h"

#include <android/log.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace eng {
namespace {

// Bounded so a chatty soak run cannot grow without limit.
constexpr size_t kMaxLines = 20000;

struct LogState {
    std::mutex mutex;
    std::vector<std::string> lines;
    std::vector<AndroidLogEntry> android;
    bool echo = false;
};

LogState& state() {
    static LogState* s = new LogState();  // never destroyed: threads may log during exit
    return *s;
}

std::string vformat(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    // The first pass only measures. It consumes its argument list, so it works on a copy and
    // leaves args for the second pass.
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n <= 0) return {};
    std::string out(static_cast<size_t>(n), '\0');
    // The extra byte is for the terminator, which lands on the string's own.
    std::vsnprintf(out.data(), out.size() + 1, format, args);
    return out;
}

template <class T>
void pushBounded(std::vector<T>& v, T item) {
    // Drops the oldest half in one go: at 20000 items 10000 are erased, so the cost of shifting is
    // paid once per 10000 additions rather than on each one.
    if (v.size() >= kMaxLines) v.erase(v.begin(), v.begin() + kMaxLines / 2);
    v.push_back(std::move(item));
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = vformat(format, args);
    va_end(args);
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // The echo has to come before the line is moved into the log.
    if (s.echo) std::fprintf(stderr, "%s\n", line.c_str());
    pushBounded(s.lines, std::move(line));
}

std::vector<std::string> logLines() {
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.lines;
}

void clearLog() {
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.lines.clear();
}

bool logContains(const std::string& text) {
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (const auto& l : s.lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

void setLogEcho(bool echo) {
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.echo = echo;
}

// Leaves a trace in both logs. The calls take the mutex one after the other; it is not recursive,
// so this must not hold it around them.
void assertFailed(const char* message, const char* file, const char* function, int line) {
    log("Assert failed: %s", message ? message : "");
    __android_log_print(ANDROID_LOG_ERROR, "assert", "%s function:%s line:%d", file, function, line);
}

std::vector<AndroidLogEntry> androidLogEntries() {
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.android;
}

void clearAndroidLog() {
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.android.clear();
}

}  // namespace eng

extern "C" int __android_log_write(int prio, const char* tag, const char* text) {
    // Replaces a null tag or text with an empty string, since building a std::string from null is
    // undefined.
    auto& s = eng::state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.echo) std::fprintf(stderr, "[%d/%s] %s\n", prio, tag ? tag : "", text ? text : "");
    eng::pushBounded(s.android, eng::AndroidLogEntry{prio, tag ? tag : "", text ? text : ""});
    return 1;
}

extern "C" int __android_log_print(int prio, const char* tag, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string text = eng::vformat(fmt, args);
    va_end(args);
    // Locking is left to __android_log_write; taking the mutex here as well would deadlock.
    return __android_log_write(prio, tag, text.c_str());
}
