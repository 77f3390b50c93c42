/*
 * Tests a menu button from caption parsing to drawn pixels' alpha, with pictures the fixture makes
 * for itself. ListPictures writes solid frames and registers them in the global frame table, the
 * button loads them by caption, and Picture fetches the same frames so that tests can compare
 * pointers. For drawing, a logging frame notes the source and alpha of each blit before passing it
 * on. Fades advance only as the tests call Update with chosen seconds, so expected alphas can be
 * worked out by hand.
 */
#include "ui/JMenuButton.h"

#include "core/RefString.h"
#include "graphics/Blitter.h"
#include "graphics/InterfaceFrameTable.h"
#include "graphics/ProxyFrame.h"
#include "sound/SoundBank.h"
#include "ui/KeyActionLabel.h"
#include "ui/WindowResources.h"

#include "kit/graphics/CapitalFont.h"
#include "kit/graphics/ScreenDepthScope.h"
#include "kit/ui/BlockFont.h"
#include "kit/ui/UiSoundTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Every blit drawn through it, with the source and the blitter's alpha.
class CMenuButtonDrawLog : public CProxyFrame
{
public:
  explicit CMenuButtonDrawLog(CFrameInterface* frame) : CProxyFrame(frame) {}
  bool Blit(CFrameInterface* source, const CRect& sourceRect, const CRect& destRect, CBlitter* blitter) override
  {
    // The alpha is copied at the moment of the blit, since the button puts its blitters back
    // afterwards. A blit without a blitter counts as fully opaque.
    draws.push_back({source, blitter != nullptr ? blitter->GetAlpha() : 1.0f});
    return CProxyFrame::Blit(source, sourceRect, destRect, blitter);
  }
  struct SDraw {
    CFrameInterface* source;
    float alpha;
  };
  std::vector<SDraw> draws;
};

// One caption as written, the accelerator request, and the label, underline position and key
// expected from it. An underline of 255 goes with an accelerator of 0: the caption has none.
struct SMenuCaptionCase {
  const char* source;
  int request;
  const char* caption;
  int underline;
  char accelerator;
};

// With the accelerator taken from the caption, the marks are removed and the letter after them is
// reported in upper case; a mark at the end names nothing. An explicit index leaves the text alone
// and counts the mark as a character, so 2 in "K&EEP" is the first E. Index 9 lies past the end of
// "SHORT" and gives no accelerator.
const SMenuCaptionCase kMenuCaptionCases[] = {
    {"&START NEW GAME", CJMenuButton::kAcceleratorFromCaption, "START NEW GAME", 0, 'S'},
    {"NO MARK", CJMenuButton::kAcceleratorFromCaption, "NO MARK", 255, 0},
    {"A&&B", CJMenuButton::kAcceleratorFromCaption, "AB", 1, 'B'},
    {"E&xit", CJMenuButton::kAcceleratorFromCaption, "Exit", 1, 'X'},
    {"TRAILING&", CJMenuButton::kAcceleratorFromCaption, "TRAILING", 255, 0},
    {"K&EEP", 2, "K&EEP", 2, 'E'},
    {"SHORT", 9, "SHORT", 255, 0},
};

class JMenuButtonTest : public CUiSoundTest
{
protected:
  static constexpr const char* kFolder = "Menu Test";

  void SetUp() override
  {
    CUiSoundTest::SetUp();
    CWindowResources& resources = GetWindowResources();
    // This blitter is shared through a global accessor, and the alpha checks count on it starting
    // at 1.
    resources.GetInterfaceBlitter().SetAlpha(1.0f);
  }

  void TearDown() override
  {
    // The table is global too, so it is emptied to keep one test's pictures out of the next.
    GetInterfaceFrameTable().SetEntries(nullptr, 0);
    CUiSoundTest::TearDown();
  }

