/*
 * Draws the chosen team standing in the room and turns mouse input on it into focus and removal
 * requests to the screen. m_team ties this together: an entry's position picks its pad and
 * animation speed, and the roster index stored there leads through the screen's live state to the
 * head and body sequences. Drawing and hit testing both use MemberPoint and MemberFrameIndex, so
 * the mouse is tested against the frames being shown. Update advances the one clock behind the
 * room, marker and member loops, while the beam runs on the screen's timer.
 */
#include "frontend/panels/TeamDisplayWindow.h"

#include "frontend/orvane/OrvaneTeamSelectionMenu.h"
#include "frontend/panels/TeamAnimation.h"
#include "frontend/screens/TeamSelectionScreen.h"
#include "graphics/Blitter.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "graphics/Model.h"
#include "graphics/RotationSequence.h"
#include "graphics/Sequence.h"
#include "missions/OrvaneFrame.h"
#include "missions/OrvaneSaveData.h"
#include "missions/QuellorBackground.h"
#include "missions/TeamMemberInfo.h"
#include "ui/Nernie.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
constexpr int kTeamDisplayLeftButton = 0;
constexpr float kPadMarkerAlpha = 0.5f;

SIntPair OffsetPoint(SIntPair point, SIntPair offset)
{
  return SIntPair{point.x + offset.x, point.y + offset.y};
}

// A sequence of the program's table by name; null when it has none or it
// holds no frame.
CSequence* FindTableSequence(const char* name)
{
  CSequenceTable& table = GetSequenceTable();
  const int index = name != nullptr ? table.Find(name) : -1;
  CSequence* sequence = index >= 0 ? table.GetSequence(index) : nullptr;
  return sequence != nullptr && sequence->GetFrameCount() > 0 ? sequence : nullptr;
}

CFrame* CurrentFrame(CSequence* sequence, float seconds)
{
  if (sequence == nullptr) {
    return nullptr;
  }
  const int index =
      LoopingFrameIndex(sequence->GetFramesPerSecond(), seconds, static_cast<int>(sequence->GetFrameCount()));
  return index >= 0 ? sequence->GetFrame(static_cast<std::uint32_t>(index)) : nullptr;
}

// The frame drawn at the point, its blitter's alpha set for the draw only.
void DrawWithAlpha(CFrameInterface* target, CFrame* frame, SIntPair at, CBlitter* blitter, float alpha)
{
  if (frame == nullptr) {
    return;
  }
  const float saved = blitter != nullptr ? blitter->GetAlpha() : 1.0f;
  if (blitter != nullptr) {
    blitter->SetAlpha(alpha);
  }
  target->DrawFrame(frame, at.x, at.y, blitter);
  if (blitter != nullptr) {
    blitter->SetAlpha(saved);
  }
}

bool HitsFrame(CFrame* frame, SUiPoint offset)
{
  return frame != nullptr && frame->IsPixelSet(offset.x, offset.y);
}
} // namespace

CTeamDisplayWindow::CTeamDisplayWindow(CTeamSelectionScreen& screen) : CJPanelWindow(&screen), m_screen(screen)
{
  if (COrvaneTeamSelectionMenu* layout = screen.GetLayout()) {
    SetLayoutRefs(&layout->GetTeamDisplaySize(), &layout->GetTeamDisplayPos());
  }
  CModelTable& models = GetModelTable();
  const int markerModel = models.Find("Interface/Selection");
  const CModel* model = markerModel >= 0 ? models.GetModel(markerModel) : nullptr;
  const int idle = model != nullptr ? model->FindSequence("Idle") : -1;
  // Stays null when the model or its "Idle" sequence is missing; MarkerFrame then returns null and
  // the markers are simply left out.
  m_marker = idle >= 0 ? model->GetSequence(static_cast<std::uint32_t>(idle)) : nullptr;
  if (const CQuellorBackground* room = screen.GetQuellorRoom()) {
    GetSequenceTable().GetSequence(room->GetBackgroundSequence());
  }
}

