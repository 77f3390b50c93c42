/*
 * Holds the settings of one use of a map part and answers what it needs and what is to be done.
 * Items are stored as definition indexes and pass through MapToDiscoveredItem on the way out, so
 * the stored values stay as they were set. Activities are kept as templates: CloneActivity hands
 * out copies, while DrawActivities works on the templates themselves. The type is more than a
 * plain field, since setting it also rewrites the hovering flag.
 */
#include "items/Process.h"

#include "core/PropertyBuilder.h"
#include "graphics/Model.h"
#include "items/InventoryDefinitionTables.h"
#include "items/ItemDiscovery.h"
#include "items/ProcessTypeListHolder.h"
#include "items/RequiredItemSource.h"
#include "kernel/LayerPartAI.h"

IMPLEMENT_PERSISTENT(CProcess, 3.0f, CPersistentObject)

namespace
{
// An entry of a list; an empty name is entry 0, a name the list lacks ends
// the program, and a default the list lacks (a program without that
// content) gives entry 0.
CIndexEnumProperty* Choice(const char* name, std::int32_t CProcess::*field, CIndexEnumProperty::ListGetter list,
                           const char* defaultName)
{
  auto* property = new CIndexEnumProperty(name, CFieldAccess::Of(field), 4, list, 1, true, defaultName);
  property->SetDefaultMayBeMissing(true);
  return property;
}

// The same over a list a higher folder registers under its title.
CIndexEnumProperty* TitledChoice(const char* name, std::int32_t CProcess::*field, const char* title,
                                 const char* defaultName)
{
  // No getter is passed, because the title set next names the list; this code then needs nothing
  // from the folder that owns it.
  CIndexEnumProperty* property = Choice(name, field, nullptr, defaultName);
  property->SetListTitle(title);
  return property;
}
} // namespace

void CProcess::DeclareProperties(CPropertyBuilder<CProcess>& p)
{
  using C = CProcess;
  // The setter also overwrites "Execute if Hovering", so a value meant to differ from the type's
  // choice has to be set after the type.
  p.AddDescriptor(Choice("Process Type", &C::m_processType, &GetProcessTypeList, "!None")).Setter(&C::SetProcessType);
  p.AddDescriptor(TitledChoice("Process Cursor", &C::m_processCursor, "Mouse Cursors", "!None"));
  p.AddDescriptor(TitledChoice("Can't Use Cursor", &C::m_cantUseCursor, "Mouse Cursors", "!None"));
  p.AddDescriptor(Choice("Required Selected Item", &C::m_requiredSelectedItem, &GetInventoryDefinitionList, "!None"))
      .AlternateName("Needed Item");
  p.AddDescriptor(
      Choice("Required Item In Inventory", &C::m_requiredInventoryItem, &GetInventoryDefinitionList, "!None"));
  p.AddDescriptor(Choice("Hint Item In Inventory", &C::m_hintItem, &GetInventoryDefinitionList, "!None"));
  p.AddDescriptor(TitledChoice("Default Use Sound", &C::m_defaultUseSound, "Sounds", "!None.wav"));
  p.Byte("Allow Multiple Members", &C::m_allowMultipleMembers, 0);
  p.Byte("Execute if Hovering", &C::m_executeIfHovering, 0);
  p.Byte("Always Use Target Under Cursor", &C::m_alwaysUseTargetUnderCursor, 0);
  p.Byte("Use On Others If Empty", &C::m_useOnOthersIfEmpty, 0);
  p.Array("Process Activity", &C::m_activities, ObjectElement("Process Activity", CLayerPartAI::GetStaticClassInfo()),
          nullptr, true);
  p.Byte("Debug/Debug Process", &C::m_debugProcess, 0);
}

CProcess::CProcess()
{
  ResetProperties();
}

CProcess::~CProcess() = default;

void CProcess::ResetProperties()
{
  // The base call comes first because it applies the declared defaults; the zeros below then hold
  // for type, cursor and debug flag whatever those defaults were.
  CPersistentObject::ResetProperties();
  m_processType = 0;
  m_processCursor = 0;
  m_debugProcess = 0;
}

void CProcess::SetProcessType(int index)
{
  m_processType = index;
  const int scan = FindProcessType("Scan");
  // A list without "Scan" gives -1, and the first test keeps an index of -1 from matching it. With
  // "Scan" at entry 3, type 3 sets the flag and type 2 clears it.
  m_executeIfHovering = scan >= 0 && index == scan ? 1 : 0;
}

int CProcess::GetRequiredSelectedItem(const CItemDiscovery* discovery) const
{
  return MapToDiscoveredItem(discovery, m_requiredSelectedItem);
}

int CProcess::GetHintItem(const CItemDiscovery* discovery) const
{
  return MapToDiscoveredItem(discovery, m_hintItem);
}

// The process's own item wins, and the activities are asked when it is 0. The first activity that
// is a CRequiredItemSource then decides, even if it answers 0: with sources asking for 12 and 15,
// the result is 12. An empty slot fails the cast and is passed over. The discovery mapping comes
// last, so it covers both origins.
int CProcess::GetRequiredInventoryItem(const CItemDiscovery* discovery) const
{
  int required = m_requiredInventoryItem;
  for (std::uint32_t i = 0; required == 0 && i < m_activities.GetCount(); ++i) {
    if (const auto* pickUp = dynamic_cast<const CRequiredItemSource*>(m_activities[i].Get())) {
      required = pickUp->GetRequiredItem();
      break;
    }
  }
  return MapToDiscoveredItem(discovery, required);
}

// The copy is not kept here, so the caller has to take it over.
CLayerPartAI* CProcess::CloneActivity(int index) const
{
  if (index < 0 || static_cast<std::uint32_t>(index) >= m_activities.GetCount()) {
    return nullptr;
  }
  const CLayerPartAI* activity = m_activities[static_cast<std::uint32_t>(index)].Get();
  if (activity == nullptr) {
    return nullptr;
  }
  CPersistentObject* clone = activity->Clone();
  auto* ai = dynamic_cast<CLayerPartAI*>(clone);
  // A clone that is not a layer part AI cannot be returned, so it is deleted rather than leaked.
  if (ai == nullptr) {
    delete clone;
  }
  return ai;
}

void CProcess::AddActivity(CLayerPartAI* activity)
{
  // Looked up once by name; the text must match the array declared in DeclareProperties, which is
  // also what makes the cast valid.
  static auto* descriptor = static_cast<CArrayProperty*>(GetStaticClassInfo()->FindProperty("Process Activity"));
  auto* slot = static_cast<TObjectPtr<CLayerPartAI>*>(descriptor->AppendElement(PropertyTarget(this)));
  if (slot != nullptr) {
    slot->Reset(activity);
  } else {
    // The call owns the activity from the start, so it is deleted when no slot could be added.
    // Callers must not rely on their pointer afterwards.
    delete activity;
  }
}

// Does not look at the debug flag itself; CProcessListAI::DrawDebug tests it before calling.
void CProcess::DrawActivities(CLayerPart* owner, CFrameInterface* frame) const
{
  for (std::uint32_t i = 0; i < m_activities.GetCount(); ++i) {
    if (CLayerPartAI* activity = m_activities[i].Get()) {
      CAIBase::DrawDebugShape(activity, owner, frame);
    }
  }
}
