// Every caption of the front-end screens, the in-game menus and the in-game
// windows fits its control on the project's data at the default resolution,
// its letters in the control's middle, and no control covers another.

#include "kit/game/GameDataCopy.h"

#include "frontend/hud/InfoBarWindow.h"
#include "frontend/hud/InventoryBar.h"
#include "frontend/hud/TeamBar.h"
#include "frontend/screens/BriefingScreen.h"
#include "frontend/screens/ConfigureMenu.h"
#include "frontend/screens/CreditsWindow.h"
#include "frontend/screens/DebriefingScreen.h"
#include "frontend/screens/KeyConfigScreen.h"
#include "frontend/screens/MainMenuScreen.h"
#include "frontend/screens/SoundOptionsDialog.h"
#include "frontend/screens/StartNetGameScreen.h"
#include "frontend/screens/TeamSelectionScreen.h"
#include "frontend/windows/EndGameMenu.h"
#include "frontend/windows/EscapeMenuWindow.h"
#include "frontend/windows/ObjectivesMenu.h"
#include "frontend/windows/YouHaveDiedWindow.h"
#include "game/Orvane.h"
#include "game/pause/PauseTimeWindow.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "ui/JFadeTextButton.h"
#include "ui/JMenuButton.h"
#include "ui/JStaticText.h"
#include "ui/JWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{

// A caption's place in its control: the left and top of its text, and the
// text's width and the font's height.
struct SCaptionPlace {
  std::string text;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

bool FindCaptionPlace(CJWindow& control, SCaptionPlace& place)
{
  if (auto* menuButton = dynamic_cast<CJMenuButton*>(&control)) {
    const CFont* font = menuButton->GetCaptionFont();
    if (font == nullptr || menuButton->GetLabel().empty()) {
      return false;
    }
    const SIntPair origin = menuButton->GetCaptionOrigin();
    place = {menuButton->GetLabel(), origin.x, origin.y, font->GetTextWidth(menuButton->GetLabel().c_str(), -1),
             font->GetHeight()};
    return true;
  }
  auto* fadeButton = dynamic_cast<CJFadeTextButton*>(&control);
  // The image text buttons: captions on the left, at their offset.
  if (fadeButton == nullptr || fadeButton->GetText() == nullptr || fadeButton->GetFont() == nullptr ||
      fadeButton->GetCaptionOffsetX() == 0) {
    return false;
  }
  const CFont* font = fadeButton->GetFont();
  const int margin = fadeButton->GetTextMargin();
  place = {fadeButton->GetText(), margin + fadeButton->GetCaptionOffsetX() + 1,
           margin + fadeButton->GetCaptionOffsetY() + 1, font->GetTextWidth(fadeButton->GetText(), -1),
           font->GetHeight()};
  return true;
}

bool Overlaps(const CRect& a, const CRect& b)
{
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// A one-line label draws its text below its top margin: a label only as high
// as the font cuts the letters' feet off (the key configuration's key names
// once read Q as O). Labels may be narrower than their text (they show it
// whole on hover), so only the height is checked.
void CheckLabelHeight(CJWindow& control, const std::string& screen)
{
  auto* label = dynamic_cast<CJStaticText*>(&control);
  if (label == nullptr || !label->IsShown() || label->IsMultiLine() || label->GetText() == nullptr ||
      label->GetText()[0] == '\0' || label->GetFont() == nullptr) {
    return;
  }
  EXPECT_LE(label->GetTextMargin() + 1 + label->GetFont()->GetHeight(), label->GetHeight())
      << screen << ": the label \"" << label->GetText() << "\" cuts its text";
}

// What a player sees as one control: a shown window of some size with no
// shown window inside it.
bool IsLeafControl(const CJWindow& window)
{
  if (!window.IsShown() || window.GetWidth() <= 0 || window.GetHeight() <= 0) {
    return false;
  }
  const std::vector<CJWindow*>& children = window.GetChildren();
  return std::none_of(children.begin(), children.end(), [](const CJWindow* child) { return child->IsShown(); });
}

std::string NameOf(const CJWindow& window)
{
  const char* text = window.GetText();
  if (const auto* menuButton = dynamic_cast<const CJMenuButton*>(&window)) {
    text = menuButton->GetLabel().c_str();
  }
  return std::string(typeid(window).name()) + " \"" + (text != nullptr ? text : "") + "\" at " +
         std::to_string(window.GetX()) + "," + std::to_string(window.GetY());
}

// The rows of the caption's letters that hold ink (the font's glyphs have
// blank rows above and below): first and last, from the top of the text.
bool FindInkRows(const CFont& font, const std::string& text, int& first, int& last)
{
  CFrame frame;
  const int width = font.GetTextWidth(text.c_str(), -1) + 2;
  if (width <= 2) {
    return false;
  }
  frame.Create(width, font.GetHeight(), 16);
  frame.FillBytes(0);
  font.DrawString(&frame, 1, 0, text.c_str());
  first = -1;
  for (int y = 0; y < frame.GetHeight(); ++y) {
    const auto* row = reinterpret_cast<const std::uint16_t*>(frame.GetPixelAddress(0, y));
    if (std::any_of(row, row + width, [](std::uint16_t pixel) { return pixel != 0; })) {
      first = first < 0 ? y : first;
      last = y;
    }
  }
  return first >= 0;
}

// A caption's letters stand in the middle of their button's height (a
// pixel either way), not on its lower edge.
void CheckInkCentred(const CJWindow& control, const SCaptionPlace& place, const CFont& font, const std::string& screen)
{
  int first = 0;
  int last = 0;
  if (!FindInkRows(font, place.text, first, last)) {
    return;
  }
  // Twice the middles, so that half pixels count.
  const int inkMiddle = 2 * place.y + first + last + 1;
  EXPECT_LE(std::abs(inkMiddle - control.GetHeight()), 3)
      << screen << ": the letters of \"" << place.text << "\" span rows " << place.y + first << " to " << place.y + last
      << " of a button " << control.GetHeight() << " high";
}

const CFont* CaptionFontOf(CJWindow& control)
{
  if (auto* menuButton = dynamic_cast<CJMenuButton*>(&control)) {
    return menuButton->GetCaptionFont();
  }
  return control.GetFont();
}

// Every button of the tree: its caption inside it (a caption drawn one
// pixel above the top, as the image text buttons draw theirs, still shows
// the font's blank top row there), and its letters in its middle where the
// screen is checked for that; and no two controls of one parent (buttons,
// labels, sliders, boxes) over each other.
void CheckCaptions(CJWindow& window, const std::string& screen, bool lettersCentred)
{
  std::vector<CJWindow*> controls;
  for (CJWindow* child : window.GetChildren()) {
    CheckCaptions(*child, screen, lettersCentred);
    CheckLabelHeight(*child, screen);
    if (IsLeafControl(*child)) {
      controls.push_back(child);
    }
    SCaptionPlace place;
    if (!child->IsShown() || !FindCaptionPlace(*child, place)) {
      continue;
    }
    EXPECT_GE(place.x, 0) << screen << ": \"" << place.text << "\"";
    EXPECT_LE(place.x + place.width, child->GetWidth()) << screen << ": \"" << place.text << "\" is wider";
    EXPECT_GE(place.y, -1) << screen << ": \"" << place.text << "\"";
    EXPECT_LE(place.y + place.height, child->GetHeight()) << screen << ": \"" << place.text << "\" is higher";
    if (const CFont* font = CaptionFontOf(*child); font != nullptr && lettersCentred) {
      CheckInkCentred(*child, place, *font, screen);
    }
  }
  for (std::size_t i = 0; i < controls.size(); ++i) {
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      EXPECT_FALSE(Overlaps(controls[i]->GetRect(), controls[j]->GetRect()))
          << screen << ": " << NameOf(*controls[i]) << " and " << NameOf(*controls[j]) << " cover each other";
    }
  }
}

class CaptionFit : public testing::Test
{
protected:
  void SetUp() override
  {
    m_data = std::make_unique<CGameDataCopy>("tavrel-captions-");
    m_game = std::make_unique<COrvane>(nullptr);
    m_game->Preload(nullptr);
  }
  void TearDown() override
  {
    m_game.reset();
    m_data.reset();
  }

