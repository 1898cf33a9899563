#pragma once
// The numbers a script line takes: a word is a number only as a whole ("1e9", "0x10" and "3s" are not),
// and day numbers may be written relative to the wall clock's day ("today", "today+1", "today-2").
#include <string>

namespace host {

// An optional sign and decimal digits.
bool parseWhole(const std::string& word, long long& value);
// An optional sign, digits and at most one decimal point, with a digit on one side of it.
bool parseDecimal(const std::string& word, double& value);
// The day number that "today", "today+N" or "today-N" names, today being the given day; false for any
// other word.
bool parseDay(const std::string& word, long long today, long long& day);
// The UTC day of a wall-clock time in seconds since 1970.
long long dayOf(long long seconds);

}  // namespace host