  // Lists "<folder>/<name> <suffix>" for each suffix, each a solid picture of its own width.
  void ListPictures(const std::string& name, const std::vector<const char*>& suffixes)
  {
    std::vector<std::string> entries;
    // Widths rise by one in suffix order: "Default", "Press", "Disable" become 40, 41 and 42
    // pixels wide, which lets a test tell which picture set the button's width.
    int width = 40;
    for (const char* suffix : suffixes) {
      const std::string entry = std::string(kFolder) + "/" + name + " " + suffix;
      CFrame picture;
      picture.Create(width++, 20, 16);
      const CColor color(200, 100, 50, 255);
      picture.FillRect(CRect(0, 0, picture.GetWidth(), 20), &color);
      ASSERT_TRUE(picture.SaveFrameFile(("Cache/" + entry + ".frm16").c_str(), kOpenMakeFolders));
      entries.push_back(entry);
    }
    // These pointers refer into the strings of entries, so they are gathered only once that vector
    // has stopped growing.
    std::vector<const char*> names;
    for (const std::string& entry : entries) {
      names.push_back(entry.c_str());
    }
    GetInterfaceFrameTable().SetEntries(names.data(), static_cast<int>(names.size()));
  }

  CFrame* Picture(const std::string& name) { return GetInterfaceFrameTable().GetFrame(kFolder, name.c_str()); }

  // Returns a button under m_root, placed at (10, 10) in the size its pictures gave it. The load
  // is checked with EXPECT because a fatal ASSERT cannot be used in a function that returns a
  // value.
  CJMenuButton* MakeStartButton()
  {
    ListPictures("START NEW GAME", {"Default", "Press", "Disable"});
    auto* button = new CJMenuButton(m_root.get(), "", nullptr, nullptr);
    EXPECT_TRUE(button->LoadImages(kFolder, "&START NEW GAME"));
    return Place(button, CRect(10, 10, 10 + button->GetWidth(), 10 + button->GetHeight()));
  }

  // Matches the depth of 16 that ListPictures gives its frames, and as a member it holds for the
  // whole test.
  CScreenDepthScope m_screen{16};
  CBlockFont m_captionFont{10};
};

TEST_F(JMenuButtonTest, CaptionsLoseTheirMarksAndNameTheirAccelerator)
{
  for (const SMenuCaptionCase& testCase : kMenuCaptionCases) {
    CJMenuButton button(nullptr, "", nullptr, nullptr);
    const CRefString source(testCase.source);
    button.SetLabelText(&source, testCase.request);
    EXPECT_EQ(button.GetLabel(), testCase.caption) << testCase.source;
    EXPECT_EQ(button.GetAcceleratorIndex(), testCase.underline) << testCase.source;
    EXPECT_EQ(button.GetAccelerator(), testCase.accelerator) << testCase.source;
  }
}

// A caption's capitals are centred in the button's height, the label's dy
// below that: its glyphs' room for accents and descenders is not centred.
TEST_F(JMenuButtonTest, TheCaptionsCapitalsAreCentredInHeight)
{
  CJMenuButton* button = MakeStartButton();
  CCapitalFont font(16, 3, 11); // capitals on rows 3..10, more room below than above
  for (const int dy : {0, 2, -1}) {
    SCOPED_TRACE(dy);
    button->SetLabel("&START NEW GAME", 0, dy, &font, CJPushButton::kJustifyCentre, 'S');
    // Taking dy off and adding the 3 empty rows above the capitals gives their top row as if dy
    // were 0. In a button 20 high, the 8 capital rows leave 12 spare, so the top should be 6 and 6
    // rows should remain below.
    const int capitalsTop = button->GetCaptionOrigin().y - dy + 3;
    const int below = button->GetHeight() - (capitalsTop + 8);
    EXPECT_GE(below - capitalsTop, 0);
    EXPECT_LE(below - capitalsTop, 1) << "an odd spare row goes below";
  }
}

