#pragma once
// Reading numbers at the start of a text, as strtod, strtoll (base 10) and
// strtoull (base 0) read them: same values to the bit, same end, same
// saturation. The forms the object writer produces ("-12", "0.250000", "1e+30",
// "0x0000002A") take a locale-free path through std::from_chars; every other
// form (leading blanks, '+', hexadecimal floats, octal, out of range) goes to
// the C library, so damaged or hand-written text reads exactly as it always has.

// Like std::strtod(text, end).
double ReadDoubleText(const char* text, char** end);
// Like std::strtoll(text, end, 10).
long long ReadLongLongText(const char* text, char** end);
// Like std::strtoull(text, end, 0).
unsigned long long ReadUnsignedAnyBaseText(const char* text, char** end);
