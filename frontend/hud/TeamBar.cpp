/*
 * Draws one panel for each current team member and turns the mouse on the head icons into game
 * commands. A slot is a place in the live mission state's team list; it leads to a member number
 * and from there to the client record with health, hover and damage, and a slot whose record is
 * missing is skipped. Drawing and hit tests share SlotAnchor and HeadIconCentre, which work in
 * window coordinates from named HUD points. MouseDown only remembers the button, and MouseUp sends
 * the command. Update runs the static's clock and fits the window's height to the panels; Draw
 * uses up the flag that the clock sets.
 */
#include "frontend/hud/TeamBar.h"

#include "core/KeyboardState.h"
#include "core/Random.h"
#include "core/ScalarProperties.h"
#include "frontend/hooks/InGameCommands.h"
#include "frontend/hud/ClientTeamInfo.h"
#include "frontend/hud/HudLayout.h"
#include "frontend/lists/ItemCountList.h"
#include "frontend/widgets/InterfaceGraphicsTable.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "graphics/FrameTable.h"
#include "graphics/Sequence.h"
#include "missions/OrvaneSaveData.h"
#include "missions/TeamMemberInfo.h"
#include "missions/actions/MissionGame.h"
#include "rules/CharacterLists.h"
#include "ui/WindowDrawState.h"
#include "ui/WindowResources.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr const char* kTeamBarFolder = "Team Bar";
constexpr int kLeftButton = 0;
constexpr int kRightButton = 1;

SIntPair operator+(SIntPair a, SIntPair b)
{
  return SIntPair{a.x + b.x, a.y + b.y};
}

// The name must exist in the HUD layout, because the result is dereferenced untested.
const SIntPair& HudPoint(const char* name)
{
  return *FindHudPoint(name);
}

bool IsInside(const CRect& rect, SUiPoint point)
{
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

bool IsShiftHeld()
{
  const CKeyboardState& keys = GetKeyboardState();
  return keys.IsShiftDown();
}

bool IsCtrlHeld()
{
  const CKeyboardState& keys = GetKeyboardState();
  return keys.IsCtrlDown();
}

// Null while there is no mission state; the bar then behaves as if the team were empty.
const COrvaneSaveData* LiveState()
{
  return FindMissionState(nullptr, nullptr);
}

// The newest bar; a bar replaced by another leaves it to the new one.
CTeamBar* g_gameTeamBar = nullptr;

// Takes the -1 that GetSlotMember returns for a bad slot, so the two calls can be chained without
// a test between them.
CClientTeamInfo* RecordOfMember(int member)
{
  return member >= 0 ? GetClientTeamInfo(member) : nullptr;
}
} // namespace

CTeamBar::CTeamBar(CJWindow* parent) : CJImageWindow(parent, "Team Bar", kTeamBarFolder, "Background")
{
  SetFont(FindHudFont("Orvane Small"));
  EnableDirtyRectTracking(true);
  m_memberBackground.Find(kTeamBarFolder, "Member Background");
  m_damageBackground.Find(kTeamBarFolder, "Damage Background");
  m_hoverBackground.Find(kTeamBarFolder, "Hover Background");
  m_healthBarForeground.Find(kTeamBarFolder, "Health Bar Foreground");
  m_healthBarBackground.Find(kTeamBarFolder, "Health Bar Background");
  m_staticOverlay = GetSequenceTable().Find("Static Overlay");
  // The place comes from this reference, so it has to be set before RefreshLayout reads it.
  SetLayoutRefs(nullptr, FindHudPoint("Team Pos"));
  RefreshLayout();
  g_gameTeamBar = this;
}

CTeamBar* GetGameTeamBar()
{
  return g_gameTeamBar;
}

CTeamBar::~CTeamBar()
{
  // When a new bar was made before this one is freed, the pointer already names the new bar and
  // must stay.
  if (g_gameTeamBar == this) {
    g_gameTeamBar = nullptr;
  }
  for (CInterfacePicture* picture :
       {&m_memberBackground, &m_damageBackground, &m_hoverBackground, &m_healthBarForeground, &m_healthBarBackground}) {
    // Pairs with the Find calls of the constructor; a picture added there belongs in this list
    // too.
    picture->Release();
  }
}

