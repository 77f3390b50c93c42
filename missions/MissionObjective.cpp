/*
 * Keeps the state of a single goal and turns a change of that state into its consequences.
 * SetStatus stores the new state, runs the matching action and then has the owning manager check
 * for a win. The two lists give the stored enumerations their names in files, and MakeLineFlags
 * packs the same state into one byte for the player's objectives window.
 */
#include "missions/MissionObjective.h"

#include "core/NamedList.h"
#include "core/PropertyBuilder.h"
#include "missions/MissionObjectiveManager.h"

IMPLEMENT_PERSISTENT_ABSTRACT(CMissionObjective, 1.0f, CPersistentObject)

void CMissionObjective::DeclareProperties(CPropertyBuilder<CMissionObjective>& p)
{
  p.String("Objective Name", &CMissionObjective::m_name);
  p.Enum("Mission Status", &CMissionObjective::m_status, &CMissionObjective::GetStatusList, "Incomplete");
  p.Enum("Display Status", &CMissionObjective::m_displayStatus, &CMissionObjective::GetDisplayStatusList, "Visible");
  p.Byte("Required To End Mission", &CMissionObjective::m_required, 0);
  p.Int("Points", &CMissionObjective::m_points, 0);
  p.Object("Actions/Fail Action", &CMissionObjective::m_failAction, CAction::GetStaticClassInfo());
  p.Object("Actions/Success Action", &CMissionObjective::m_successAction, CAction::GetStaticClassInfo());
}

CNamedList* CMissionObjective::GetStatusList()
{
  // The row with the null name closes the table; the value 0 could not mark the end, as "Disabled"
  // uses it too.
  static const SNamedRecord records[] = {{StatusDisabled, "Disabled", nullptr},
                                         {StatusIncomplete, "Incomplete", nullptr},
                                         {StatusComplete, "Complete", nullptr},
                                         {StatusFailed, "Failed", nullptr},
                                         {0, nullptr, nullptr}};
  static CRecordTableList list(records);
  return &list;
}

CNamedList* CMissionObjective::GetDisplayStatusList()
{
  static const SNamedRecord records[] = {
      {DisplayVisible, "Visible", nullptr}, {DisplayHidden, "Hidden", nullptr}, {0, nullptr, nullptr}};
  static CRecordTableList list(records);
  return &list;
}

void CMissionObjective::OnEvent(CLayer*, int, CLayerPart*) {}

void CMissionObjective::ResolveNames(CLayerPart*, CLayerPart*) {}

void CMissionObjective::SetStatus(CLayer* layer, int status, bool runActions)
{
  if (status == m_status) {
    return;
  }
  // Stored before the action runs, so an action that sets the same state again returns at the
  // check above instead of running itself once more.
  m_status = status;
  if (!runActions) {
    return;
  }
  if (status == StatusFailed && m_failAction) {
    CAction::Run(m_failAction.Get(), layer, nullptr, nullptr, nullptr, this, &m_failAction);
  } else if (status == StatusComplete && m_successAction) {
    CAction::Run(m_successAction.Get(), layer, nullptr, nullptr, nullptr, this, &m_successAction);
  }
  // Asked after every change, not only on completion: disabling the last open required objective
  // can also leave the others all complete.
  if (m_owner != nullptr) {
    m_owner->CheckWin(layer);
  }
}

std::uint8_t CMissionObjective::MakeLineFlags(bool clearFirst) const
{
  // The masks keep each value inside its own bits. A visible, incomplete, required objective sent
  // first gives 0x01 | 0x40 | 0x80 = 0xc1.
  std::uint8_t flags = static_cast<std::uint8_t>((m_status & 0x0f) | ((m_displayStatus & 0x03) << 4));
  if (IsRequired()) {
    flags |= 0x40;
  }
  if (clearFirst) {
    flags |= 0x80;
  }
  return flags;
}
