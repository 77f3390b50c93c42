// The in-game interface on the project's own pictures and layout: every
// window play opens stands on its picture, inside the screen and clear of
// the others, the button box's buttons show every picture their captions
// name, the pictures the bars draw over their faces are all there, and the
// team bar shows each member's field badge.

#include "kit/frontend/KitRootScreen.h"
#include "kit/game/KitPreloadedGame.h"
#include "kit/ui/RectPrinting.h"

#include "core/ObjectProperties.h"
#include "frontend/hud/ButtonBox.h"
#include "frontend/hud/ClientTeamInfo.h"
#include "frontend/hud/HudImageButton.h"
#include "frontend/hud/HudLayout.h"
#include "frontend/hud/InventoryBar.h"
#include "frontend/hud/TeamBar.h"
#include "frontend/widgets/InterfaceGraphicsTable.h"
#include "frontend/windows/ChatInputLine.h"
#include "frontend/windows/ChatOutputList.h"
#include "frontend/windows/DialogWindow.h"
#include "game/Orvane.h"
#include "graphics/DefaultBlitter.h"
#include "graphics/Frame.h"
#include "graphics/FrameTable.h"
#include "graphics/InterfaceFrameTable.h"
#include "graphics/Rect.h"
#include "graphics/Sequence.h"
#include "missions/OrvaneSaveData.h"
#include "missions/TeamMemberInfo.h"
#include "rules/CharacterLists.h"
#include "ui/JMenuButton.h"
#include "ui/JWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
constexpr int kHudScreenWidth = 640;
constexpr int kHudScreenHeight = 480;

class HudDataTest : public CKitPreloadedGame
{
protected:
  HudDataTest() : CKitPreloadedGame("tavrel-hud-data-") {}

  void SetUp() override
  {
    // The base set-up makes the game, so it has to run before the game mode is switched on; the
    // tests then find the windows of play open.
    CKitPreloadedGame::SetUp();
    m_game->ActivateGameMode();
  }
};

// Right and bottom edges lie outside a rectangle, so windows that merely touch do not overlap: one
// ending at x 10 and one starting at x 10 are clear of each other.
bool Overlap(const CRect& a, const CRect& b)
{
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The smallest rectangle holding every pixel in which the two frames
// differ, and how many they are.
struct SPixelChange {
  CRect box;
  int count = 0;
};

// Compares both frames at the same coordinates, so each must cover the area. Changes at (8,6) and
// (5,7) give the box (5,6)-(9,8) and a count of 2. With no change the count is 0 and the box
// carries no meaning.
SPixelChange ChangedPixels(CFrame& before, CFrame& after, const CRect& area)
{
  SPixelChange change;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      if (before.GetPixelIndex(x, y) == after.GetPixelIndex(x, y)) {
        continue;
      }
      // The first changed pixel replaces the box outright, so the value it was created with never
      // widens the result. The count goes up in the condition and so covers both branches.
      change.box = change.count++ == 0 ? CRect(x, y, x + 1, y + 1)
                                       : CRect(std::min(change.box.left, x), std::min(change.box.top, y),
                                               std::max(change.box.right, x + 1), std::max(change.box.bottom, y + 1));
    }
  }
  return change;
}

std::string Describe(const CRect& rect)
{
  return "(" + std::to_string(rect.left) + "," + std::to_string(rect.top) + ")-(" + std::to_string(rect.right) + "," +
         std::to_string(rect.bottom) + ")";
}
} // namespace