int CTeamBar::GetSlotCount() const
{
  const COrvaneSaveData* state = LiveState();
  return state != nullptr ? static_cast<int>(state->GetTeam().GetCurrentTeamMemberCount()) : 0;
}

// Returns -1 for a slot outside the team, also when the team has shrunk since the caller took its
// count.
int CTeamBar::GetSlotMember(int slot) const
{
  const COrvaneSaveData* state = LiveState();
  if (state == nullptr || slot < 0 || slot >= GetSlotCount()) {
    return -1;
  }
  return static_cast<int>(state->GetTeam().GetCurrentTeamMember(static_cast<std::uint32_t>(slot)));
}

void CTeamBar::SetMemberSelected(int slot, bool selected, bool playVoice)
{
  if (CClientTeamInfo* record = RecordOfMember(GetSlotMember(slot))) {
    record->SetSelected(selected, playVoice);
  }
}

// Slots run straight down: with the icon position at (10, 12) and a spacing of 60, slot 2 is
// anchored at (10, 132). Scrolling is left out and added by the drawing methods.
SIntPair CTeamBar::SlotAnchor(int slot) const
{
  const SIntPair& iconPos = HudPoint("Team Icon Pos");
  return SIntPair{iconPos.x, iconPos.y + slot * *FindHudInt("Team Icon Spacing")};
}

SIntPair CTeamBar::HeadIconCentre(int slot) const
{
  return SlotAnchor(slot) + HudPoint("Team Icon Offset");
}

// Tests the head icon's rectangle, not the whole panel. A member without a head icon cannot be
// hit, and where icons overlap the lower slot wins.
int CTeamBar::FindSlotAt(SUiPoint point) const
{
  const SUiPoint local{point.x - GetScreenX(), point.y - GetScreenY()};
  for (int slot = 0; slot < GetSlotCount(); ++slot) {
    const CClientTeamInfo* record = RecordOfMember(GetSlotMember(slot));
    const CTeamMemberInfo* member = record != nullptr ? record->GetMember() : nullptr;
    const CFrame* icon = member != nullptr ? member->GetHeadIconFrame() : nullptr;
    if (icon == nullptr) {
      continue;
    }
    const SIntPair centre = HeadIconCentre(slot);
    // An icon 40 wide and high centred on (30, 32) is hit for x from 10 to 49 and y from 12 to 51.
    const int left = centre.x - icon->GetWidth() / 2;
    const int top = centre.y - icon->GetHeight() / 2;
    if (IsInside(CRect(left, top, left + icon->GetWidth(), top + icon->GetHeight()), local)) {
      return slot;
    }
  }
  return -1;
}

// The match is exact, including case. A field that is not in the table has no font, and DrawName
// then writes no name for the member.
CFont* CTeamBar::FindNameFont(const char* fieldName)
{
  if (fieldName == nullptr) {
    return nullptr;
  }
  const struct {
    const char* field;
    const char* font;
  } fonts[] = {{"Command", "Orvane Small Red"},
               {"Security", "Orvane Small Red"},
               {"Medical", "Orvane Small"},
               {"Science", "Orvane Small"},
               {"Engineering", "Orvane Small Gold"}};
  for (const auto& entry : fonts) {
    if (std::strcmp(entry.field, fieldName) == 0) {
      return FindHudFont(entry.font);
    }
  }
  return nullptr;
}

// A negative index means the sequence was not found; members without health are then drawn without
// static.
CSequence* CTeamBar::GetStaticOverlay() const
{
  return m_staticOverlay >= 0 ? GetSequenceTable().GetSequence(m_staticOverlay) : nullptr;
}

void CTeamBar::Update(float seconds)
{
  if (const CSequence* overlay = GetStaticOverlay()) {
    // The clock counts in frames: at 10 frames a second, 0.25 seconds add 2.5, which sets the flag
    // and leaves 0.5. The whole frames are dropped, since the next picture is random anyway. The
    // flag stays up until a Draw, so several updates between two draws make one change.
    m_staticClock += overlay->GetFramesPerSecond() * seconds;
    if (m_staticClock >= 1.0f) {
      m_advanceStatic = true;
      m_staticClock -= std::floor(m_staticClock);
    }
  }
  CJImageWindow::Update(seconds);
  // Done at each update because members can join or leave at any time.
  FitHeightToDrawnPart();
}

