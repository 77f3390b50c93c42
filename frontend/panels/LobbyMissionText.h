#pragma once
// CLobbyMissionText: the lobby's mission description, a picture of the "Net
// Lobby" group with the chosen mission's lobby text on it, word-wrapped to
// the window's width less twice the text point's x and centred.

#include "ui/JImageWindow.h"

#include <string>

struct SIntPair;

class CLobbyMissionText : public CJImageWindow
{
public:
  explicit CLobbyMissionText(CJWindow* parent);

  void SetMissionText(const char* text) { m_text = text != nullptr ? text : ""; }
  const std::string& GetShownText() const { return m_text; }
  // Not owned; null for none.
  void SetTextPoint(const SIntPair* point) { m_textPoint = point; }

  void DrawFace(CFrameInterface* target) override;

private:
  std::string m_text;
  const SIntPair* m_textPoint = nullptr;
};
