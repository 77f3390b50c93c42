// Every caption of the front-end screens and the in-game menus fits its
// control on the project's data at the default resolution, and no control
// covers another.

#include "kit/game/GameDataCopy.h"

#include "frontend/BriefingScreen.h"
#include "frontend/ConfigureMenu.h"
#include "frontend/CreditsWindow.h"
#include "frontend/DebriefingScreen.h"
#include "frontend/EndGameMenu.h"
#include "frontend/EscapeMenuWindow.h"
#include "frontend/KeyConfigScreen.h"
#include "frontend/MainMenuScreen.h"
#include "frontend/ObjectivesMenu.h"
#include "frontend/SoundOptionsDialog.h"
#include "frontend/StartNetGameScreen.h"
#include "frontend/TeamSelectionScreen.h"
#include "frontend/YouHaveDiedWindow.h"
#include "game/Orvane.h"
#include "graphics/Font.h"
#include "ui/JFadeTextButton.h"
#include "ui/JMenuButton.h"
#include "ui/JStaticText.h"
#include "ui/JWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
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

// Every button of the tree: its caption inside it (a caption drawn one
// pixel above the top, as the image text buttons draw theirs, still shows
// the font's blank top row there), and no two buttons of one parent over
// each other.
void CheckCaptions(CJWindow& window, const std::string& screen)
{
  std::vector<CJWindow*> buttons;
  for (CJWindow* child : window.GetChildren()) {
    CheckCaptions(*child, screen);
    CheckLabelHeight(*child, screen);
    SCaptionPlace place;
    if (!child->IsShown() || !FindCaptionPlace(*child, place)) {
      continue;
    }
    buttons.push_back(child);
    EXPECT_GE(place.x, 0) << screen << ": \"" << place.text << "\"";
    EXPECT_LE(place.x + place.width, child->GetWidth()) << screen << ": \"" << place.text << "\" is wider";
    EXPECT_GE(place.y, -1) << screen << ": \"" << place.text << "\"";
    EXPECT_LE(place.y + place.height, child->GetHeight()) << screen << ": \"" << place.text << "\" is higher";
  }
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    for (std::size_t j = i + 1; j < buttons.size(); ++j) {
      EXPECT_FALSE(Overlaps(buttons[i]->GetRect(), buttons[j]->GetRect()))
          << screen << ": " << buttons[i]->GetText() << " and " << buttons[j]->GetText();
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

  void Check(const char* screen, const std::function<CJWindow*()>& make)
  {
    std::unique_ptr<CJWindow> window;
    m_game->RunAsCurrentGame([&] {
      window.reset(make());
      window->RefreshLayout();
    });
    CheckCaptions(*window, screen);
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
  Check("team selection", [] { return new CTeamSelectionScreen(nullptr); });
  Check("end game", [] { return new CEndGameMenu(nullptr, true, ""); });
  Check("objectives", [] { return new CObjectivesMenu(nullptr); });
  Check("briefing", [] { return new CBriefingScreen(nullptr); });
  Check("debriefing", [] { return new CDebriefingScreen(nullptr); });
  Check("start network game", [] { return new CStartNetGameScreen(nullptr); });
  Check("credits", [] { return new CCreditsWindow(nullptr); });
  Check("you have died", [] { return new CYouHaveDiedWindow(nullptr); });
}

} // namespace