// An entry is a position in m_team, the value stored there a roster index. With a team of {7, 3},
// roster index 3 gives entry 1 and roster index 5 gives -1.
int CTeamDisplayWindow::FindEntry(int rosterIndex) const
{
  const auto found = std::find(m_team.begin(), m_team.end(), rosterIndex);
  return found != m_team.end() ? static_cast<int>(found - m_team.begin()) : -1;
}

CTeamDisplayWindow::SMemberSequences CTeamDisplayWindow::FindMemberSequences(int rosterIndex)
{
  // Results are kept by roster index, empty ones included, and the cache is not cleared, so a
  // roster index has to mean the same member for as long as this window lives.
  const auto cached = m_memberSequences.find(rosterIndex);
  if (cached != m_memberSequences.end()) {
    return cached->second;
  }
  SMemberSequences sequences;
  const COrvaneSaveData* state = m_screen.GetLiveState();
  const CTeamMemberInfo* member = state != nullptr ? state->GetTeam().GetRosterMember(rosterIndex) : nullptr;
  const COrvaneFrame* portrait = member != nullptr ? member->GetPortraitFrame() : nullptr;
  // The head's model number only tells whether there is a head: its sequence is found by the
  // member's full name. The body's sequence is found by the name of its model instead.
  if (portrait != nullptr && portrait->GetHeadModel() != 0) {
    CRefString name;
    member->GetFullName(name);
    sequences.head = FindTableSequence(("Characters/" + std::string(name.GetText())).c_str());
  }
  if (portrait != nullptr && portrait->GetBodyModel() != 0) {
    sequences.body = FindTableSequence(GetModelTable().GetName(portrait->GetBodyModel()));
  }
  m_memberSequences[rosterIndex] = sequences;
  return sequences;
}

// The entry must be a valid position in m_team, as it is not checked here. The head's sequence
// sets the timing and the body's only stands in without one; the single index returned is used for
// both, which keeps head and body in step.
int CTeamDisplayWindow::MemberFrameIndex(int entry)
{
  const SMemberSequences sequences = FindMemberSequences(m_team[static_cast<std::size_t>(entry)]);
  const CSequence* timing = sequences.head != nullptr ? sequences.head : sequences.body;
  if (timing == nullptr) {
    return -1;
  }
  // Entry 1 of 4 with a sequence at 10 frames a second runs at 2 x 1 / 4 + 10 - 0.1 = 10.4. After
  // 2 seconds that is 20.8, rounded to 21, and in a sequence of 8 frames it shows frame 5.
  const float rate = TeamMemberFrameRate(timing->GetFramesPerSecond(), entry, static_cast<int>(m_team.size()));
  return LoopingFrameIndex(rate, m_animationTime, static_cast<int>(timing->GetFrameCount()));
}

bool CTeamDisplayWindow::MemberPoint(int entry, SUiPoint& point) const
{
  // A member without a pad has no place in the room: it is neither drawn
  // nor hit.
  const CQuellorBackground* room = m_screen.GetQuellorRoom();
  if (room == nullptr || entry < 0 || static_cast<std::uint32_t>(entry) >= room->GetPlaceCount()) {
    return false;
  }
  COrvaneTeamSelectionMenu* layout = m_screen.GetLayout();
  const SIntPair offset = layout != nullptr ? layout->GetTeamSelectionMemberOffsetPos() : SIntPair{0, 0};
  const SIntPair at = OffsetPoint(room->GetPlace(static_cast<std::uint32_t>(entry)), offset);
  point = SUiPoint{at.x, at.y};
  return true;
}