TEST_F(HudDataTest, EveryWindowOfPlayStandsOnItsPictureInsideTheScreenAndClearOfTheOthers)
{
  struct SHudWindow {
    const char* name;
    const CJWindow* window;
    const char* folder;
    const char* face;
  };
  // The order matters only in that the rectangles collected below share this table's indices.
  const SHudWindow windows[] = {
      {"team bar", GetGameTeamBar(), "Team Bar", "Background"},
      {"button box", m_game->GetRoles().GetBars().GetButtonBox(), "Button Box", "Background"},
      {"inventory bar", GetGameInventoryBar(), "Inventory", "Background"},
      {"info bar", m_game->GetRoles().GetBars().GetInfoBar(), "Info Bar", "Background"},
      {"dialog window", m_game->GetRoles().GetDialogLines().GetDialogWindow(), "Dialog Window", "Background"},
      {"chat input", GetGameChatInputLine(), "Chat", "Input Background"},
      {"chat output", GetGameChatOutputList(), "Chat", "Output Background"},
  };
  std::vector<CRect> placed;
  for (const SHudWindow& entry : windows) {
    ASSERT_NE(entry.window, nullptr) << entry.name;
    // The name is checked apart from the frame, so a failure tells a picture missing from the
    // table from one that is listed but has no frame.
    ASSERT_GE(GetInterfaceFrameTable().FindName(entry.folder, entry.face), 0) << entry.name;
    const CFrame* face = GetInterfaceFrameTable().GetFrame(entry.folder, entry.face);
    ASSERT_NE(face, nullptr) << entry.name;
    EXPECT_EQ(entry.window->GetWidth(), face->GetWidth()) << entry.name;
    EXPECT_EQ(entry.window->GetHeight(), face->GetHeight()) << entry.name;
    CRect rect = entry.window->GetRect();
    if (entry.window == m_game->GetRoles().GetBars().GetInfoBar()) {
      // Closed, it shows only its lip above the screen's foot; open, it
      // stands on the foot.
      EXPECT_LT(rect.top, kHudScreenHeight);
      EXPECT_GT(rect.bottom, kHudScreenHeight);
      // From here on the bar is judged where it stands when open: a face 100 pixels high would be
      // checked from 380 to 480. The checks against the screen and the other windows therefore
      // cover its larger, open state.
      rect = CRect(rect.left, kHudScreenHeight - face->GetHeight(), rect.right, kHudScreenHeight);
    }
    EXPECT_TRUE(rect.left >= 0 && rect.top >= 0 && rect.right <= kHudScreenWidth && rect.bottom <= kHudScreenHeight)
        << entry.name << " at " << Describe(rect);
    // Each window is compared with those before it, so each pair is looked at once.
    for (std::size_t i = 0; i < placed.size(); ++i) {
      EXPECT_FALSE(Overlap(rect, placed[i])) << entry.name << " covers the " << windows[i].name;
    }
    // Exactly one rectangle is added per table row, as a failed assertion leaves the test
    // altogether. This keeps placed[i] and windows[i] talking about the same window.
    placed.push_back(rect);
  }
}

TEST_F(HudDataTest, TheButtonBoxsButtonsShowEveryPictureTheirNamesCall)
{
  CButtonBox* box = m_game->GetRoles().GetBars().GetButtonBox();
  ASSERT_NE(box, nullptr);
  const struct {
    const char* name;
    CHudImageButton* button;
  } imageButtons[] = {
      {"move state", box->GetMoveStateButton()}, {"vision", box->GetVisionButton()}, {"sound", box->GetSoundButton()}};
  for (const auto& entry : imageButtons) {
    // A button with a single image could not show a change of state, and the loop below would
    // prove little.
    ASSERT_GT(entry.button->GetImageCount(), 1) << entry.name;
    for (int image = 0; image < entry.button->GetImageCount(); ++image) {
      // The checked value chooses the image, so stepping through the values asks for each picture
      // in turn; the button is put back to 0 afterwards.
      entry.button->SetChecked(image);
      EXPECT_NE(entry.button->GetShownImage(), nullptr) << entry.name << " image " << image;
    }
    entry.button->SetChecked(0);
  }
  for (const CJMenuButton* button :
       {box->GetSelectAllButton(), box->GetObjectivesButton(), box->GetOptionsButton(), box->GetCancelOrdersButton()}) {
    // These buttons take their pictures by name, one for each state, so a missing picture shows up
    // as a null image for that state alone.
    for (int state : {CJBitmapButton::StateDefault, CJBitmapButton::StatePressed, CJBitmapButton::StateHover}) {
      EXPECT_NE(button->GetImage(state), nullptr) << button->GetPictureName() << " state " << state;
    }
  }
  EXPECT_EQ(box->GetCancelOrdersButton()->GetLabel(), "Cancel Orders");
}

TEST_F(HudDataTest, ThePicturesTheBarsDrawOverTheirFacesAreInTheProject)
{
  const char* pictures[][2] = {{"Team Bar", "Member Background"},         {"Team Bar", "Damage Background"},
                               {"Team Bar", "Hover Background"},          {"Team Bar", "Health Bar Foreground"},
                               {"Team Bar", "Health Bar Background"},     {"Inventory", "Item Frame"},
                               {"Inventory", "Selected Icon Background"}, {"Inventory", "More Indicator"},
                               {"Button Box", "MultiMove Button"}};
  for (const auto& picture : pictures) {
    ASSERT_GE(GetInterfaceFrameTable().FindName(picture[0], picture[1]), 0) << picture[0] << "/" << picture[1];
    EXPECT_NE(GetInterfaceFrameTable().GetFrame(picture[0], picture[1]), nullptr) << picture[0] << "/" << picture[1];
  }
  // The team bar's slots are as tall as a member's background, and its
  // health bar fits inside one.
  const CFrame* member = GetInterfaceFrameTable().GetFrame("Team Bar", "Member Background");
  const CFrame* health = GetInterfaceFrameTable().GetFrame("Team Bar", "Health Bar Background");
  ASSERT_NE(GetGameTeamBar(), nullptr);
  // A remainder would mean that the bar ends in the middle of a slot: with slots 60 high, 300
  // holds five of them and 310 does not fit.
  EXPECT_EQ(GetGameTeamBar()->GetHeight() % member->GetHeight(), 0);
  EXPECT_LT(health->GetHeight(), member->GetHeight());
  const int overlayIndex = GetSequenceTable().Find("Static Overlay");
  ASSERT_GE(overlayIndex, 0) << "a member who is down shows the static overlay";
  CSequence* overlay = GetSequenceTable().GetSequence(overlayIndex);
  ASSERT_NE(overlay, nullptr);
  // One frame would be a still picture; the overlay has to have several to move.
  EXPECT_GT(overlay->GetFrameCount(), 1u);
}

