#pragma once
// Filling the placeholders of a text from data (dialog lines, item count
// formats). Such texts are content, not code: only the placeholders a caller
// expects are filled (integers as %d or %i, a string as %s, each with flags
// and a width of at most two digits) and "%%" becomes "%"; every other
// conversion, and every placeholder beyond the arguments given, is copied as
// it is written.

#include <string>

struct SLineTextArgument {
  // 'd' for an integer, 's' for a string.
  char kind;
  int number;
  const char* text;
};

std::string FormatLineText(const char* text, const SLineTextArgument* arguments, int count);