// Entries are tried from 0 upwards, the reverse of the order Draw paints them in, so where members
// overlap the one on top wins. The test goes by the pixels of the current frame, so the answer can
// change as the animation runs under a resting mouse.
int CTeamDisplayWindow::HitTest(SUiPoint point)
{
  for (int entry = 0; entry < static_cast<int>(m_team.size()); ++entry) {
    SUiPoint at;
    const int frame = MemberFrameIndex(entry);
    if (frame < 0 || !MemberPoint(entry, at)) {
      continue;
    }
    const SMemberSequences sequences = FindMemberSequences(m_team[static_cast<std::size_t>(entry)]);
    // The point relative to where the frame is drawn: a mouse at (130, 90) over a member at (120,
    // 60) tests the frame's pixel (10, 30).
    const SUiPoint offset{point.x - at.x, point.y - at.y};
    const auto index = static_cast<std::uint32_t>(frame);
    if ((sequences.head != nullptr && HitsFrame(sequences.head->GetFrame(index), offset)) ||
        (sequences.body != nullptr && HitsFrame(sequences.body->GetFrame(index), offset))) {
      return entry;
    }
  }
  return -1;
}

// Drops the selection along with the focus. GainListFocus does not bring it back; that takes a
// call to SetSelectedEntry.
void CTeamDisplayWindow::LoseListFocus()
{
  m_listFocus = false;
  m_selectedEntry = -1;
}

void CTeamDisplayWindow::GainListFocus()
{
  m_listFocus = true;
}

void CTeamDisplayWindow::Update(float seconds)
{
  CJPanelWindow::Update(seconds);
  m_animationTime += seconds;
}

// Takes screen coordinates, as the mouse methods receive them, while HitTest wants window
// coordinates; EntryUnder converts between the two. The right and bottom edges lie outside.
bool CTeamDisplayWindow::IsInside(SUiPoint screenPoint) const
{
  const CRect& area = GetClippedRect();
  return screenPoint.x >= area.left && screenPoint.x < area.right && screenPoint.y >= area.top &&
         screenPoint.y < area.bottom;
}

int CTeamDisplayWindow::EntryUnder(SUiPoint screenPoint)
{
  return HitTest(SUiPoint{screenPoint.x - GetScreenX(), screenPoint.y - GetScreenY()});
}

bool CTeamDisplayWindow::MouseDown(int button, SUiPoint point)
{
  if (button != kTeamDisplayLeftButton || !IsInside(point)) {
    return false;
  }
  m_pressed = true;
  return true;
}

bool CTeamDisplayWindow::MouseUp(int button, SUiPoint point)
{
  if (button != kTeamDisplayLeftButton) {
    return false;
  }
  if (!IsInside(point)) {
    m_pressed = false;
    return false;
  }
  m_pressed = false;
  const int entry = EntryUnder(point);
  if (entry != -1) {
    m_screen.FocusMember(m_team[static_cast<std::size_t>(entry)], this);
  }
  return true;
}

// Focuses the member under the mouse and, on the host, asks for its removal too. ClickRemoveMember
// is not told which member is meant, so the focus has to be set first. A press on an empty spot of
// the room is still taken.
bool CTeamDisplayWindow::RouteMouseDown(int button, SUiPoint point, bool&)
{
  if (button != kTeamDisplayLeftButton || !IsInside(point)) {
    return false;
  }
  const int entry = EntryUnder(point);
  if (entry != -1) {
    m_screen.FocusMember(m_team[static_cast<std::size_t>(entry)], this);
    if (m_screen.IsHost()) {
      m_screen.ClickRemoveMember();
    }
  }
  return true;
}

bool CTeamDisplayWindow::MouseMove(SUiPoint point, SUiPoint, CSequence*&)
{
  if (!IsInside(point)) {
    return false;
  }
  const int entry = EntryUnder(point);
  const COrvaneSaveData* state = m_screen.GetLiveState();
  const CTeamMemberInfo* member = entry != -1 && state != nullptr
                                      ? state->GetTeam().GetRosterMember(m_team[static_cast<std::size_t>(entry)])
                                      : nullptr;
  // DrawName prefers the hovered name to the selected member's. Emptying it when the mouse is over
  // no member lets the selected name show again.
  if (member != nullptr) {
    member->GetListName(m_hoverName);
  } else {
    m_hoverName = "";
  }
  return entry != -1;
}