void CTeamBar::FitHeightToDrawnPart()
{
  // The window is only as tall as the team's panels, so that everything
  // (the explorer's walk, hover, the press) sees the map below them.
  const CFrame* background = GetImage();
  const int drawn = GetDrawnHeight();
  // With no team the old height is kept. The bar still takes no presses then, because
  // IsOverDrawnPart measures against a drawn height of 0.
  if (background == nullptr || drawn <= 0) {
    return;
  }
  const int height = std::min(drawn, background->GetHeight());
  if (height != GetHeight()) {
    SetHeight(height);
  }
}

void CTeamBar::DrawFace(CFrameInterface* target)
{
  CFrame* background = GetImage();
  const CFrame* member = m_memberBackground.Get();
  if (background == nullptr || member == nullptr) {
    return;
  }
  // Shows just the top part of the background, as much as the panels cover: 3 slots of 60 show 180
  // rows, and a larger team is limited by the picture's own height.
  const int height = std::min(GetSlotCount() * member->GetHeight(), background->GetHeight());
  if (height > 0) {
    target->DrawFrameRect(background, CRect(0, 0, background->GetWidth(), height), GetScrollX(), GetScrollY(),
                          &GetWindowResources().GetInterfaceBlitter());
  }
}

void CTeamBar::Draw(CFrameInterface* target)
{
  CJImageWindow::Draw(target);
  if (target == nullptr) {
    return;
  }
  const int slots = GetSlotCount();
  // Comes before the passes below, so that the panels lie under the bars, icons and names.
  DrawMemberBackgrounds(target, slots);
  // Each pass covers every slot before the next begins, so a member's
  // highlight lies over its neighbours' icons as well as its own.
  const auto eachRecord = [&](auto pass) {
    for (int slot = 0; slot < slots; ++slot) {
      if (CClientTeamInfo* record = RecordOfMember(GetSlotMember(slot))) {
        pass(slot, *record);
      }
    }
  };
  eachRecord([&](int slot, CClientTeamInfo& record) { DrawHealthBar(target, slot, record); });
  eachRecord([&](int slot, CClientTeamInfo& record) { DrawIcons(target, slot, record); });
  eachRecord([&](int slot, CClientTeamInfo& record) {
    if (const CTeamMemberInfo* member = record.GetMember()) {
      DrawName(target, slot, *member);
    }
  });
  eachRecord([&](int slot, CClientTeamInfo& record) { DrawStatic(target, slot, record); });
  eachRecord([&](int slot, CClientTeamInfo& record) { DrawHighlights(target, slot, record); });
  // Cleared after the static pass has covered every slot, so all members without health change
  // their picture in the same draw.
  m_advanceStatic = false;
}

// Appends the values that the drawing methods depend on, so that two states can be compared.
// Something new read while drawing has to be appended here as well, or a change in it would go
// unnoticed.
bool CTeamBar::WriteDrawState(CWindowDrawState& state)
{
  for (const CInterfacePicture* picture :
       {&m_memberBackground, &m_damageBackground, &m_hoverBackground, &m_healthBarForeground, &m_healthBarBackground}) {
    state.AppendValue(picture->Get());
  }
  state.AppendValue(GetImage());
  state.AppendBlitter(GetWindowResources().GetInterfaceBlitter());
  for (const char* point : {"Team Icon Pos", "Team Icon Offset", "Team Health Offset", "Team Class Offset",
                            "Team Field Offset", "Team Hover Pos"}) {
    state.AppendValue(HudPoint(point));
  }
  state.AppendValue(*FindHudInt("Team Icon Spacing"));
  const int slots = GetSlotCount();
  state.AppendValue(slots);
  CFrameTable& icons = GetInterfaceGraphicsTable();
  for (int slot = 0; slot < slots; ++slot) {
    CClientTeamInfo* record = RecordOfMember(GetSlotMember(slot));
    // A null record is appended too, so a record that appears or goes makes the state differ.
    state.AppendValue(record);
    if (record == nullptr) {
      continue;
    }
    if (record->GetPercentHps() <= 0.0f && GetStaticOverlay() != nullptr) {
      // The static changes by chance inside Draw, which no listed value shows, so a team with a
      // member at zero health gives no comparable state.
      return false;
    }
    const CTeamMemberInfo* member = record->GetMember();
    state.AppendValue(member);
    if (member != nullptr) {
      // The member's own values are listed because they can change while the pointer stays the
      // same.
      state.AppendValue(member->GetHeadIconFrame());
      state.AppendValue(member->GetField());
      state.AppendText(member->GetFirstName());
      state.AppendText(member->GetLastName());
    }
    const int classIcon = record->GetClassIcon();
    state.AppendValue(classIcon);
    // The frame is listed beside its index, as the table may hold another picture under the same
    // number.
    state.AppendValue(classIcon >= 0 && classIcon < icons.GetEntryCount() ? icons.GetFrame(classIcon) : nullptr);
    state.AppendValue(record->GetPercentHps());
    state.AppendBlitter(record->GetIconBlitter());
    state.AppendValue(record->GetCurHovering());
    state.AppendValue(record->GetDisplayDamage());
  }
  return true;
}

