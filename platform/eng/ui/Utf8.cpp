/*
 * Walks UTF-8 text one sequence at a time, both to count code points and to cut after a given
 * number. Counting and cutting share one length rule, so they agree on damaged text too.
 */
#include "eng/ui/Utf8.h"

namespace eng::ui {
namespace {

// Bytes taken by the sequence starting at i (at least 1).
size_t sequenceLength(const std::string& text, size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t need = 1;
    if (lead >= 0xF0 && lead <= 0xF4)
        need = 4;
    else if (lead >= 0xE0)
        need = lead <= 0xEF ? 3 : 1;
    else if (lead >= 0xC2)
        need = 2;
    // A sequence cut off by the end of the text counts byte by byte: E2 82 alone is two.
    if (need == 1 || i + need > text.size()) return 1;
    for (size_t k = 1; k < need; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
    return need;
}

}  // namespace

size_t utf8Length(const std::string& text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); i += sequenceLength(text, i)) ++count;
    return count;
}

std::string utf8Prefix(const std::string& text, size_t maxCodePoints) {
    size_t i = 0;
    for (size_t count = 0; i < text.size() && count < maxCodePoints; ++count) i += sequenceLength(text, i);
    return text.substr(0, i);
}

}  // namespace eng::ui
