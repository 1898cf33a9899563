/*
 * Checks JSON text and values before they are relied on: nestingWithin scans raw text without
 * parsing it, and clampedInt builds on number to give an int in range.
 */
#include "eng/JsonLimits.h"

#include <cmath>

namespace eng::jsonlimits {

bool nestingWithin(const std::string& text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so the quote in \" does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            // Stops at the first bracket too deep: "[[1]]" with maxDepth 1 fails at the second
            // one.
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

double number(const nlohmann::json& j, const char* key, double fallback) {
    auto it = j.find(key);
    return (it != j.end() && it->is_number()) ? it->get<double>() : fallback;
}

int clampedInt(const nlohmann::json& j, const char* key, int fallback, int lo, int hi) {
    const double v = number(j, key, fallback);
    if (std::isnan(v)) return fallback;
    // Clamping happens while the value is still a double; casting one outside the range of int
    // would be undefined. 3.9 within 0..10 becomes 3.
    if (v <= lo) return lo;
    if (v >= hi) return hi;
    return static_cast<int>(v);
}

}  // namespace eng::jsonlimits