void CTeamBar::DrawMemberBackgrounds(CFrameInterface* target, int slots)
{
  CFrame* background = m_memberBackground.Get();
  if (background == nullptr) {
    return;
  }
  const int spacing = *FindHudInt("Team Icon Spacing");
  for (int slot = 0; slot < slots; ++slot) {
    // Panels start at the window's top and not at the icon position, but use the same spacing, so
    // they stay level with their icons.
    target->DrawFrame(background, GetScrollX(), GetScrollY() + slot * spacing,
                      &GetWindowResources().GetInterfaceBlitter());
  }
}

void CTeamBar::DrawHealthBar(CFrameInterface* target, int slot, const CClientTeamInfo& record)
{
  const SIntPair topLeft = SlotAnchor(slot) + HudPoint("Team Health Offset");
  const int x = GetScrollX() + topLeft.x;
  const int y = GetScrollY() + topLeft.y;
  CBlitter* blitter = &GetWindowResources().GetInterfaceBlitter();
  CFrame* background = m_healthBarBackground.Get();
  CFrame* foreground = m_healthBarForeground.Get();
  if (background != nullptr) {
    target->DrawFrame(background, x, y, blitter);
  }
  if (foreground == nullptr || background == nullptr) {
    return;
  }
  // The fill grows from the bottom, measured on the background's height.
  const float fill = record.GetPercentHps() * static_cast<float>(background->GetHeight());
  // Health is a fraction: 0.5 on a background 40 high fills 20 rows. The inner clamp and the NaN
  // test come before the cast, because converting a NaN or a float too large for an int is
  // undefined in C++. The outer clamp keeps the fill between nothing and the whole foreground.
  const int filled = std::clamp(static_cast<int>(std::isnan(fill) ? 0.0f : std::clamp(fill, -1.0e6f, 1.0e6f)), 0,
                                foreground->GetHeight());
  const int bottom = y + foreground->GetHeight();
  if (filled > 0) {
    // The picture is drawn at its full place and cut by the rectangle, so a falling value uncovers
    // the background from the top and the fill does not slide.
    target->DrawFrameClipped(foreground, x, y, CRect(x, bottom - filled, x + foreground->GetWidth(), bottom), blitter);
  }
}

void CTeamBar::DrawIcons(CFrameInterface* target, int slot, CClientTeamInfo& record)
{
  const CTeamMemberInfo* member = record.GetMember();
  if (CFrame* head = member != nullptr ? member->GetHeadIconFrame() : nullptr) {
    const SIntPair centre = HeadIconCentre(slot);
    // Half the size and the frame's own offset are taken off the centre: centre 30, width 40 and
    // offset 3 give x = 7. The head uses the record's blitter, so it can look different for each
    // member, while the class icon uses the shared one.
    target->DrawFrame(head, GetScrollX() + centre.x - head->GetWidth() / 2 - head->GetOffsetX(),
                      GetScrollY() + centre.y - head->GetHeight() / 2 - head->GetOffsetY(), &record.GetIconBlitter());
  }
  CFrameTable& icons = GetInterfaceGraphicsTable();
  const int classIcon = record.GetClassIcon();
  // An index outside the table stands for no class icon, and nothing is drawn for it.
  if (classIcon >= 0 && classIcon < icons.GetEntryCount()) {
    if (CFrame* icon = icons.GetFrame(classIcon)) {
      const SIntPair topLeft = SlotAnchor(slot) + HudPoint("Team Class Offset");
      target->DrawFrame(icon, GetScrollX() + topLeft.x, GetScrollY() + topLeft.y,
                        &GetWindowResources().GetInterfaceBlitter());
    }
  }
}

