/*
 * Pieces are appended to the caller's vector, which is not cleared first; the brace form checks
 * and cuts out the inner list, then hands it to the plain split.
 */
#include "BroloFramework/Utils/StringHelper.h"

void StringHelper::split(const std::string& text, const std::string& separator, std::vector<std::string>& out) {
    // An empty separator would be found at every position without advancing, and the loop would
    // not end.
    if (separator.empty()) {
        out.push_back(text);
        return;
    }
    size_t p = 0;
    while (true) {
        size_t f = text.find(separator, p);
        // The rest is appended even when empty, so "a,,b," gives "a", "", "b" and "".
        if (f == std::string::npos) {
            out.push_back(text.substr(p));
            return;
        }
        out.push_back(text.substr(p, f - p));
        p = f + separator.size();
    }
}

bool StringHelper::splitWithForm(const std::string& text, std::vector<std::string>& out) {
    return splitWithForm(text, "{", "}", out);
}

bool StringHelper::splitWithForm(const std::string& text, const std::string& opening, const std::string& closing,
                                 std::vector<std::string>& out) {
    if (text.empty() || opening.empty() || closing.empty()) return false;
    size_t o = text.find(opening);
    size_t c = text.find(closing);
    if (o == std::string::npos || c == std::string::npos || o > c) return false;
    // The opening text counts as one byte, as the brace it stands for.
    if (c < o + 1) return false;
    // "{1,2}" has o = 0 and c = 4, so three characters from index 1 are taken: "1,2".
    std::string inner = text.substr(o + 1, c - o - 1);
    if (inner.empty()) return false;
    if (inner.find(opening) != std::string::npos || inner.find(closing) != std::string::npos) return false;
    split(inner, ",", out);
    return true;
}
