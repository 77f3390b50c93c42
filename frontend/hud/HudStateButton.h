#pragma once
// CHudStateButton: an image-cycling HUD button whose states also carry a
// caption (translated when added) and a font. It draws the caption of the
// state shown (the next one while pressed with the pointer on it) over the
// image, at its text position with its justification.

#include "frontend/hud/HudImageButton.h"

#include <string>
#include <vector>

class CHudStateButton : public CHudImageButton
{
public:
  CHudStateButton(CJWindow* parent, const char* caption, const SIntPair* layoutPoint);

  // The text position is not owned (null draws at the corner); fonts are
  // indices of the font table.
  void SetTextLayout(const SIntPair* textPosition, int defaultFontIndex, int justification);
  // Appends a state's caption, translated; a font index of -1 takes the default one.
  void AddState(const char* caption, int fontIndex);
  int GetStateCount() const { return static_cast<int>(m_captions.size()); }
  const std::string& GetCaption(int state) const { return m_captions[static_cast<std::size_t>(state)]; }
  int GetStateFont(int state) const { return m_fonts[static_cast<std::size_t>(state)]; }

  void Draw(CFrameInterface* target) override;

private:
  std::vector<std::string> m_captions;
  std::vector<int> m_fonts;
  const SIntPair* m_textPosition = nullptr;
  int m_defaultFont = 0;
  int m_justification = kJustifyLeft;
};