TEST_F(HudDataTest, TheTeamBarShowsEachMembersFieldBadgeAtItsClassOffset)
{
  // The starting roster holds one member of each field: all five on the bar.
  COrvaneSaveData& state = m_game->GetOrvaneSaveData();
  // The list of current members is reached through its property description. AppendElement returns
  // the storage of the new element, into which the loop writes the member's number as an unsigned
  // 32-bit value.
  auto* team = static_cast<CArrayProperty*>(COrvaneSaveData::GetStaticClassInfo()->FindProperty("Current Team Member"));
  const int members = state.GetTeam().GetRosterCount();
  // With as many members as fields, the loops below reach a badge for each field, provided the
  // roster repeats none.
  ASSERT_EQ(members, GetCharacterFieldTable().GetEntryCount());
  for (int member = 0; member < members; ++member) {
    *static_cast<std::uint32_t*>(team->AppendElement(PropertyTarget(&state))) = static_cast<std::uint32_t>(member);
    // The records have to exist before the bar is drawn, as they hold the icon that the bar shows
    // for each member.
    state.GetTeam().CreateClientTeamInfo(member);
  }
  // A root and screen of the test's own, with a second team bar on it, so that each drawing
  // happens exactly when the test calls Render.
  CKitRootScreen withBadges;
  auto* bar = new CTeamBar(nullptr);
  withBadges.root->AddChild(bar, CJWindow::kPlaceAsSet, nullptr, 0, 0, 0);
  withBadges.root->Render();
  CFrame shown;
  // A copy is needed because the next Render draws over the same screen. It has the same size and
  // 16-bit depth, so pixels can be compared one to one.
  shown.Create(withBadges.screen.GetWidth(), withBadges.screen.GetHeight(), 16);
  shown.Blit(&withBadges.screen, CRect(0, 0, shown.GetWidth(), shown.GetHeight()),
             CRect(0, 0, shown.GetWidth(), shown.GetHeight()), &DefaultBlitter());

  // Without its badge a slot differs from the drawing above only where the
  // badge stands: its size at the slot's anchor moved by the class offset.
  const SIntPair& barPos = *FindHudPoint("Team Pos");
  const SIntPair& anchor = *FindHudPoint("Team Icon Pos");
  const SIntPair& offset = *FindHudPoint("Team Class Offset");
  const int spacing = *FindHudInt("Team Icon Spacing");
  // Takes the badges away one at a time, from the first member on, and looks at what each removal
  // changed on the bar.
  for (int member = 0; member < members; ++member) {
    const char* field = GetCharacterFieldTable().GetName(state.GetTeam().GetRosterMember(member)->GetField());
    CClientTeamInfo* record = GetClientTeamInfo(member);
    ASSERT_NE(record, nullptr);
    ASSERT_GE(record->GetClassIcon(), 0) << field;
    // The badge's frame is looked up while the record still names it, since its size is needed
    // after the icon has been removed.
    const CFrame* badge = GetInterfaceGraphicsTable().GetFrame(record->GetClassIcon());
    ASSERT_NE(badge, nullptr) << field;
    record->SetPropertyFromText("Class Icon", "", nullptr);
    // An index of -1 stands for no icon. Without this check a badge that stayed on the bar would
    // look like a drawing fault.
    ASSERT_EQ(record->GetClassIcon(), -1);
    withBadges.root->Render();
    const int left = barPos.x + anchor.x + offset.x;
    // Slots differ only in height: member 2 lies two spacings below member 0, while the left edge
    // is the same for all.
    const int top = barPos.y + anchor.y + member * spacing + offset.y;
    const CRect place(left, top, left + badge->GetWidth(), top + badge->GetHeight());
    // Only the bar's visible rectangle is compared, so whatever else is on the screen cannot widen
    // the box.
    const SPixelChange change = ChangedPixels(shown, withBadges.screen, bar->GetClippedRect());
    // Some pixels of a badge may match what lies beneath it, so half of its area is enough here.
    // The box must still fit exactly, which needs a changed pixel on each of its four edges.
    EXPECT_GE(change.count, place.Width() * place.Height() / 2) << field;
    EXPECT_EQ(change.box, place) << field << ": " << Describe(change.box) << " instead of " << Describe(place);
    // The copy is renewed without this badge. Otherwise the next comparison would find both
    // removals, and its box would stretch over two slots.
    shown.Blit(&withBadges.screen, CRect(0, 0, shown.GetWidth(), shown.GetHeight()),
               CRect(0, 0, shown.GetWidth(), shown.GetHeight()), &DefaultBlitter());
  }
}
