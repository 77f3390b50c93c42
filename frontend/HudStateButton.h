#pragma once
// CHudStateButton: a HUD image button with several states, each with its
// image and a caption (shown translated, in its own font or the button's
// default one). A click steps to the next state, wrapping, and then
// notifies the parent (code 0), which reads the new state.

#include "frontend/HudImageButton.h"

#include <string>
#include <vector>

class CHudStateButton : public CHudImageButton
{
public:
  CHudStateButton(CJWindow* parent, const char* name, int x, int y);

  // Appends a state's caption; a font index of -1 takes the default font.
  void AddState(const char* caption, int fontIndex);
  // Where captions are drawn (from the button's corner), the default font
  // index and the justification (0 left, 1 centred, 2 right).
  void SetTextLayout(int x, int y, int defaultFontIndex, int justification);
  int GetStateCount() const { return static_cast<int>(m_captions.size()); }

  void OnClick() override;

protected:
  void DrawCaption(CFrameInterface* target) override;

private:
  struct SState {
    std::string caption;
    int fontIndex;
  };

  std::vector<SState> m_captions;
  int m_textX = 0;
  int m_textY = 0;
  int m_defaultFont = 0;
  int m_textJustification = 1;
};
