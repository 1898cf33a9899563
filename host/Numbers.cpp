/*
 * Turns script words and clock times into numbers, checking every character before the C library
 * converts anything. A parser that returns false leaves its output untouched, and parseDay leans
 * on parseWhole for the offset after "today".
 */
#include "Numbers.h"

#include <cerrno>
#include <cstdlib>

namespace host {
namespace {
constexpr long long kSecondsPerDay = 24 * 3600;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

bool parseWhole(const std::string& word, long long& value) {
    size_t i = (!word.empty() && (word[0] == '-' || word[0] == '+')) ? 1 : 0;
    if (i == word.size()) return false;
    for (size_t j = i; j < word.size(); ++j)
        if (!isDigit(word[j])) return false;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // reject a good word.
    errno = 0;
    const long long parsed = std::strtoll(word.c_str(), nullptr, 10);
    if (errno == ERANGE) return false;
    value = parsed;
    return true;
}

bool parseDecimal(const std::string& word, double& value) {
    size_t i = (!word.empty() && (word[0] == '-' || word[0] == '+')) ? 1 : 0;
    bool digits = false, point = false;
    for (; i < word.size(); ++i) {
        if (isDigit(word[i])) {
            digits = true;
        } else if (word[i] == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (!digits) return false;
    value = std::strtod(word.c_str(), nullptr);
    return true;
}

bool parseDay(const std::string& word, long long today, long long& day) {
    static const std::string kToday = "today";
    if (word.compare(0, kToday.size(), kToday) != 0) return false;
    if (word.size() == kToday.size()) {
        day = today;
        return true;
    }
    const char sign = word[kToday.size()];
    long long offset = 0;
    const std::string digits = word.substr(kToday.size() + 1);
    // parseWhole alone would take a second sign, so the digit test turns away "today+-1"; "today+"
    // fails on the empty rest.
    if ((sign != '+' && sign != '-') || digits.empty() || !isDigit(digits[0]) || !parseWhole(digits, offset))
        return false;
    day = sign == '+' ? today + offset : today - offset;
    return true;
}

// Second -1 gives -((1 + 86399) / 86400) = -1, where plain division would give day 0.
long long dayOf(long long seconds) {
    // Floored, so a time before 1970 belongs to the day before.
    return seconds >= 0 ? seconds / kSecondsPerDay : -((-seconds + kSecondsPerDay - 1) / kSecondsPerDay);
}

}  // namespace host
