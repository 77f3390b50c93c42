#pragma once
// CProcess: one use a map part offers the player's team members (operating
// a console, opening a panel with the right item, scanning an object): its
// type from "Process Types", the cursors shown over the part, the items the
// performing member must have chosen or carry, a use sound, and the AIs he
// carries out as his orders ("Process Activity"). A process is a template:
// performing it never changes it, every member gets clones of the
// activities. A process-list AI holds the processes a part offers; the
// game's item definitions embed one of their own.

#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"

#include <cstdint>

class CFrameInterface;
class CItemDiscovery;
class CLayerPart;
class CLayerPartAI;

class CProcess : public CPersistentObject
{
  DECLARE_PERSISTENT(CProcess)
public:
  CProcess();
  ~CProcess() override;

  // Every property to its default, then type, cursor and debug drawing off.
  void ResetProperties() override;

  // An entry of "Process Types".
  int GetProcessType() const { return m_processType; }
  // Stores the type; "Execute if Hovering" becomes whether it is "Scan".
  void SetProcessType(int index);
  // Entries of the game's cursor list "Mouse Cursors".
  int GetProcessCursor() const { return m_processCursor; }
  int GetCantUseCursor() const { return m_cantUseCursor; }

  // The item kinds the performing member needs (0 = none), in their
  // discovered form when the record of discoveries is given. The inventory
  // item falls back on the item the first pick-up activity asks for.
  int GetRequiredSelectedItem(const CItemDiscovery* discovery) const;
  int GetRequiredInventoryItem(const CItemDiscovery* discovery) const;
  int GetHintItem(const CItemDiscovery* discovery) const;
  void SetRequiredSelectedItem(int definition) { m_requiredSelectedItem = definition; }
  void SetRequiredInventoryItem(int definition) { m_requiredInventoryItem = definition; }
  void SetHintItem(int definition) { m_hintItem = definition; }

  // An entry of the sound bank; 0 plays nothing.
  int GetDefaultUseSound() const { return m_defaultUseSound; }
  void SetDefaultUseSound(int sound) { m_defaultUseSound = sound; }
  bool AllowsMultipleMembers() const { return m_allowMultipleMembers != 0; }
  bool ExecutesIfHovering() const { return m_executeIfHovering != 0; }
  bool AlwaysUsesTargetUnderCursor() const { return m_alwaysUseTargetUnderCursor != 0; }
  bool UsesOnOthersIfEmpty() const { return m_useOnOthersIfEmpty != 0; }
  bool DrawsDebug() const { return m_debugProcess != 0; }

  std::uint32_t GetActivityCount() const { return m_activities.GetCount(); }
  // A new copy of the activity at that position; null past the count or for
  // an empty slot.
  CLayerPartAI* CloneActivity(int index) const;
  // Appends an activity and takes it over (tools and tests).
  void AddActivity(CLayerPartAI* activity);
  // The debug shapes of every activity.
  void DrawActivities(CLayerPart* owner, CFrameInterface* frame) const;

private:
  std::int32_t m_processType = 0;
  std::int32_t m_processCursor = 0;
  std::int32_t m_cantUseCursor = 0;
  std::int32_t m_requiredSelectedItem = 0;
  std::int32_t m_requiredInventoryItem = 0;
  std::int32_t m_hintItem = 0;
  std::int32_t m_defaultUseSound = 0;
  std::uint8_t m_allowMultipleMembers = 0;
  std::uint8_t m_executeIfHovering = 0;
  std::uint8_t m_alwaysUseTargetUnderCursor = 0;
  std::uint8_t m_useOnOthersIfEmpty = 0;
  TArray<TObjectPtr<CLayerPartAI>> m_activities;
  std::uint8_t m_debugProcess = 0;
};
