#pragma once
// CMissionObjective: one goal of a mission. Its state moves under SetStatus
// (only a change runs the success or fail action and asks the owning
// manager whether the mission is won); game events reach the incomplete
// ones through their manager. Required objectives decide the win; the others
// add their points to the score when complete.

#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"
#include "core/RefString.h"
#include "kernel/Action.h"

#include <cstdint>

class CLayer;
class CLayerPart;
class CMissionObjectiveManager;
class CNamedList;
class CNetPacket;

class CMissionObjective : public CPersistentObject
{
  DECLARE_PERSISTENT(CMissionObjective)
public:
  enum EStatus : std::int32_t { StatusDisabled = 0, StatusIncomplete = 1, StatusComplete = 2, StatusFailed = 3 };
  enum EDisplayStatus : std::int32_t { DisplayVisible = 0, DisplayHidden = 1 };
  enum EEvent : int { EventSomeoneDied = 0, EventSomeoneRescued = 1 };

  // "Mission Status" and "Display Status" as their enumerations name them.
  static CNamedList* GetStatusList();
  static CNamedList* GetDisplayStatusList();

  // --- Virtual operations, in slot order ---
  // A game event for an incomplete objective; nothing by default.
  virtual void OnEvent(CLayer* layer, int eventKind, CLayerPart* part);
  // Binds "$trigger" / "$instigator" names of an objective added at run time.
  virtual void ResolveNames(CLayerPart* triggerPart, CLayerPart* instigator);
  // The objective as one objectives-window line into a host-to-player packet.
  virtual void SendLine(CNetPacket& packet, bool clearFirst) = 0;

  // Nothing when the state does not change; with runActions the success or
  // fail action runs and the owner checks the win.
  void SetStatus(CLayer* layer, int status, bool runActions);
  int GetStatus() const { return m_status; }
  // Stored only: players see it when they next ask for the objectives.
  void SetDisplayStatus(int displayStatus) { m_displayStatus = displayStatus; }
  int GetDisplayStatus() const { return m_displayStatus; }
  bool IsRequired() const { return m_required != 0; }
  bool IsVisible() const { return m_displayStatus == DisplayVisible; }
  int GetPoints() const { return m_points; }
  const char* GetObjectiveName() const { return m_name.GetText(); }

  // The manager that holds the objective (run-time only).
  CMissionObjectiveManager* GetOwner() const { return m_owner; }
  void SetOwner(CMissionObjectiveManager* owner) { m_owner = owner; }

  // The flags byte of an objectives-window line: state in bits 0-3, display
  // state in bits 4-5, 0x40 required, 0x80 clear the list first.
  std::uint8_t MakeLineFlags(bool clearFirst) const;

private:
  CMissionObjectiveManager* m_owner = nullptr;
  CRefString m_name;
  std::int32_t m_status = StatusIncomplete;
  std::int32_t m_displayStatus = DisplayVisible;
  std::uint8_t m_required = 0;
  std::int32_t m_points = 0;
  TObjectPtr<CAction> m_failAction;
  TObjectPtr<CAction> m_successAction;
};
