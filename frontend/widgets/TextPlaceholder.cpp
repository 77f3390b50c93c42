/*
 * Puts a value in place of a mark by plain search, so a '%' inside the value stays literal.
 */
#include "frontend/widgets/TextPlaceholder.h"

std::string FillPlaceholder(const char* text, const char* placeholder, const std::string& value)
{
  std::string filled = text != nullptr ? text : "";
  const std::string mark = placeholder != nullptr ? placeholder : "";
  // An empty mark would be found at position 0 and put the value before the text, so it counts as
  // absent.
  const std::size_t at = mark.empty() ? std::string::npos : filled.find(mark);
  if (at != std::string::npos) {
    filled.replace(at, mark.size(), value);
  }
  return filled;
}