TEST_F(JMenuButtonTest, PicturesAreNamedAfterTheCaption)
{
  CJMenuButton* button = MakeStartButton();
  // The caption was loaded with its mark, but the picture name is kept without it, matching the
  // listed entries.
  EXPECT_EQ(button->GetPictureName(), "START NEW GAME");
  EXPECT_EQ(button->GetDefaultImage(), Picture("START NEW GAME Default"));
  EXPECT_EQ(button->GetImage(CJBitmapButton::StatePressed), Picture("START NEW GAME Press"));
  EXPECT_EQ(button->GetImage(CJBitmapButton::StateDisabled), Picture("START NEW GAME Disable"));
  // No hover picture was listed, and the getter reports that as null instead of substituting the
  // normal one.
  EXPECT_EQ(button->GetImage(CJBitmapButton::StateHover), nullptr);
  // Grown to the widest picture (the disabled one, 42 pixels).
  EXPECT_EQ(button->GetWidth(), 42);
  EXPECT_EQ(button->GetState(), CJBitmapButton::StateDefault);
}

TEST_F(JMenuButtonTest, ALongPictureCaptionIsLookedUpInFullAndRememberedCut)
{
  const std::string longName = "A PICTURE CAPTION OF THIRTY-FIVE CH";
  ListPictures(longName, {"Default", "Press"});
  CJMenuButton button(nullptr, "", nullptr, nullptr);
  EXPECT_TRUE(button.LoadImages(kFolder, longName.c_str()));
  // The name has 35 characters and 31 are remembered. Only the full name is in the table, so the
  // default image below could not be found by the cut one.
  EXPECT_EQ(button.GetPictureName(), longName.substr(0, 31));
  EXPECT_NE(button.GetDefaultImage(), nullptr);
}

// Two buttons of one caption share their pictures: the first to go leaves
// them to the other, the last unloads them.
TEST_F(JMenuButtonTest, TwoButtonsOverOnePictureKeepItUntilBothAreGone)
{
  ListPictures("BACK", {"Default", "Press", "Hover", "Overlay"});
  // Without a parent window the buttons belong to the unique_ptrs alone, so the test decides which
  // goes first.
  auto first = std::make_unique<CJMenuButton>(nullptr, "", nullptr, nullptr);
  auto second = std::make_unique<CJMenuButton>(nullptr, "", nullptr, nullptr);
  ASSERT_TRUE(first->LoadImages(kFolder, "BACK"));
  ASSERT_TRUE(second->LoadImages(kFolder, "BACK"));
  CInterfaceFrameTable& table = GetInterfaceFrameTable();
  // Entries are numbered in the order of the suffixes, and each button counts as one holder of
  // each picture.
  for (int entry = 0; entry < 4; ++entry) {
    EXPECT_EQ(table.GetHolderCount(entry), 2) << entry;
  }
  first.reset();
  for (int entry = 0; entry < 4; ++entry) {
    EXPECT_TRUE(table.IsItemLoaded(entry)) << entry;
  }
  second->SetState(CJBitmapButton::StateHover);
  second->Update(1.0f);
  CMenuButtonDrawLog log(&m_bed.Frame());
  second->Draw(&log); // the sanitizer checks every picture drawn is alive
  EXPECT_FALSE(log.draws.empty());
  EXPECT_EQ(second->GetOverlayImage(), Picture("BACK Overlay"));
  second.reset();
  for (int entry = 0; entry < 4; ++entry) {
    EXPECT_FALSE(table.IsItemLoaded(entry)) << entry;
  }
}

