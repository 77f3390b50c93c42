#pragma once
// COrvaneNetSaveData: what the live game state keeps for one player: the
// selection with its markers, the stored selection groups, the character
// the player is alerted to and the vision cone. Saved with the game; the
// player's id and what the team bar was last sent are not.

#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"
#include "entities/CurrentSelectList.h"
#include "entities/GroupSelectionList.h"

#include <cstdint>

class CEntityAnimatedViewArea;
class CEntityCharacter;

class COrvaneNetSaveData : public CPersistentObject
{
  DECLARE_PERSISTENT(COrvaneNetSaveData)
public:
  // What the player's team bar was last sent, and how often.
  struct STeamBarFlags {
    std::uint8_t selected = 0;
    std::uint8_t marked = 0;
    int sends = 0;
  };

  CCurrentSelectList& GetSelectedList() { return m_selectedList; }
  const CCurrentSelectList& GetSelectedList() const { return m_selectedList; }
  std::uint32_t GetSelectionGroupCount() const { return m_selectionGroups.GetCount(); }
  CGroupSelectionList* GetSelectionGroup(std::uint32_t index) const;
  // Holds the group as the next stored group.
  void AppendSelectionGroup(CGroupSelectionList* group);
  void DeleteSelectionGroups();
  CPersistentObject* GetCurAlert() const { return m_curAlert.GetObject(); }
  void SetCurAlert(CPersistentObject* character) { m_curAlert.Set(character); }
  // 0 off, 1 picking the part to attach the cone to, 2 cone attached and shown.
  std::uint32_t GetVisionState() const { return m_visionState; }
  void SetVisionState(std::uint32_t state) { m_visionState = state; }
  CPersistentObject* GetVisionCone() const { return m_visionCone.GetObject(); }
  void SetVisionCone(CPersistentObject* cone) { m_visionCone.Set(cone); }

  int GetPlayerId() const { return m_playerId; }
  void SetPlayerId(int id) { m_playerId = id; }
  STeamBarFlags& GetSentTeamBarFlags() { return m_sent; }
  // The saved properties and the player's id and sent flags: records move
  // inside the live state's array when one before them goes.
  void CopyPropertiesFrom(const CPersistentObject& other) override;
  const STeamBarFlags& GetSentTeamBarFlags() const { return m_sent; }

private:
  CCurrentSelectList m_selectedList;
  TArray<TObjectPtr<CGroupSelectionList>> m_selectionGroups;
  CObjectRefBase m_curAlert;
  std::uint32_t m_visionState = 0;
  CObjectRefBase m_visionCone;
  int m_playerId = 0;
  STeamBarFlags m_sent;
};
