/*
 * Sets the info text and its icon from a string or a dialog line, both by way of SetInfoText,
 * where null counts as empty text.
 */
#include "missions/OrvaneTexts.h"

#include "rules/DialogScript.h"
#include "scripting/dialog/TextMacros.h"

#include <string>

void COrvaneTexts::SetInfoText(const char* text, std::uint32_t icon, CGameContext* game)
{
  std::string expanded;
  ExpandTextMacros(text != nullptr ? text : "", expanded, nullptr, nullptr, game);
  m_infoString.SetTextChars(expanded.c_str());
  m_infoIcon = icon;
}

void COrvaneTexts::SetInfoTextRef(const CDialogLine* line, std::uint32_t icon, CGameContext* game)
{
  SetInfoText(line != nullptr ? line->GetText() : "", icon, game);
}
