#pragma once
// The Android log as the game calls it; here every line is captured for tests.
#ifdef __cplusplus
#include <string>
#include <vector>
extern "C" {
#endif

typedef enum android_LogPriority {
    ANDROID_LOG_UNKNOWN = 0,
    ANDROID_LOG_DEFAULT,
    ANDROID_LOG_VERBOSE,
    ANDROID_LOG_DEBUG,
    ANDROID_LOG_INFO,
    ANDROID_LOG_WARN,
    ANDROID_LOG_ERROR,
    ANDROID_LOG_FATAL,
    ANDROID_LOG_SILENT,
} android_LogPriority;

int __android_log_print(int prio, const char* tag, const char* fmt, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 3, 4)))
#endif
    ;
int __android_log_write(int prio, const char* tag, const char* text);

#ifdef __cplusplus
}

namespace eng {
struct AndroidLogEntry {
    int priority;
    std::string tag;
    std::string text;
};
std::vector<AndroidLogEntry> androidLogEntries();
void clearAndroidLog();
}  // namespace eng
#endif
