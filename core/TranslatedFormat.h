#pragma once
// Translated printf formats, checked: a translation comes from a text file a
// player may edit, and a format whose conversions differ from the key's
// would read arguments the caller never passed. A translation is used only
// when its conversions match the key's in number, order and type;
// otherwise the key itself is the format.

#include <string>

// The conversions of a format as one letter each (with their length
// modifiers); false for a format with a conversion that is never safe to
// take from a file (%n, positional arguments, unknown letters).
bool DescribeFormatConversions(const char* format, std::string& conversions);
// The translation of the key when its conversions match the key's, else the key.
const char* TranslateFormat(const char* key);
