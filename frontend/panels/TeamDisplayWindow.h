#pragma once
// CTeamDisplayWindow: the quellor room of the team selection, where the
// chosen members stand on its pads: the room's animated picture, a faint
// marker on every pad a member may take, the members (the first one on
// top), the selected member's marker and name, and the room's decorations.
// While the team beams out the members fade through the screen's warp
// effect under the beam overlay; after the beam only the room is left. A
// click focuses the member under the mouse; it never changes the team.

#include "core/RefString.h"
#include "core/ScalarProperties.h"
#include "ui/JPanelWindow.h"

#include <map>
#include <vector>

class CFrame;
class CSequence;
class CTeamSelectionScreen;

class CTeamDisplayWindow : public CJPanelWindow
{
public:
  // A member's two animations, each null when missing.
  struct SMemberSequences {
    CSequence* head = nullptr;
    CSequence* body = nullptr;
  };

  // Placed by the screen's "TeamDisplay Pos" and "TeamDisplay Size".
  explicit CTeamDisplayWindow(CTeamSelectionScreen& screen);

  std::vector<int>& GetTeam() { return m_team; }
  const std::vector<int>& GetTeam() const { return m_team; }
  // The entry of the roster index in the team, -1 when it is not chosen.
  int FindEntry(int rosterIndex) const;
  int GetSelectedEntry() const { return m_selectedEntry; }
  void SetSelectedEntry(int entry) { m_selectedEntry = entry; }
  bool HasListFocus() const { return m_listFocus; }
  const CRefString& GetHoverName() const { return m_hoverName; }
  float GetAnimationTime() const { return m_animationTime; }

  // The team entry hit at the point (window coordinates): the first entry
  // whose head frame, else body frame, has a set pixel there; -1 for none.
  int HitTest(SUiPoint point);
  // The frame the entry shows now; -1 for none.
  int MemberFrameIndex(int entry);
  // Where the entry's pad puts its member (window coordinates); false for
  // an entry without a pad.
  bool MemberPoint(int entry, SUiPoint& point) const;
  SMemberSequences FindMemberSequences(int rosterIndex);

  void LoseListFocus() override;
  void GainListFocus() override;
  void Update(float seconds) override;
  void Draw(CFrameInterface* target) override;
  bool MouseDown(int button, SUiPoint point) override;
  bool MouseUp(int button, SUiPoint point) override;
  bool RouteMouseDown(int button, SUiPoint point, bool& captured) override;
  bool MouseMove(SUiPoint point, SUiPoint movement, CSequence*& cursor) override;

private:
  bool IsInside(SUiPoint screenPoint) const;
  int EntryUnder(SUiPoint screenPoint);
  void DrawName(CFrameInterface* target);
  void DrawPadMarkers(CFrameInterface* target);
  void DrawMember(CFrameInterface* target, int entry);
  void DrawMemberFrame(CFrameInterface* target, CSequence* sequence, int frame, SUiPoint at);
  void DrawBeamOverlay(CFrameInterface* target, SUiPoint at);
  CFrame* MarkerFrame() const;

  CTeamSelectionScreen& m_screen;
  std::vector<int> m_team;
  int m_selectedEntry = -1;
  CRefString m_hoverName;
  bool m_pressed = false;
  bool m_listFocus = false;
  CSequence* m_marker = nullptr;
  float m_animationTime = 0.0f;
  std::map<int, SMemberSequences> m_memberSequences;
};
