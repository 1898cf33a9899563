#pragma once
// Locale-independent number text: the forms stored in property lists and the key-value store.
#include <string>

namespace eng::text {

// True when v is finite and a cast to int is defined (no fraction needed).
bool fitsInt(double v);
// NaN gives 0; values outside int's range give its nearest end.
int clampToInt(double v);
// Optional blanks and sign, then leading digits: "12x" -> 12, "x" -> 0. Clamped to int's range.
int leadingInt(const std::string& s);
// The longest leading decimal number: "1.5kg" -> 1.5, "x" -> 0. "inf", "nan" and 1e999 read as 0.
double leadingDouble(const std::string& s);
// The whole text (blanks aside) must be one finite decimal number; false leaves out untouched.
bool parseDouble(const std::string& s, double& out);
// The whole text (blanks aside) must be one integer within [lo, hi]; false leaves out untouched.
bool parseInt(const std::string& s, long long lo, long long hi, long long& out);
// Shortest plain decimal text that reads back to the same value (NaN and infinities as "nan", "inf").
std::string formatFloat(float v);
std::string formatDouble(double v);

}  // namespace eng::text
