#pragma once
// COrvaneCustomRules: the game's own custom rules, the "Custom Rules" of
// "Rules.txt": how loud footsteps are in each move state, one entry per
// front-end screen with its font and layout definition, and the layout of
// the in-game interface. Beside them it keeps the interface windows open now,
// in the order they opened; a changed layout value refreshes the newest.
//
// A changed "Screen Pos" or "Screen Size" moves the running game's map view
// through the setter the layer game registers.

#include "core/ObjectProperties.h"
#include "core/RefString.h"
#include "core/ScalarProperties.h"
#include "rules/CustomRules.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CAnimatedMenuInfo;
class CJWindow;
class CRules;

class COrvaneCustomRules : public CCustomRules
{
  DECLARE_PERSISTENT(COrvaneCustomRules)
public:
  ~COrvaneCustomRules() override;
  // Every property to its default, then the thirteen screen entries.
  void ResetProperties() override;
  // One entry per screen, in id order, each owning a definition of exactly
  // its screen's class: a wrong or missing definition is replaced (the
  // entry's name, font and open mark kept) and missing entries appended.
  // Entries past the thirteenth are left alone.
  void EnsureMenuDefinitions();

  // --- Screen entries ---
  int GetMenuCount() const { return static_cast<int>(m_menus.GetCount()); }
  // Null past the end or for an element that holds no entry.
  CAnimatedMenuInfo* GetMenu(int index) const;
  // The first entry whose "Menu Name" is the id; null when none.
  CAnimatedMenuInfo* FindMenuEntry(int menuId) const;

  // --- Open interface windows (not owned, never written) ---
  // Marks the entry of the id open and appends the window.
  void AddInterfaceWindow(CJWindow* window, int menuId);
  // Clears the entry's open mark and removes the window's first occurrence.
  void RemoveInterfaceWindow(CJWindow* window, int menuId);
  int GetInterfaceWindowCount() const { return static_cast<int>(m_openWindows.size()); }
  // Null outside the list.
  CJWindow* GetInterfaceWindow(int index) const
  {
    return index >= 0 && index < GetInterfaceWindowCount() ? m_openWindows[static_cast<std::size_t>(index)] : nullptr;
  }
  // The window opened last; null when none is open.
  CJWindow* GetNewestInterfaceWindow() const;
  // Lays out the window opened last again, when there is one.
  void RefreshNewestInterfaceWindow() const;

  // --- Footstep noise ---
  // The factor of a move state: 0 crouch, 1 walk, 2 and 3 run; 0 otherwise.
  float GetMoveNoiseModifier(int moveState) const;

  // --- The map view and the pause-time window ---
  const SIntPair& GetScreenPos() const { return m_screenPos; }
  const SIntPair& GetScreenSize() const { return m_screenSize; }
  const SIntPair& GetPausePos() const { return m_pausePos; }
  const SIntPair& GetTimeWindowPos() const { return m_timeWindowPos; }
  const SIntPair& GetTimeOffsetPos() const { return m_timeOffsetPos; }

  // --- The info bar: where its item renderer draws, the scanner text box ---
  const SIntPair& GetInfoRendererPos() const { return m_infoRendererPos; }
  const SIntPair& GetInfoPos() const { return m_infoPos; }
  const SIntPair& GetInfoOpenPos() const { return m_infoOpenPos; }
  const SIntPair& GetInfoMiniMapPos() const { return m_infoMiniMapPos; }
  const SIntPair& GetInfoMiniMapMapCenterPos() const { return m_infoMiniMapMapCenterPos; }
  float GetInfoBarPopupTime() const { return m_infoBarPopupTime; }
  int GetInfoBarVisible() const { return m_infoBarVisible; }
  int GetInfoWindowFont() const { return m_infoWindowFont; }
  const SIntPair& GetOmnivexPos() const { return m_omnivexPos; }
  const SIntPair& GetOmnivexSize() const { return m_omnivexSize; }

private:
  void RepairMenuEntry(int row);
  void AppendMenuEntry(int row);

