/*
 * Keeps a list of timed text lines, one for each command reported as deleted. AddDeletedCommand
 * formats a line and appends it with its full lifetime, Update counts the lifetimes down and drops
 * the expired lines, and DrawFace stacks what is left.
 */
#include "frontend/lists/KeyChangeList.h"

#include "core/LocalizedTextTable.h"
#include "core/TranslatedFormat.h"
#include "graphics/Font.h"

#include <algorithm>
#include <cstdio>

CKeyChangeList::CKeyChangeList(CJWindow* parent)
    : CJLayoutWindow(parent, nullptr), m_listFont(GetFontTable().FindFont("Orvane Small"))
{
}

void CKeyChangeList::AddDeletedCommand(const char* commandName)
{
  // The format's conversions are the key's, one text: nothing else is read.
  const char* format = TranslateFormat("%s action deleted.");
  const char* name = Translate(commandName != nullptr ? commandName : "");
  // The first call only measures. "Jump action deleted." gives 20, so the string gets 20
  // characters and the second call is told 21, its terminator landing on the string's own. A
  // negative result leaves the text empty.
  const int length = std::snprintf(nullptr, 0, format, name);
  std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
  if (length > 0) {
    std::snprintf(text.data(), text.size() + 1, format, name);
  }
  m_entries.push_back(SEntry{text, kLineSeconds});
}

void CKeyChangeList::Update(float seconds)
{
  CJLayoutWindow::Update(seconds);
  for (SEntry& entry : m_entries) {
    entry.remaining -= seconds;
  }
  // remove_if keeps the order of the survivors, so the lines below an expired one move up at the
  // next draw.
  m_entries.erase(
      std::remove_if(m_entries.begin(), m_entries.end(), [](const SEntry& entry) { return entry.remaining <= 0.0f; }),
      m_entries.end());
}

void CKeyChangeList::DrawFace(CFrameInterface* target)
{
  CJLayoutWindow::DrawFace(target);
  if (m_listFont == nullptr || target == nullptr) {
    return;
  }
  int y = GetScrollY();
  for (const SEntry& entry : m_entries) {
    m_listFont->DrawString(target, GetScrollX(), y, entry.text.c_str());
    y += m_listFont->GetHeight();
  }
}