TEST_F(JMenuButtonTest, SpeedFourCrossFadesInAQuarterSecondAndBrightensTheCaption)
{
  CJMenuButton* button = MakeStartButton();
  // The speed is in fades per second: at 4 a whole fade takes 0.25 seconds, and 0.125 seconds is
  // half of it.
  button->SetFadeSpeed(4.0f);
  button->SetLabel("&START NEW GAME", 0, 0, &m_captionFont, CJPushButton::kJustifyLeft, 'S');
  // One second is more than a full fade, so the press below starts from a settled button.
  button->Update(1.0f);
  CFrame* normal = Picture("START NEW GAME Default");
  CFrame* pressed = Picture("START NEW GAME Press");
  // The caption is every blit that draws neither picture.
  auto drawOnce = [&] {
    // A new log for each call keeps the blits of earlier draws out of the result.
    CMenuButtonDrawLog log(&m_bed.Frame());
    button->Draw(&log);
    return log.draws;
  };
  drawOnce();
  button->MouseDown(0, SUiPoint{20, 20});
  struct SStep {
    float seconds;
    float normalAlpha; // -1: not drawn
    float pressedAlpha;
    float captionAlpha;
  };
  // The seconds are increments, giving totals of 0, 0.125 and 0.25. The caption's alpha runs from
  // 0.66 to 1 with the highlight: halfway it is 0.66 + 0.34 * 0.5 = 0.83. When the fade is
  // complete the old picture is no longer drawn at all.
  const SStep steps[] = {{0.0f, 1.0f, 0.0f, 0.66f}, {0.125f, 0.5f, 0.5f, 0.83f}, {0.125f, -1.0f, 1.0f, 1.0f}};
  for (const SStep& step : steps) {
    button->Update(step.seconds);
    float normalAlpha = -1.0f;
    float pressedAlpha = -1.0f;
    float captionAlpha = -1.0f;
    // A value still at -1 afterwards means no such blit took place; where there are several of a
    // kind, the last one counts.
    for (const CMenuButtonDrawLog::SDraw& draw : drawOnce()) {
      if (draw.source == normal) {
        normalAlpha = draw.alpha;
      } else if (draw.source == pressed) {
        pressedAlpha = draw.alpha;
      } else {
        captionAlpha = draw.alpha;
      }
    }
    EXPECT_NEAR(normalAlpha, step.normalAlpha, 1e-4f) << "after " << step.seconds;
    EXPECT_NEAR(pressedAlpha, step.pressedAlpha, 1e-4f) << "after " << step.seconds;
    EXPECT_NEAR(captionAlpha, step.captionAlpha, 1e-4f) << "after " << step.seconds;
  }
  EXPECT_EQ(button->GetState(), CJBitmapButton::StatePressed);
  EXPECT_EQ(button->GetPreviousState(), CJBitmapButton::StateDefault);
  EXPECT_FLOAT_EQ(button->GetHighlight(), 1.0f);
  // The blitters are put back.
  EXPECT_FLOAT_EQ(GetWindowResources().GetInterfaceBlitter().GetAlpha(), 1.0f);
  // The caption is drawn through the font's own blitter, so that one has to be back at 1 as well.
  EXPECT_FLOAT_EQ(m_captionFont.GetFontBlitter()->GetAlpha(), 1.0f);
}

TEST_F(JMenuButtonTest, AChangeDuringAFadeContinuesFromTheComplement)
{
  CJMenuButton button(nullptr, "", nullptr, nullptr);
  button.SetFadeSpeed(4.0f);
  button.Update(1.0f);
  button.SetState(CJBitmapButton::StatePressed);
  // 0.05 seconds at speed 4 is 0.2 of a fade.
  button.Update(0.05f);
  EXPECT_NEAR(button.GetCrossFade(), 0.2f, 1e-5f);
  button.SetState(CJBitmapButton::StateDefault);
  // The default picture was still at 0.8 when the state turned back, so the new fade starts there
  // and nothing jumps. The highlight is not complemented: it stays at 0.2 and runs down from
  // there.
  EXPECT_NEAR(button.GetCrossFade(), 0.8f, 1e-5f);
  // The highlight turns back without overshooting.
  EXPECT_NEAR(button.GetHighlight(), 0.2f, 1e-5f);
  // Far longer than the remaining fade needs, so this also checks that the highlight stops at 0
  // and does not go negative.
  button.Update(1.0f);
  EXPECT_FLOAT_EQ(button.GetHighlight(), 0.0f);
}

TEST_F(JMenuButtonTest, WithoutAHoverPictureAHoveredButtonShowsItsNormalPictureYetBrightens)
{
  CJMenuButton* button = MakeStartButton();
  CSequence* cursor = nullptr;
  button->MouseMove(SUiPoint{20, 20}, SUiPoint{0, 0}, cursor);
  CMenuButtonDrawLog log(&m_bed.Frame());
  button->Draw(&log);
  button->Update(0.01f);
  EXPECT_EQ(button->GetState(), CJBitmapButton::StateHover);
  ASSERT_FALSE(log.draws.empty());
  // The last blit is the picture itself, as this test sets no label to be drawn over it.
  EXPECT_EQ(log.draws.back().source, Picture("START NEW GAME Default"));
  EXPECT_FLOAT_EQ(button->GetHighlight(), 1.0f);
}

