#pragma once
// Guards for JSON from outside files: bounded nesting and numbers read into ints without overflow.
#include <nlohmann/json.hpp>

#include <string>

namespace eng::jsonlimits {

// Deeper documents are refused before parsing: walking them recursively would exhaust the stack.
constexpr int kMaxDepth = 200;

// True when no array or object in text nests deeper than maxDepth (strings and escapes skipped).
bool nestingWithin(const std::string& text, int maxDepth = kMaxDepth);

// j[key] as a double when it is a number, else fallback.
double number(const nlohmann::json& j, const char* key, double fallback);

// j[key] clamped to [lo, hi] (NaN and non-numbers give fallback), so the cast to int is defined.
int clampedInt(const nlohmann::json& j, const char* key, int fallback, int lo, int hi);

}  // namespace eng::jsonlimits
