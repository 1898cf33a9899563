#include "eng/NumberText.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace eng::text {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Parses a decimal number at [p, end) and reports where it stopped; false when none starts there.
bool readNumber(const char* p, const char* end, double& out, const char*& stop) {
    // from_chars takes no '+'; a second sign after it is not a number.
    if (p < end && *p == '+') {
        ++p;
        if (p < end && *p == '-') return false;
    }
    double v = 0;
    auto res = std::from_chars(p, end, v, std::chars_format::general);
    // Out of a double's range, "inf" and "nan" are not numbers we keep.
    if (res.ec != std::errc() || !std::isfinite(v)) return false;
    out = v;
    stop = res.ptr;
    return true;
}

}  // namespace

bool fitsInt(double v) {
    // INT_MAX + 1 is exact as a double; a cast of anything below it truncates into range.
    return std::isfinite(v) && v > static_cast<double>(INT_MIN) - 1.0 && v < static_cast<double>(INT_MAX) + 1.0;
}

int clampToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

int leadingInt(const std::string& s) {
    size_t i = 0;
    while (i < s.size() && isBlank(s[i])) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    long long v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        v = v * 10 + (s[i] - '0');
        if (v > static_cast<long long>(INT_MAX) + 1) break;
    }
    if (negative) v = -v;
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

double leadingDouble(const std::string& s) {
    const char* p = s.data();
    const char* end = p + s.size();
    while (p < end && isBlank(*p)) ++p;
    double v = 0;
    const char* stop = nullptr;
    return readNumber(p, end, v, stop) ? v : 0.0;
}

bool parseDouble(const std::string& s, double& out) {
    const char* p = s.data();
    const char* end = p + s.size();
    while (p < end && isBlank(*p)) ++p;
    while (end > p && isBlank(end[-1])) --end;
    double v = 0;
    const char* stop = nullptr;
    if (!readNumber(p, end, v, stop) || stop != end) return false;
    out = v;
    return true;
}

bool parseInt(const std::string& s, long long lo, long long hi, long long& out) {
    const char* p = s.data();
    const char* end = p + s.size();
    while (p < end && isBlank(*p)) ++p;
    while (end > p && isBlank(end[-1])) --end;
    if (p < end && *p == '+' && ++p < end && *p == '-') return false;
    long long v = 0;
    auto res = std::from_chars(p, end, v);
    if (res.ec != std::errc() || res.ptr != end || v < lo || v > hi) return false;
    out = v;
    return true;
}

// Fixed notation: callers and stored files expect plain decimal text, never "1e+12".
std::string formatFloat(float v) {
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return std::string(buf, res.ptr);
}

std::string formatDouble(double v) {
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return std::string(buf, res.ptr);
}

}  // namespace eng::text
