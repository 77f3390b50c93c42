#pragma once
// CLobbyChatWindow: the lobby's chat output, a picture of the "Net Lobby"
// group with the received lines on it, the newest at the bottom and the
// older ones above it, each word-wrapped to the text area, until the top is
// reached. The text area is the window less its margin on every side.

#include "ui/JImageWindow.h"

#include <string>
#include <vector>

struct SIntPair;

class CLobbyChatWindow : public CJImageWindow
{
public:
  // Between the wrapped lines of one chat line, and below each chat line.
  static constexpr int kWrapGap = 1;
  static constexpr int kLineGap = 2;

  explicit CLobbyChatWindow(CJWindow* parent);

  void AddLine(const char* text);
  const std::vector<std::string>& GetLines() const { return m_lines; }
  // Not owned; null for none.
  void SetMargin(const SIntPair* margin) { m_margin = margin; }

  void DrawFace(CFrameInterface* target) override;

private:
  std::vector<std::string> m_lines;
  const SIntPair* m_margin = nullptr;
};
