#pragma once
// Fills a translated text's one placeholder ("%s", "%d") with a value
// without handing the text to printf: a translation is data, and a name
// typed by a player or received from a peer is only ever an argument.

#include <string>

// The text with its first placeholder replaced by the value; a text
// without it stays as it is.
std::string FillPlaceholder(const char* text, const char* placeholder, const std::string& value);