TEST_F(JMenuButtonTest, ADisabledButtonShowsItsDisabledPicture)
{
  CJMenuButton* button = MakeStartButton();
  button->Enable(false);
  CMenuButtonDrawLog log(&m_bed.Frame());
  // Drawn with no Update after disabling, so the disabled picture has to appear at once.
  button->Draw(&log);
  ASSERT_FALSE(log.draws.empty());
  EXPECT_EQ(log.draws.back().source, Picture("START NEW GAME Disable"));
}

TEST_F(JMenuButtonTest, PressAndHoverSoundsPlayTheirBankEntries)
{
  CJMenuButton* button = MakeStartButton();
  const int press = GetSoundBank().Find("UI/Button Switch.wav");
  // Entry 0 (the default "Error.wav") would mean no sound.
  const int hover = GetSoundBank().Find("UI/Button Action.wav");
  const int none = 0;
  button->SetPressSound(&press);
  button->SetHoverSound(&hover);
  CSequence* cursor = nullptr;
  button->MouseMove(SUiPoint{20, 20}, SUiPoint{0, 0}, cursor);
  EXPECT_EQ(Mixed(), (SHeardSounds{1, 0, 0}));
  button->Click();
  // The hover sound heard before is not counted again: each call to Mixed reports what was played
  // since the previous one. The first count is the hover sound, the second the press sound.
  EXPECT_EQ(Mixed(), (SHeardSounds{0, 1, 0}));
  // A pointer to 0 plays nothing, as does none at all.
  button->SetPressSound(&none);
  button->Click();
  button->SetPressSound(nullptr);
  button->Click();
  EXPECT_EQ(Mixed(), (SHeardSounds{}));
}

TEST_F(JMenuButtonTest, AKeyActionNamesTheTooltipElseTheHelpText)
{
  // The label carries the action's number, so the text expected below also proves that 44 reached
  // this function.
  SetKeyActionLabelFunction(
      [](int keyAction, std::string& label) { label = "Toggle Minimap (M) #" + std::to_string(keyAction); });
  CJMenuButton* button = MakeStartButton();
  button->SetHelpText("Help");
  button->OnHover(SUiPoint{20, 20});
  EXPECT_STREQ(m_root->GetTooltipText(), "Help");
  // The help text is still set, but from here on the key action's label takes its place.
  button->SetKeyAction(44);
  button->OnHover(SUiPoint{20, 20});
  EXPECT_STREQ(m_root->GetTooltipText(), "Toggle Minimap (M) #44");
}

TEST_F(JMenuButtonTest, RefreshLayoutFollowsTheDefinitionsData)
{
  ListPictures("OK", {"Default", "Press"});
  // The button is given the addresses of place and caption, and RefreshLayout reads them again
  // without arguments. Both must therefore stay alive until it has run.
  SIntPair place{30, 40};
  CRefString caption("&OK");
  auto* button = new CJMenuButton(m_root.get(), "", &place, nullptr);
  button->LoadImages(kFolder, "OK");
  button->SetLabel(&caption, nullptr, nullptr, CJPushButton::kJustifyCentre, CJMenuButton::kAcceleratorFromCaption);
  // Moves the button away from its defined place, so the position checked at the end can only come
  // from the refresh.
  Place(button, CRect(0, 0, button->GetWidth(), button->GetHeight()));
  place = SIntPair{50, 60};
  // The visible text stays "OK" and only the mark moves, so the accelerator index going to 1 is
  // what shows that the caption was parsed again.
  caption = CRefString("O&K");
  button->RefreshLayout();
  EXPECT_EQ(button->GetX(), 50);
  EXPECT_EQ(button->GetY(), 60);
  EXPECT_EQ(button->GetLabel(), "OK");
  EXPECT_EQ(button->GetAcceleratorIndex(), 1);
}
} // namespace
