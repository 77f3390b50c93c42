/*
 * Shows one member of the mission team's roster: portrait, info lines, attribute bars and a
 * description that is typed out. Only the roster index is kept; ShownCharacter looks the member up
 * in the mission state for each drawing, so no pointer to a member is held between drawings.
 * ShowMember also sets the description, which Update advances. Draw paints the background image
 * first and then the four parts on top of it.
 */
#include "frontend/panels/CharacterDisplayWindow.h"

#include "core/LocalizedTextTable.h"
#include "core/ScalarProperties.h"
#include "frontend/orvane/OrvaneTeamSelectionMenu.h"
#include "frontend/widgets/LayoutField.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "missions/OrvaneFrame.h"
#include "missions/OrvaneSaveData.h"
#include "missions/TeamMemberAttribute.h"
#include "missions/TeamMemberInfo.h"
#include "missions/actions/MissionGame.h"
#include "rules/CharacterLists.h"
#include "ui/WindowResources.h"

#include <algorithm>

namespace
{
constexpr const char* kImageGroup = "Team Selection";
constexpr const char* kNoDescription = "No information available.";
constexpr int kAttributeNameIndent = 2;
constexpr int kRightJustified = 2;

SIntPair PointOr(const SIntPair* point)
{
  return point != nullptr ? *point : SIntPair{0, 0};
}

CBlitter* InterfaceBlitter()
{
  return &GetWindowResources().GetInterfaceBlitter();
}

const char* TextOrEmpty(const char* text)
{
  return text != nullptr ? text : "";
}
} // namespace

CCharacterDisplayWindow::CCharacterDisplayWindow(CJWindow* parent, COrvaneTeamSelectionMenu* layout)
    : CJImageWindow(parent, nullptr, kImageGroup, "Character Background"), m_layout(layout)
{
  if (layout != nullptr) {
    SetLayoutRefs(nullptr, &layout->GetCharacterDisplayPos());
  }
  m_attributeBar.Find(kImageGroup, "Attribute Bar");
  m_portraitBackground.Find(kImageGroup, "Portrait Background");
}

CCharacterDisplayWindow::~CCharacterDisplayWindow()
{
  m_attributeBar.Release();
  m_portraitBackground.Release();
}

void CCharacterDisplayWindow::ShowMember(int rosterIndex)
{
  m_member = rosterIndex;
  const CTeamMemberInfo* member = ShownCharacter();
  const char* description = member != nullptr ? member->GetDescriptionText() : nullptr;
  // The text is fixed here, so a later change to the member's description shows only after another
  // ShowMember. A missing member and a missing description both give the fallback sentence.
  m_description.SetTextChars(Translate(description != nullptr ? description : kNoDescription));
}

const CTeamMemberInfo* CCharacterDisplayWindow::ShownCharacter() const
{
  const COrvaneSaveData* state = FindMissionState(nullptr, nullptr);
  // Null without a mission state, which callers must allow for.
  return state != nullptr ? state->GetTeam().GetRosterMember(m_member) : nullptr;
}

void CCharacterDisplayWindow::Update(float seconds)
{
  CJImageWindow::Update(seconds);
  m_description.Advance(seconds);
}

void CCharacterDisplayWindow::Draw(CFrameInterface* target)
{
  // The base draws first, so the background appears even when there is no member to show.
  CJImageWindow::Draw(target);
  const CTeamMemberInfo* member = ShownCharacter();
  if (target == nullptr || member == nullptr) {
    return;
  }
  DrawPortrait(target, *member);
  DrawInfoLines(target, *member);
  DrawAttributes(target, *member);
  DrawDescription(target);
}

void CCharacterDisplayWindow::DrawPortrait(CFrameInterface* target, const CTeamMemberInfo& member)
{
  COrvaneFrame* portrait = member.GetPortraitFrame();
  // Without a portrait its background is left out too.
  if (portrait == nullptr) {
    return;
  }
  const SIntPair at = PointOr(LayoutField(m_layout, &COrvaneTeamSelectionMenu::GetPortraitDisplayPos));
  CFrame* background = m_portraitBackground.Get();
  if (background == nullptr) {
    target->DrawFrame(portrait, at.x, at.y, InterfaceBlitter());
    return;
  }
  target->DrawFrame(background, at.x, at.y, InterfaceBlitter());
  // Centres the portrait on its background: 80 by 90 on 100 by 120 is moved by 10 and 15. A larger
  // portrait gets a negative offset and sticks out equally on both sides.
  target->DrawFrame(portrait, at.x + (background->GetWidth() - portrait->GetWidth()) / 2,
                    at.y + (background->GetHeight() - portrait->GetHeight()) / 2, InterfaceBlitter());
}