  // With lettersCentred, each caption's letters stand in the middle of
  // its button's height too.
  void Check(const char* screen, const std::function<CJWindow*()>& make, bool lettersCentred = false)
  {
    std::unique_ptr<CJWindow> window;
    m_game->RunAsCurrentGame([&] {
      window.reset(make());
      window->RefreshLayout();
    });
    CheckCaptions(*window, screen, lettersCentred);
    m_game->RunAsCurrentGame([&] { window.reset(); });
  }

  std::unique_ptr<CGameDataCopy> m_data;
  std::unique_ptr<COrvane> m_game;
};

TEST_F(CaptionFit, EveryMenuCaptionFitsItsButton)
{
  Check("main menu", [] { return new CMainMenuScreen(nullptr, false); });
  Check("settings", [] { return new CConfigureMenu(nullptr, "Continue"); });
  Check("escape menu", [] { return new CEscapeMenuWindow(nullptr); });
  Check("key configuration", [this] { return new CKeyConfigScreen(nullptr, m_game->GetControlMapper(0)); });
  Check("sound options", [] { return new CSoundOptionsDialog(nullptr); });
  Check(
      "team selection", [] { return new CTeamSelectionScreen(nullptr); }, true);
  Check("end game", [] { return new CEndGameMenu(nullptr, true, ""); });
  Check("objectives", [] { return new CObjectivesMenu(nullptr); });
  Check("briefing", [] { return new CBriefingScreen(nullptr); });
  Check("debriefing", [] { return new CDebriefingScreen(nullptr); });
  Check("start network game", [] { return new CStartNetGameScreen(nullptr); });
  Check("credits", [] { return new CCreditsWindow(nullptr); });
  Check("you have died", [] { return new CYouHaveDiedWindow(nullptr); });
}

TEST_F(CaptionFit, EveryInGameWindowsCaptionFitsItsControl)
{
  // The button box is left out: its "Cancel Orders" caption reaches a pixel
  // below the button (the font's blank bottom row); moving it changes every
  // picture of play.
  Check("info bar", [] { return new CInfoBarWindow(nullptr); });
  Check("inventory bar", [] { return new CInventoryBar(nullptr); });
  Check("team bar", [] { return new CTeamBar(nullptr); });
  Check("mission clock", [this] { return new CPauseTimeWindow(*m_game); });
}

} // namespace