void CTeamBar::DrawName(CFrameInterface* target, int slot, const CTeamMemberInfo& member)
{
  CFont* font = FindNameFont(GetCharacterFieldTable().GetName(member.GetField()));
  if (font == nullptr) {
    return;
  }
  const std::string name = std::string(member.GetFirstName()) + " " + member.GetLastName();
  const SIntPair origin = SlotAnchor(slot) + HudPoint("Team Field Offset");
  font->DrawString(target, GetScrollX() + origin.x, GetScrollY() + origin.y, name.c_str());
}

void CTeamBar::DrawStatic(CFrameInterface* target, int slot, CClientTeamInfo& record)
{
  CSequence* overlay = GetStaticOverlay();
  // Static covers just members with no health left. The test for an empty sequence also keeps a
  // range of 0 from the random call below.
  if (record.GetPercentHps() > 0.0f || overlay == nullptr || overlay->GetFrameCount() == 0) {
    return;
  }
  if (m_advanceStatic) {
    // The picture number is kept in the record, so it holds still between clock ticks and members
    // differ from each other.
    record.SetStaticFrame(static_cast<int>(GetSharedRandom().RandomInt(overlay->GetFrameCount())));
  }
  const int frameIndex = record.GetStaticFrame();
  CFrame* frame = frameIndex >= 0 ? overlay->GetFrame(static_cast<std::uint32_t>(frameIndex)) : nullptr;
  if (frame == nullptr) {
    return;
  }
  const SIntPair centre = HeadIconCentre(slot);
  target->DrawFrame(frame, GetScrollX() + centre.x - frame->GetWidth() / 2 - frame->GetOffsetX(),
                    GetScrollY() + centre.y - frame->GetHeight() / 2 - frame->GetOffsetY(), overlay->GetBlitter());
}

void CTeamBar::DrawHighlights(CFrameInterface* target, int slot, const CClientTeamInfo& record)
{
  const SIntPair centre = SlotAnchor(slot) + HudPoint("Team Hover Pos");
  const int cx = GetScrollX() + centre.x;
  const int cy = GetScrollY() + centre.y;
  if (record.GetCurHovering() > 0.0f) {
    CBlitter& blitter = GetWindowResources().GetInterfaceBlitter();
    // The interface blitter is shared with the other drawing code, so its alpha must be put back;
    // otherwise whatever is drawn after this would fade with the hover.
    const float previous = blitter.GetAlpha();
    blitter.SetAlpha(record.GetCurHovering());
    DrawFrameCentred(target, m_hoverBackground.Get(), cx, cy);
    blitter.SetAlpha(previous);
  }
  // Drawn after the hover picture at the same centre, so damage lies on top when both show.
  if (record.GetDisplayDamage()) {
    DrawFrameCentred(target, m_damageBackground.Get(), cx, cy);
  }
}

// While a command process is active the bar swallows its clicks: MouseUp and RouteMouseDown return
// true without sending anything.
bool CTeamBar::IsWaitingForTarget()
{
  const CInGameCommands* commands = GetInGameCommands();
  return commands != nullptr && commands->HasActiveProcess();
}

int CTeamBar::GetDrawnHeight() const
{
  const CFrame* background = GetImage();
  const CFrame* member = m_memberBackground.Get();
  const int slots = GetSlotCount();
  if (background == nullptr || member == nullptr || slots <= 0) {
    return 0;
  }
  const int face = std::min(slots * member->GetHeight(), background->GetHeight());
  const int panels = (slots - 1) * *FindHudInt("Team Icon Spacing") + member->GetHeight();
  // Spacing and panel height can differ, so the lower edge is the greater of the two. With 4
  // slots, panels of 60, a spacing of 64 and a background 300 high, the face is 240 and the panels
  // reach 3 * 64 + 60 = 252.
  return std::max(face, panels);
}