CFrame* CTeamDisplayWindow::MarkerFrame() const
{
  return CurrentFrame(m_marker, m_animationTime);
}

void CTeamDisplayWindow::Draw(CFrameInterface* target)
{
  CJPanelWindow::Draw(target);
  if (target == nullptr) {
    return;
  }
  DrawName(target);
  CQuellorBackground* room = m_screen.GetQuellorRoom();
  COrvaneTeamSelectionMenu* layout = m_screen.GetLayout();
  if (room != nullptr) {
    const SIntPair at = layout != nullptr ? layout->GetTeamQuellorPos() : SIntPair{0, 0};
    CSequence* background = GetSequenceTable().GetSequence(room->GetBackgroundSequence());
    if (CFrame* frame = CurrentFrame(background, m_animationTime)) {
      target->DrawFrame(frame, at.x, at.y, background->GetBlitter());
    }
  }
  // Compares by the order of the screen's states: from StateAfterBeam on, markers and members are
  // both left out, while the room and its decorations are still drawn.
  if (m_screen.GetState() < CTeamSelectionScreen::StateAfterBeam) {
    DrawPadMarkers(target);
    // Painted from the last entry to the first, so that entry 0 ends up on top. HitTest relies on
    // this order.
    for (int entry = static_cast<int>(m_team.size()) - 1; entry >= 0; --entry) {
      DrawMember(target, entry);
    }
  }
  for (std::uint32_t i = 0; room != nullptr && i < room->GetNernieCount(); ++i) {
    if (CNernie* decoration = room->GetNernie(i)) {
      decoration->Draw(target);
    }
  }
}

void CTeamDisplayWindow::DrawName(CFrameInterface* target)
{
  CRefString name = m_hoverName;
  const COrvaneSaveData* state = m_screen.GetLiveState();
  // The range is checked on each draw because GetTeam lets callers shorten the team without
  // touching m_selectedEntry.
  if (name.IsEmpty() && m_listFocus && m_selectedEntry >= 0 && m_selectedEntry < static_cast<int>(m_team.size()) &&
      state != nullptr) {
    if (const CTeamMemberInfo* member =
            state->GetTeam().GetRosterMember(m_team[static_cast<std::size_t>(m_selectedEntry)])) {
      member->GetListName(name);
    }
  }
  const CFont* font = GetFont();
  COrvaneTeamSelectionMenu* layout = m_screen.GetLayout();
  if (font == nullptr || name.IsEmpty()) {
    return;
  }
  const SIntPair at = layout != nullptr ? layout->GetTeamSelectionTitlePos() : SIntPair{0, 0};
  // The layout's point is the middle of the name: at x 200 a name 60 pixels wide starts at 170.
  font->DrawString(target, at.x - font->GetTextWidth(name.GetText(), -1) / 2, at.y, name.GetText());
}

void CTeamDisplayWindow::DrawPadMarkers(CFrameInterface* target)
{
  const CQuellorBackground* room = m_screen.GetQuellorRoom();
  COrvaneTeamSelectionMenu* layout = m_screen.GetLayout();
  CFrame* marker = MarkerFrame();
  if (room == nullptr || marker == nullptr) {
    return;
  }
  // The sum of both offsets puts these markers where DrawMember puts the selected one, since
  // MemberPoint already contains the first offset.
  const SIntPair offset = layout != nullptr ? OffsetPoint(layout->GetTeamSelectionMemberOffsetPos(),
                                                          layout->GetTeamSelectionMemberSelectOffsetPos())
                                            : SIntPair{0, 0};
  // Only pads that the team could fill are marked: a room with 6 places and a limit of 4 members
  // marks pads 0 to 3, whether or not someone stands there.
  const int pads = std::min(static_cast<int>(room->GetPlaceCount()), m_screen.GetMaxMembers());
  for (int pad = 0; pad < pads; ++pad) {
    // The selected entry's marker is left to DrawMember, which draws it without the faint alpha;
    // drawing it here as well would lay two markers over each other.
    if (pad != m_selectedEntry) {
      DrawWithAlpha(target, marker, OffsetPoint(room->GetPlace(static_cast<std::uint32_t>(pad)), offset),
                    m_marker->GetBlitter(), kPadMarkerAlpha);
    }
  }
}

