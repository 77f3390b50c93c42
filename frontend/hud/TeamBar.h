#pragma once
// CTeamBar: the in-game picture window with one panel per member of the
// current team, top to bottom in team order: head icon (coloured while
// selected), field icon, name, health bar, the hover and damage highlights
// and the static while the member is down. It draws the members' records
// (CClientTeamInfo) and sends the player's clicks on head icons to the host.

#include "ui/InterfacePicture.h"
#include "ui/JImageWindow.h"

class CClientTeamInfo;
class CFont;
class CSequence;
class CTeamMemberInfo;
struct SIntPair;

class CTeamBar : public CJImageWindow
{
public:
  explicit CTeamBar(CJWindow* parent);
  ~CTeamBar() override;

  // The record of the slot's member takes the selection; nothing without one.
  void SetMemberSelected(int slot, bool selected, bool playVoice);

  void Update(float seconds) override;
  void Draw(CFrameInterface* target) override;
  // What the face and the members' panels read; false while a member is
  // down, as the static overlay's frame is chosen as it is drawn.
  bool WriteDrawState(CWindowDrawState& state) override;
  // The background cut to the height of the team's member panels.
  void DrawFace(CFrameInterface* target) override;
  bool MouseDown(int button, SUiPoint point) override;
  bool MouseUp(int button, SUiPoint point) override;
  // The double click.
  bool RouteMouseDown(int button, SUiPoint point, bool& captured) override;
  bool MouseMove(SUiPoint point, SUiPoint movement, CSequence*& cursor) override;
  CSequence* GetCursor(SUiPoint point) const override;
  bool KeyDown(int /*code*/) override { return false; }

  // Slots: the live state's current team, in order.
  int GetSlotCount() const;
  // The member id of the slot; -1 for none.
  int GetSlotMember(int slot) const;
  // The first slot whose head icon holds the screen point; -1 for none.
  int FindSlotAt(SUiPoint point) const;
  // How far down the bar draws the face and the team's panels: the rest of
  // its picture (room for a larger team) is not shown and takes no mouse.
  int GetDrawnHeight() const;
  // The name's font for the field ("Command", "Security", "Medical",
  // "Science", "Engineering"); null for another field.
  static CFont* FindNameFont(const char* fieldName);

private:
  // Slot i's anchor in window coordinates.
  SIntPair SlotAnchor(int slot) const;
  SIntPair HeadIconCentre(int slot) const;
  // Makes the window as tall as the part GetDrawnHeight says is drawn.
  void FitHeightToDrawnPart();
  // The screen point lies on the drawn part of the bar.
  bool IsOverDrawnPart(SUiPoint point) const;
  void DrawMemberBackgrounds(CFrameInterface* target, int slots);
  void DrawHealthBar(CFrameInterface* target, int slot, const CClientTeamInfo& record);
  void DrawIcons(CFrameInterface* target, int slot, CClientTeamInfo& record);
  void DrawName(CFrameInterface* target, int slot, const CTeamMemberInfo& member);
  void DrawStatic(CFrameInterface* target, int slot, CClientTeamInfo& record);
  void DrawHighlights(CFrameInterface* target, int slot, const CClientTeamInfo& record);
  CSequence* GetStaticOverlay() const;
  // True when the game waits for an item's target: the click is then taken and dropped.
  static bool IsWaitingForTarget();

  CInterfacePicture m_memberBackground;
  CInterfacePicture m_damageBackground;
  CInterfacePicture m_hoverBackground;
  CInterfacePicture m_healthBarForeground;
  CInterfacePicture m_healthBarBackground;
  int m_staticOverlay = -1;
  float m_staticClock = 0.0f;
  bool m_advanceStatic = true;
  bool m_leftPressed = false;
  bool m_rightPressed = false;
};

// The team bar the game shows now; null when there is none.
CTeamBar* GetGameTeamBar();