// The height is tested apart from the rectangle because the window keeps its old height when the
// team becomes empty, and is refitted only in Update.
bool CTeamBar::IsOverDrawnPart(SUiPoint point) const
{
  return IsInside(GetClippedRect(), point) && point.y - GetScreenY() < GetDrawnHeight();
}

bool CTeamBar::MouseDown(int button, SUiPoint point)
{
  // Below the team's panels the bar shows nothing: the map there takes the
  // press (a member standing there is selected as anywhere else).
  if (!IsOverDrawnPart(point)) {
    return false;
  }
  if (IsInside(GetClippedRect(), point)) {
    // Each button has its own flag, and pressing one leaves the other's standing.
    m_leftPressed = m_leftPressed || button == kLeftButton;
    m_rightPressed = m_rightPressed || button == kRightButton;
  }
  return CJImageWindow::MouseDown(button, point);
}

bool CTeamBar::MouseUp(int button, SUiPoint point)
{
  // A release counts only if the same button went down on the bar. The flag is cleared before any
  // of the returns below, so one press leads to one command at most.
  const bool left = button == kLeftButton && m_leftPressed;
  const bool right = button == kRightButton && m_rightPressed;
  if (!left && !right) {
    return CJImageWindow::MouseUp(button, point);
  }
  (left ? m_leftPressed : m_rightPressed) = false;
  if (IsWaitingForTarget()) {
    return true;
  }
  // The slot is taken where the button is released, not where it was pressed, and the Shift and
  // Ctrl keys are read at that moment too.
  const int slot = FindSlotAt(point);
  CInGameCommands* commands = GetInGameCommands();
  if (slot < 0 || commands == nullptr) {
    return CJImageWindow::MouseUp(button, point);
  }
  if (left) {
    commands->SendTeamBarClick(slot, true, IsShiftHeld(), IsCtrlHeld(), true);
  } else {
    commands->SendUseItemOnMember(slot, false);
  }
  return true;
}

// Acts on the press itself: the left button selects and also jumps the view to the member, and the
// right one uses the item with true where MouseUp passes false. Clearing the button's flag keeps
// the release that follows from sending a second command.
bool CTeamBar::RouteMouseDown(int button, SUiPoint point, bool& captured)
{
  if (!IsOverDrawnPart(point)) {
    return false;
  }
  if (button != kLeftButton && button != kRightButton) {
    return CJImageWindow::RouteMouseDown(button, point, captured);
  }
  (button == kLeftButton ? m_leftPressed : m_rightPressed) = false;
  if (IsWaitingForTarget()) {
    return true;
  }
  const int slot = FindSlotAt(point);
  CInGameCommands* commands = GetInGameCommands();
  if (slot < 0 || commands == nullptr) {
    return CJImageWindow::RouteMouseDown(button, point, captured);
  }
  if (button == kLeftButton) {
    commands->SendTeamBarClick(slot, true, IsShiftHeld(), IsCtrlHeld(), true);
    commands->SendViewJumpToMember(slot);
  } else {
    commands->SendUseItemOnMember(slot, true);
  }
  return true;
}

bool CTeamBar::MouseMove(SUiPoint point, SUiPoint movement, CSequence*& cursor)
{
  const int slot = IsInside(GetClippedRect(), point) ? FindSlotAt(point) : -1;
  if (CInGameCommands* commands = GetInGameCommands()) {
    // Sent on each move, with -1 when no icon is under the mouse, so the game also learns that the
    // hover has ended.
    commands->SendTeamBarHover(slot);
  }
  if (slot >= 0) {
    return true;
  }
  // Returning false below the panels leaves the move to the map, as MouseDown does with a press.
  if (!IsOverDrawnPart(point)) {
    return false;
  }
  return CJImageWindow::MouseMove(point, movement, cursor);
}

CSequence* CTeamBar::GetCursor(SUiPoint point) const
{
  const CInGameCommands* commands = GetInGameCommands();
  CSequence* cursor = commands != nullptr ? commands->GetPlayfieldCursor() : nullptr;
  // The playfield's cursor, when there is one, takes precedence over the window's own, so it stays
  // the same as the mouse crosses from the map onto the bar.
  return cursor != nullptr ? cursor : CJImageWindow::GetCursor(point);
}