void CCharacterDisplayWindow::DrawInfoLines(CFrameInterface* target, const CTeamMemberInfo& member)
{
  const CFont* font = GetFont();
  if (font == nullptr) {
    return;
  }
  // Must live as long as the table below, which holds a pointer to its text and not a copy.
  CRefString listName;
  member.GetListName(listName);
  const char* const lines[][2] = {
      {"Name: ", listName.GetText()},
      {"Rank: ", GetCharacterEntryName(GetCharacterRankTable(), member.GetRank())},
      {"Race: ", GetCharacterEntryName(GetCharacterRaceTable(), member.GetRace())},
      {"Gender: ", GetCharacterEntryName(GetCharacterGenderTable(), member.GetGender())},
      {"Field: ", GetCharacterEntryName(GetCharacterFieldTable(), member.GetField())},
  };
  const SIntPair at = PointOr(LayoutField(m_layout, &COrvaneTeamSelectionMenu::GetInfoDisplayPos));
  int y = at.y;
  for (const auto& line : lines) {
    // The value column follows the label as written, whatever its translation.
    const int valueX = at.x + font->GetTextWidth(line[0], -1);
    font->DrawString(target, at.x, y, Translate(line[0]));
    // A null entry name becomes an empty value, so the label still appears and the row keeps its
    // place.
    font->DrawString(target, valueX, y, Translate(TextOrEmpty(line[1])));
    y += font->GetHeight();
  }
}

void CCharacterDisplayWindow::DrawAttributes(CFrameInterface* target, const CTeamMemberInfo& member)
{
  CFrame* bar = m_attributeBar.Get();
  // The bar image also sets the height of the rows, so without it the names and numbers are left
  // out as well.
  if (bar == nullptr) {
    return;
  }
  const CFont* font = GetFont();
  const int fontHeight = font != nullptr ? font->GetHeight() : 0;
  const SIntPair at = PointOr(LayoutField(m_layout, &COrvaneTeamSelectionMenu::GetAttributeDisplayPos));
  // The bar is cut from the image, so it cannot be wider than the image. Without a layout the
  // width is 0: no bars are drawn, but names and numbers still are.
  const int width = std::min(m_layout != nullptr ? m_layout->GetAttributeDisplayWidth() : 0, bar->GetWidth());
  const int spacing = m_layout != nullptr ? m_layout->GetAttributeDisplaySpacing() : 0;
  int row = at.y + (bar->GetHeight() - fontHeight) / 2;
  for (std::uint32_t i = 0; i < member.GetAttributeCount(); ++i) {
    const CTeamMemberAttribute* attribute = member.GetAttribute(i);
    if (attribute == nullptr) {
      // A missing attribute takes up no row; the next one moves up into its place.
      continue;
    }
    const float maximum = attribute->GetMaximum();
    // With a width of 200, a value of 30 out of 40 fills 150 pixels. A maximum of 0 or less gives
    // an empty bar and avoids the division.
    const float filled = maximum > 0.0f ? static_cast<float>(width) * attribute->GetValue() / maximum : 0.0f;
    // A value above its maximum stops at the full width, and a negative one at 0: 50 out of 40
    // would give 250 and is held to 200.
    const int shown = std::clamp(static_cast<int>(filled), 0, width);
    if (shown > 0) {
      target->DrawFrameRect(bar, CRect(0, 0, shown, bar->GetHeight()), at.x, row, InterfaceBlitter());
    }
    if (font != nullptr) {
      font->DrawString(target, at.x + kAttributeNameIndent, row, Translate(TextOrEmpty(attribute->GetName())));
      // The number is the value itself, not the clamped bar, so 50 out of 40 still reads 50. A
      // fraction is cut off: 7.9 reads 7.
      font->DrawNumber(target, at.x + width, row, static_cast<int>(attribute->GetValue()), kRightJustified);
    }
    row += bar->GetHeight() + spacing;
  }
}

void CCharacterDisplayWindow::DrawDescription(CFrameInterface* target)
{
  const CFont* font = GetFont();
  // Unlike the other parts, the description has no default place or width, so it needs a layout.
  if (font == nullptr || m_layout == nullptr) {
    return;
  }
  CRefString shown;
  // Only the part typed out so far is fetched, and it is wrapped anew at each drawing.
  m_description.GetVisibleText(shown);
  const SIntPair at = m_layout->GetCharacterDescriptionPos();
  font->DrawWrapped(target, at.x, at.y, shown.GetText(), m_layout->GetCharacterDescriptionSize().x,
                    kDescriptionLineGap);
}
