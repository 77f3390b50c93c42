/*
 * Passes text between callers and the game window's clipboard. Copying ends in SetClipboardBytes
 * and pasting starts with GetClipboardBytes; both need a game window and the "Text" format. Pasted
 * text moves into one shared holder, which lets the caller get a plain pointer.
 */
#include "ui/Clipboard.h"

#include "core/EngineState.h"
#include "core/GameWindow.h"
#include "core/StringUtil.h"
#include "platform/PlatformWindow.h"

#include <string>

namespace
{
// The holder of the last paste.
std::vector<char> g_pasted;

bool IsTextFormat(const char* formatName)
{
  return formatName != nullptr && EqualsNoCase(formatName, "Text");
}

void ResetClipboardHolder()
{
  // Swapping with an empty vector gives the memory back; clear would keep the capacity.
  std::vector<char>().swap(g_pasted);
}

const bool kClipboardHolderResetAdded = AddEngineStateReset(&ResetClipboardHolder);
} // namespace

bool SetClipboardBytes(const char* formatName, const char* bytes, std::size_t count)
{
  CPlatformWindow* window = GetGameWindow();
  // Only text has a system format here; the game registers no other.
  if (window == nullptr || !IsTextFormat(formatName) || (bytes == nullptr && count != 0)) {
    return false;
  }
  std::string text(bytes, count);
  // CopyTextToClipboard counts its closing zero, so "abc" arrives as 4 bytes and is cut to 3 here.
  text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
  return window->SetClipboardText(text);
}

bool GetClipboardBytes(const char* formatName, std::vector<char>& bytes)
{
  bytes.clear();
  CPlatformWindow* window = GetGameWindow();
  std::string text;
  if (window == nullptr || !IsTextFormat(formatName) || !window->GetClipboardText(text)) {
    return false;
  }
  bytes.assign(text.begin(), text.end());
  bytes.push_back('\0');
  return true;
}

bool CopyTextToClipboard(const char* text, std::size_t length)
{
  std::vector<char> run(text, text + length);
  run.push_back('\0');
  return SetClipboardBytes("Text", run.data(), run.size());
}

const char* PasteTextFromClipboard()
{
  std::vector<char> bytes;
  if (!GetClipboardBytes("Text", bytes)) {
    return nullptr;
  }
  // Replaces the earlier paste, whose pointer is invalid from here on. A failed paste returns
  // before this and leaves it intact.
  g_pasted.swap(bytes);
  return g_pasted.data();
}