  SIntPair m_screenPos{0, 0};
  SIntPair m_screenSize{640, 480};
  SIntPair m_pausePos{0, 0};
  SIntPair m_timeWindowPos{0, 0};
  SIntPair m_timeOffsetPos{0, 0};
  float m_runNoiseModifier = 2.0f;
  float m_walkNoiseModifier = 1.0f;
  float m_crouchNoiseModifier = 0.5f;
  TArray<TObjectPtr<CAnimatedMenuInfo>> m_menus;
  std::vector<CJWindow*> m_openWindows;

  SIntPair m_chatInputPos{0, 0};
  SIntPair m_chatFieldInputOffset{0, 0};
  SIntPair m_chatOutputPos{0, 0};

  std::int32_t m_infoWindowFont = 0;
  SIntPair m_infoPos{0, 0};
  SIntPair m_infoRendererPos{0, 0};
  SIntPair m_infoOpenPos{0, 0};
  SIntPair m_infoMiniMapButtonPos{0, 0};
  SIntPair m_infoObjectiveButtonPos{0, 0};
  SIntPair m_infoCharacterButtonPos{0, 0};
  SIntPair m_infoInfoButtonPos{0, 0};
  SIntPair m_infoMiniMapMapCenterPos{0, 0};
  SIntPair m_infoMiniMapPos{0, 0};
  SIntPair m_infoObjectivePos{0, 0};
  SIntPair m_infoObjectiveDisplayPos{0, 0};
  SIntPair m_infoInfoWindowPos{0, 0};
  SIntPair m_infoCharacterPos{0, 0};
  SIntPair m_infoInfoTextPos{0, 0};
  SIntPair m_infoInfoTextSize{50, 50};
  float m_infoBarPopupTime = 0.25f;
  std::int32_t m_infoBarVisible = 0;
  SIntPair m_omnivexPos{0, 0};
  SIntPair m_omnivexSize{0, 0};

  SIntPair m_teamPos{0, 0};
  SIntPair m_teamIconPos{0, 0};
  SIntPair m_teamHoverPos{0, 0};
  SIntPair m_teamBuffPos{0, 0};
  std::int32_t m_teamIconSpacing = 0;
  SIntPair m_teamIconOffset{0, 0};
  SIntPair m_teamFieldOffset{0, 0};
  SIntPair m_teamHealthOffset{0, 0};
  SIntPair m_teamClassOffset{0, 0};

  SIntPair m_cancelOrdersButtonPos{0, 0};
  CRefString m_cancelOrdersButtonText;
  SIntPair m_cancelOrdersButtonTextPos{0, 0};
  std::int32_t m_cancelOrdersButtonFont = 0;
  std::int32_t m_cancelOrdersButtonPressSound = 0;
  std::int32_t m_cancelOrdersButtonHoverSound = 0;

  SIntPair m_buttonBoxPos{0, 0};
  SIntPair m_moveStateButton{0, 0};
  SIntPair m_visionStateButton{0, 0};
  SIntPair m_soundStateButton{0, 0};
  SIntPair m_selectAllButton{0, 0};
  SIntPair m_optionsButton{0, 0};
  SIntPair m_objectivesButton{0, 0};

  SIntPair m_inventoryPos{0, 0};
  SIntPair m_inventoryIconSize{0, 0};
  SIntPair m_inventoryBarOffset{0, 0};
  SIntPair m_inventoryTitlePos{0, 0};
  SIntPair m_inventoryPreviousButtonPos{0, 0};
  SIntPair m_inventoryNextButtonPos{0, 0};
  SIntPair m_selectPulvarButton{0, 0};
  std::int32_t m_inventoryIconSpacing = 0;

  SIntPair m_dialogPos{0, 0};
  SIntPair m_dialogTextPos{0, 0};
  std::uint32_t m_dialogTextWidth = 50;
  SIntPair m_dialogIconPos{0, 0};
  std::int32_t m_dialogFont = 0;
};

// The rules' custom rules when they are the game's; null for no rules or
// custom rules of another class.
COrvaneCustomRules* GetOrvaneCustomRules(const CRules* rules);

// How a changed map view rectangle (position and size) reaches the running
// game: the layer game sets it at start-up; without it the values only store.
using MapViewportSetter = void (*)(const SIntPair& position, const SIntPair& size);
void SetMapViewportSetter(MapViewportSetter setter);
MapViewportSetter GetMapViewportSetter();
