#pragma once
// Code-point counting and cutting for UTF-8 text. A stray byte that starts no valid sequence
// counts as one code point, so damaged input never makes a cut land inside a sequence.
#include <cstddef>
#include <string>

namespace eng::ui {

size_t utf8Length(const std::string& text);
// The first maxCodePoints code points, never ending in a partial sequence.
std::string utf8Prefix(const std::string& text, size_t maxCodePoints);

}  // namespace eng::ui