void CTeamDisplayWindow::DrawMember(CFrameInterface* target, int entry)
{
  SUiPoint at;
  if (!MemberPoint(entry, at)) {
    return;
  }
  COrvaneTeamSelectionMenu* layout = m_screen.GetLayout();
  if (entry == m_selectedEntry) {
    // Drawn before the member so that the member stands on it, and before the frame check, so a
    // selected member without animations still shows its marker.
    if (CFrame* marker = MarkerFrame()) {
      const SIntPair offset = layout != nullptr ? layout->GetTeamSelectionMemberSelectOffsetPos() : SIntPair{0, 0};
      target->DrawFrame(marker, at.x + offset.x, at.y + offset.y, m_marker->GetBlitter());
    }
  }
  const int frame = MemberFrameIndex(entry);
  if (frame < 0) {
    return;
  }
  const SMemberSequences sequences = FindMemberSequences(m_team[static_cast<std::size_t>(entry)]);
  // The body goes first so that the head covers it where they overlap.
  DrawMemberFrame(target, sequences.body, frame, at);
  DrawMemberFrame(target, sequences.head, frame, at);
  if (m_screen.GetState() == CTeamSelectionScreen::StateBeaming) {
    DrawBeamOverlay(target, at);
  }
}

void CTeamDisplayWindow::DrawMemberFrame(CFrameInterface* target, CSequence* sequence, int frame, SUiPoint at)
{
  CFrame* image = sequence != nullptr ? sequence->GetFrame(static_cast<std::uint32_t>(frame)) : nullptr;
  if (image == nullptr) {
    return;
  }
  if (m_screen.GetState() != CTeamSelectionScreen::StateBeaming) {
    target->DrawFrame(image, at.x, at.y, sequence->GetBlitter());
    return;
  }
  CSimpleWarpEffect& warp = m_screen.GetWarpEffect();
  // The warp works on the sequence's own frame, not on a copy, so RestoreFrame has to follow the
  // draw at once; otherwise the next use of that frame would start from the warped picture.
  warp.SkinFrameAt(image, m_screen.GetBeamTimer());
  DrawWithAlpha(target, image, SIntPair{at.x, at.y}, sequence->GetBlitter(), m_screen.GetBeamLevel());
  warp.RestoreFrame(image);
}

void CTeamDisplayWindow::DrawBeamOverlay(CFrameInterface* target, SUiPoint at)
{
  CSequence* overlay = m_screen.GetBeamOverlay();
  if (overlay == nullptr) {
    return;
  }
  // Unlike the looping animations this index is not wrapped, so the overlay plays once. At 10
  // frames a second with 12 frames, 1.1 seconds shows the last frame, 11, and 1.2 seconds gives 12
  // and draws nothing.
  const double index = std::nearbyint(static_cast<double>(overlay->GetFramesPerSecond()) * m_screen.GetBeamTimer());
  if (index >= 0.0 && index < static_cast<double>(overlay->GetFrameCount())) {
    if (CFrame* frame = overlay->GetFrame(static_cast<std::uint32_t>(index))) {
      target->DrawFrame(frame, at.x, at.y, overlay->GetBlitter());
    }
  }
}
