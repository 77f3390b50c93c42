#pragma once
// Text between the edit fields and the system clipboard (through the game
// window), and the holder of the last paste.

#include <cstddef>
#include <vector>

// Puts the bytes on the clipboard under the format; only "Text" (without
// regard to case) reaches the system clipboard, whose text ends at the first
// zero byte. False when the clipboard refuses or there is no game window.
bool SetClipboardBytes(const char* formatName, const char* bytes, std::size_t count);
// The clipboard's data of that format, up to the text's length and a zero
// byte; false when there is none.
bool GetClipboardBytes(const char* formatName, std::vector<char>& bytes);
// Puts that run of text on the clipboard as "Text".
bool CopyTextToClipboard(const char* text, std::size_t length);
// The clipboard's text, kept by the holder until the next paste; null when
// the clipboard holds no text.
const char* PasteTextFromClipboard();
