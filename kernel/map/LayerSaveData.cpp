/*
 * Keeps one map layer's grid of parts, terrain, monitors, actions and settings, and moves them to
 * and from text and binary files. Most fields travel as declared properties; the grid and terrain
 * are extra blocks, which can be read only after Width and Height are known, because each is sized
 * from them first. A step gathers parts from the monitors and views into one list, updates them,
 * then runs due actions. Flag changes come in through a static entry, are classified, and go to
 * the running game. Failures while sizing or reading leave their message in m_readError, which the
 * caller must ask for.
 */
#include "kernel/map/LayerSaveData.h"

#include "core/EngineState.h"
#include "core/NamedList.h"
#include "core/ObjectBinary.h"
#include "core/ObjectPointerList.h"
#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "core/TempList.h"
#include "core/TextObjectFile.h"
#include "graphics/Model.h"
#include "kernel/Action.h"
#include "kernel/EntityBase.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/RunningGame.h"
#include "kernel/map/AmbientSound.h"
#include "kernel/map/LayerCustomSaveData.h"
#include "kernel/map/PathPointListListCache.h"
#include "kernel/map/PlasmaTileMap.h"
#include "kernel/map/TeamInfo.h"
#include "kernel/map/UpdateMonitorInfo.h"
#include "kernel/map/WayPointMap.h"
#include "sound/SoundDevice.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>

namespace
{
const char* const kEnvironmentNames[] = {
    "Generic",      "Padded Cell", "Room",    "Bathroom",  "Living Room",      "Stone Room", "Auditorium",
    "Concert Hall", "Cave",        "Arena",   "Hangar",    "Carpeted Hallway", "Hallway",    "Stone Corridor",
    "Alley",        "Forest",      "City",    "Mountains", "Quarry",           "Plain",      "Parking Lot",
    "Sewer Pipe",   "Underwater",  "Drugged", "Dizzy",     "Psychotic"};
// Every name takes a row of this many bytes, so the name at index 2, "Room", starts at byte 48. A
// new name must stay below 24 characters or it is cut.
constexpr std::uint32_t kEnvironmentNameStride = 24;
constexpr int kEnvironmentCount = 26;

// The packed table the environment list reads, ending with an empty name.
const char* EnvironmentTable()
{
  // The table has 27 rows for 26 names, 648 bytes in all; the row at byte 624 is never written and
  // stays zero, which gives the empty end name.
  static char table[(kEnvironmentCount + 1) * kEnvironmentNameStride] = {};
  for (int i = 0; i < kEnvironmentCount; ++i) {
    // Copying at most 23 characters leaves the last byte of the row at its initial zero, so even a
    // name of full length stays terminated. Later calls write the same bytes again.
    std::strncpy(table + i * kEnvironmentNameStride, kEnvironmentNames[i], kEnvironmentNameStride - 1);
  }
  return table;
}

// The classes every machine loads from the map itself and never sends.
const char* const kStaticMapClassNames[] = {"CEntityBase", "CRenderablePolygon", "CFreeRangePoly", "CWayPointsPolygon"};

// The hook lives in a function static, so it is constructed at its first use, whichever file's
// static initialisers run first.
CLayerSaveData::FlagsChangedHook& FlagsChangedHookForTesting()
{
  static CLayerSaveData::FlagsChangedHook hook;
  return hook;
}

CLayerSaveData::FlagReportHook& FlagReportHookForTesting()
{
  static CLayerSaveData::FlagReportHook hook;
  return hook;
}

bool g_networkGame = false;

// Returns the hooks and the network switch to their start values on an engine state reset, so
// nothing set for one run carries over into the next.
const bool kFlagsHookResetAdded = AddEngineStateReset([] {
  FlagsChangedHookForTesting() = nullptr;
  FlagReportHookForTesting() = nullptr;
  g_networkGame = false;
});

// The half sizes come from files: any value up to 2^32 - 1 gives an area that
// stays within 32 bits (beyond every map), never an overflow.
CRect MonitorArea(std::int32_t x, std::int32_t y, std::uint32_t halfWidth, std::uint32_t halfHeight)
{
  // The sums are made in 64 bits and only then cut to the 32-bit range. With x 100 and half width
  // 50 the area runs from 50 to 151: the extra 1 goes to the right and bottom edges only.
  const auto clamp = [](std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
  };
  return CRect(clamp(std::int64_t(x) - halfWidth), clamp(std::int64_t(y) - halfHeight),
               clamp(std::int64_t(x) + halfWidth + 1), clamp(std::int64_t(y) + halfHeight + 1));
}

// Writes targetClass only when it answers true. An entity whose class is the default entity's
// class, or derived from it, needs no upgrade; a model index outside the table or a model without
// a default entity also answers false.
bool IsEntityNeedingUpgrade(CLayerPart* part, CClassInfo*& targetClass)
{
  auto* entity = dynamic_cast<CEntityBase*>(part);
  if (entity == nullptr) {
    return false;
  }
  CModelTable& table = GetModelTable();
  const int index = entity->GetModelIndex();
  if (index < 0 || index >= table.GetEntryCount()) {
    return false;
  }
  CModel* model = table.GetModel(index);
  CPersistentObject* defaultEntity = model != nullptr ? model->GetDefaultEntity() : nullptr;
  if (defaultEntity == nullptr || part->IsKindOf(defaultEntity->GetClassInfo())) {
    return false;
  }
  targetClass = defaultEntity->GetClassInfo();
  return true;
}
} // namespace

IMPLEMENT_PERSISTENT(CLayerSaveData, 5.0f, CPersistentObject)

void CLayerSaveData::DeclareProperties(CPropertyBuilder<CLayerSaveData>& p)
{
  p.Object("Custom Map Properties", &CLayerSaveData::m_customMapProperties, CLayerCustomSaveData::GetStaticClassInfo());
  p.Unsigned("Width", &CLayerSaveData::m_width, kDefaultSize);
  p.Unsigned("Height", &CLayerSaveData::m_height, kDefaultSize);
  p.Embedded("Action Queue", &CLayerSaveData::m_actionQueue);
  p.Byte("Has Begin Been Called", &CLayerSaveData::m_hasBeginBeenCalled);
  p.CharString("Map Description", &CLayerSaveData::m_mapDescription);
  p.Object("First Fire Action", &CLayerSaveData::m_firstFireAction, CAction::GetStaticClassInfo());
  p.Object("First Load Action", &CLayerSaveData::m_firstLoadAction, CAction::GetStaticClassInfo());
  p.Enum("Listener Settings/Environment Type", &CLayerSaveData::m_environmentType, GetEnvironmentList(), "Generic")
      .Setter(&CLayerSaveData::OnEnvironmentTypeSet);
  // The setter is named so that a value set through the property also reaches the sound device,
  // not just the field.
  p.Float("Listener Settings/Rolloff", &CLayerSaveData::m_rolloff, 5.0f, 1, 0.0f, 10.0f, 0.1f)
      .Setter(&CLayerSaveData::OnRolloffSet);
  p.Float("Listener Settings/Environment Size", &CLayerSaveData::m_environmentSize, 7.5f, 1, 0.0f, 100.0f, 0.1f)
      .Setter(&CLayerSaveData::OnEnvironmentSizeSet);
  p.FloatPoint("View Position", &CLayerSaveData::m_viewPosition);
  p.Point("Int View Position", &CLayerSaveData::m_intViewPosition);
  p.CharString("Partial File Name", &CLayerSaveData::m_partialFileName);
  p.Array("Team/Team Info", &CLayerSaveData::m_teams, ObjectElement("Team Info", CTeamInfo::GetStaticClassInfo()));
  p.Array("Ambient Sounds", &CLayerSaveData::m_ambientSounds,
          ObjectElement("Ambient Sound", CAmbientSound::GetStaticClassInfo()));
  p.Float("Shake Time", &CLayerSaveData::m_shakeTime);
  p.Float("Max Shake Time", &CLayerSaveData::m_maxShakeTime);
  p.LinkedEmbedded("Pixels To Shake", &CLayerSaveData::m_pixelsToShake, "Start Value");
  p.FloatPoint("Last Shake Delta", &CLayerSaveData::m_lastShakeDelta);
  p.Object("Active Paths", &CLayerSaveData::m_activePaths, CPathPointListListCache::GetStaticClassInfo());
  p.Object("Path Data", &CLayerSaveData::m_pathData, CWayPointMap::GetStaticClassInfo());
  p.Embedded("Monitor", &CLayerSaveData::m_monitors);
}

CNamedList* CLayerSaveData::GetEnvironmentList()
{
  static CStringTableList list(false, kEnvironmentNameStride, kEnvironmentCount, EnvironmentTable());
  return &list;
}

// Sized for the default map, so that a new record writes what it reads back.
CLayerSaveData::CLayerSaveData() : m_terrain(std::make_unique<CPlasmaTileMap>())
{
  SizeGridAndTerrain();
}

CLayerSaveData::~CLayerSaveData()
{
  // The monitors stop listening while their parts still stand; then the
  // parts go, before the terrain they may still reach.
  m_monitors.RemoveAll();
  // Without this call the terrain would go first: members are destroyed in reverse order of
  // declaration, and m_terrain is declared after m_parts.
  m_parts.Clear();
}

// The terrain pointer needs no check, because the constructor creates the terrain and nothing here
// replaces it. Parts, terrain and action queue must all follow the same layer, so change them
// together.
void CLayerSaveData::SetLayer(CLayer* layer)
{
  m_layer = layer;
  m_parts.SetLayer(layer);
  m_terrain->SetLayer(layer);
  m_actionQueue.SetLayer(layer);
}

// A usable size also empties the grid, so parts have to be added after this call. Nothing is
// returned: a refused size shows only in GetReadError.
void CLayerSaveData::SetSize(std::uint32_t width, std::uint32_t height)
{
  m_width = width;
  m_height = height;
  SizeGridAndTerrain();
}

// Null has two meanings here: the index is past the end, or the slot exists but holds no team.
// Callers that loop up to GetTeamCount must still check each result.
CTeamInfo* CLayerSaveData::GetTeam(std::uint32_t index) const
{
  return index < m_teams.GetCount() ? m_teams[index].Get() : nullptr;
}

CAmbientSound* CLayerSaveData::GetAmbientSound(std::uint32_t index) const
{
  return index < m_ambientSounds.GetCount() ? m_ambientSounds[index].Get() : nullptr;
}

// Takes ownership in each case. With slots A, empty, C the sound goes into slot 1; with A, B, C it
// is appended as slot 3. When the array cannot grow, the sound is deleted and the answer is -1, so
// the caller must not use the pointer afterwards.
int CLayerSaveData::PutAmbientSound(CAmbientSound* sound)
{
  for (std::uint32_t i = 0; i < m_ambientSounds.GetCount(); ++i) {
    if (m_ambientSounds[i].Get() == nullptr) {
      m_ambientSounds[i].Reset(sound);
      return static_cast<int>(i);
    }
  }
  static auto* descriptor = static_cast<CArrayProperty*>(GetStaticClassInfo()->FindProperty("Ambient Sounds"));
  // The array grows through its property descriptor, which works on untyped memory; the cast must
  // therefore match the element type of m_ambientSounds.
  auto* slot = static_cast<TObjectPtr<CAmbientSound>*>(descriptor->AppendElement(PropertyTarget(this)));
  if (slot == nullptr) {
    delete sound;
    return -1;
  }
  slot->Reset(sound);
  return static_cast<int>(m_ambientSounds.GetCount() - 1);
}

// The slot is emptied, not removed, so the indices of the other sounds stay valid and
// PutAmbientSound can fill the gap later. An index past the end does nothing.
void CLayerSaveData::DeleteAmbientSound(std::uint32_t index)
{
  if (index < m_ambientSounds.GetCount()) {
    m_ambientSounds[index].Reset();
  }
}

CLayerCustomSaveData* CLayerSaveData::GetCustomMapProperties() const
{
  return m_customMapProperties.Get();
}

// The record owns the map, so callers must not delete it. A map that came in with the loaded
// properties is returned as it is; a new one is made only when the pointer is empty.
CWayPointMap* CLayerSaveData::GetPathData()
{
  if (m_pathData.Get() == nullptr) {
    auto* map = new CWayPointMap();
    map->ResetProperties();
    m_pathData.Reset(map);
  }
  return m_pathData.Get();
}

CPathPointListListCache* CLayerSaveData::GetActivePaths()
{
  if (m_activePaths.Get() == nullptr) {
    auto* cache = new CPathPointListListCache();
    cache->ResetProperties();
    m_activePaths.Reset(cache);
  }
  return m_activePaths.Get();
}

int CLayerSaveData::AddUpdateMonitor(CLayerPart* part, std::uint32_t halfWidth, std::uint32_t halfHeight)
{
  return m_monitors.Add(part, halfWidth, halfHeight);
}

void CLayerSaveData::RemoveUpdateMonitor(CLayerPart* part)
{
  m_monitors.Remove(part);
}

// --- Per-step update ---

void CLayerSaveData::UpdateParts(const std::vector<CRect>& viewRects, float step)
{
  // Has to come before the gathering, so that parts are activated before their first update and a
  // part that becomes Active in its own start can already be found by the queries below.
  ActivateAllOnce();
  CTempList list;
  BorrowTempList(list);
  list->Reset();
  GatherMonitoredParts(*list);
  AppendAlwaysUpdated(*list, NextQueryStamp(list.Get()));
  // The views add to the same list as the monitors, so a part near a monitor is updated even when
  // no view is close to it.
  for (const CRect& rect : viewRects) {
    m_parts.QueryEx(*list, &rect, ShapeKindFullBounds, LayerPartActive, 0, 0, false);
  }
  // Parts that die in the step leave the monitors in one pass at its end.
  m_monitors.BeginBatch();
  m_parts.UpdateParts(*list, step);
  m_monitors.EndBatch();
  // Actions run after the batch has ended, so they meet monitors from which the dead parts are
  // already gone.
  m_actionQueue.RunDueActions();
}

// The flag is a saved property, so a game saved after its first step does not activate its parts a
// second time when loaded.
void CLayerSaveData::ActivateAllOnce()
{
  if (m_hasBeginBeenCalled != 0) {
    return;
  }
  CTempList list;
  BorrowTempList(list);
  list->Reset();
  m_parts.QueryEx(*list, nullptr, ShapeKindFullBounds, LayerPartActive, 0, 0, false);
  // The list is filled before the first Activate call, so the loop runs over the parts found then.
  // The flag is set only after the loop; until then HasBeginBeenCalled still answers false.
  for (std::uint32_t i = 0; i < list->GetCount(); ++i) {
    list->GetPartAs<CLayerPart>(i)->Activate();
  }
  m_hasBeginBeenCalled = 1;
}

// Adds the Active parts around each monitored part. Monitors marked as always updated are left
// out, because AppendAlwaysUpdated handles them; a monitor whose part is gone or not Active adds
// nothing.
void CLayerSaveData::GatherMonitoredParts(CObjectPointerList& list)
{
  for (std::uint32_t i = 0; i < m_monitors.GetCount(); ++i) {
    const CUpdateMonitorInfo* info = m_monitors.GetAt(i);
    CLayerPart* part = info != nullptr ? info->GetPart() : nullptr;
    if (part == nullptr || (part->GetFlags() & LayerPartActive) == 0 || info->IsAlwaysUpdated()) {
      continue;
    }
    const CRect area = MonitorArea(part->GetXInt(), part->GetYInt(), info->GetHalfWidth(), info->GetHalfHeight());
    m_parts.QueryEx(list, &area, ShapeKindFullBounds, LayerPartActive, 0, 0, false);
  }
}

// The counterpart of GatherMonitoredParts: it takes only the monitors skipped there for being
// always updated, and adds the part itself without looking at its surroundings.
void CLayerSaveData::AppendAlwaysUpdated(CObjectPointerList& list, std::uint32_t)
{
  for (std::uint32_t i = 0; i < m_monitors.GetCount(); ++i) {
    const CUpdateMonitorInfo* info = m_monitors.GetAt(i);
    CLayerPart* part = info != nullptr ? info->GetPart() : nullptr;
    if (part != nullptr && (part->GetFlags() & LayerPartActive) != 0 && info->IsAlwaysUpdated()) {
      list.AddIfBelowLimit(part);
    }
  }
}

// --- Flag reports ---

void CLayerSaveData::OnPartFlagsChanged(CLayerPart* part, std::uint32_t oldFlags, std::uint32_t changedBits)
{
  // The hook comes before the network check, so it also sees changes in single player and calls
  // with a null part.
  if (FlagsChangedHookForTesting()) {
    FlagsChangedHookForTesting()(part, oldFlags, changedBits);
  }
  if (!g_networkGame || part == nullptr) {
    return;
  }
  const EFlagReport report = ClassifyFlagChange(part, oldFlags, changedBits);
  if (report != FlagReportNone) {
    SendFlagReport(part, report);
  }
}

// Compares the exact class name, so a class derived from CEntityBase but registered under its own
// name does not count as static.
bool CLayerSaveData::IsStaticMapClass(const CLayerPart* part)
{
  const char* className = part->GetClassInfo()->GetClassName();
  for (const char* name : kStaticMapClassNames) {
    if (std::strcmp(className, name) == 0) {
      return true;
    }
  }
  return false;
}

// Must run after the part has taken its new flags, since they are read from the part. Static map
// classes are reported by flags, and only when they have a name.
EFlagReport CLayerSaveData::ClassifyFlagChange(CLayerPart* part, std::uint32_t oldFlags, std::uint32_t changedBits)
{
  if (part->GetLayer() == nullptr) {
    return FlagReportNone;
  }
  if (IsStaticMapClass(part)) {
    const char* name = part->GetName();
    return name != nullptr && name[0] != '\0' ? FlagReportPartFlags : FlagReportNone;
  }
  const std::uint32_t newFlags = part->GetFlags();
  // The mask covers bits 16, 17, 21, 22 and 23. Old flags 0x00010000 and new flags 0 differ in bit
  // 16 and go on; a difference in bit 0 alone ends here.
  if (((oldFlags ^ newFlags) & kTerrainFlagMask) == 0) {
    return FlagReportNone;
  }
  // A moving part gives no terrain report. The change counts if the part is now stationary or
  // marked for deletion, or if it has just stopped being stationary, which only changedBits can
  // show.
  const bool stillOrGoing = (newFlags & (LayerPartMarkedForDeletion | LayerPartStationary)) != 0;
  if (!stillOrGoing && (changedBits & LayerPartStationary) == 0) {
    return FlagReportNone;
  }
  CRect bounds;
  // Without appearance bounds there is no rectangle to report.
  return part->GetBounds(bounds, ShapeKindAppearance, 0) ? FlagReportTerrainRect : FlagReportNone;
}

// The running game writes the report into every other player's packet.
void CLayerSaveData::SendFlagReport(CLayerPart* part, EFlagReport report)
{
  // The hook is told even when no game is running, so a report can be observed without one.
  if (FlagReportHookForTesting()) {
    FlagReportHookForTesting()(part, report);
  }
  CRunningGame* game = GetRunningGame();
  if (game == nullptr) {
    return;
  }
  if (report == FlagReportPartFlags) {
    game->SendPartFlags(part);
  } else if (report == FlagReportTerrainRect) {
    game->SendTerrainRect(part);
  }
}

void CLayerSaveData::SetFlagsChangedHookForTesting(FlagsChangedHook hook)
{
  FlagsChangedHookForTesting() = std::move(hook);
}

void CLayerSaveData::SetFlagReportHookForTesting(FlagReportHook hook)
{
  FlagReportHookForTesting() = std::move(hook);
}

void CLayerSaveData::SetNetworkGame(bool networkGame)
{
  g_networkGame = networkGame;
}

bool CLayerSaveData::IsNetworkGame()
{
  return g_networkGame;
}

// Release empties the record's pointer, so the action is handed out once and a second call gives
// null.
CAction* CLayerSaveData::TakeFirstLoadAction()
{
  CPersistentObject* object = m_firstLoadAction.Release();
  auto* action = dynamic_cast<CAction*>(object);
  if (action == nullptr) {
    delete object; // data of another class is no action to run
  }
  return action;
}

// --- Entity upgrade ---

void CLayerSaveData::UpgradeEntitiesToModelClass()
{
  // Replaces one entity per pass and then queries again, because the list still holds the deleted
  // part. Three entities to replace therefore take four passes, the last of which finds nothing.
  CTempList list;
  BorrowTempList(list);
  bool replaced = true;
  while (replaced) {
    replaced = false;
    list->Reset();
    // No flag is demanded here, unlike in the update queries, so inactive entities are upgraded
    // too.
    m_parts.QueryEx(*list, nullptr, ShapeKindFullBounds, 0, 0, 0, false);
    for (std::uint32_t i = 0; i < list->GetCount() && !replaced; ++i) {
      CLayerPart* part = list->GetPartAs<CLayerPart>(i);
      CClassInfo* targetClass = nullptr;
      if (!IsEntityNeedingUpgrade(part, targetClass)) {
        continue;
      }
      auto* upgraded = dynamic_cast<CLayerPart*>(CClassRegistry::Get().CreateObject(targetClass->GetClassName()));
      if (upgraded == nullptr) {
        continue;
      }
      upgraded->CopyPropertiesFrom(*part);
      // The new part goes in before the old one is deleted, so a refused Add leaves the old entity
      // in place. Such a failure does not set replaced, which keeps the outer loop from repeating
      // it forever.
      if (!m_parts.Add(upgraded)) {
        delete upgraded;
        continue;
      }
      m_parts.RemoveAndDelete(part);
      replaced = true;
    }
  }
}

// --- Sound settings ---

// The sound device has no environment effects yet; only the rolloff reaches it.
void CLayerSaveData::OnEnvironmentTypeSet(std::int32_t type)
{
  m_environmentType = type;
}

// The value is stored first, so the record keeps it even when there is no sound device to pass it
// to.
void CLayerSaveData::OnRolloffSet(float rolloff)
{
  m_rolloff = rolloff;
  if (GetSoundDevice() != nullptr) {
    GetSoundDevice()->SetRolloffFactor(rolloff);
  }
}

void CLayerSaveData::OnEnvironmentSizeSet(float size)
{
  m_environmentSize = size;
}

// --- Files ---

void CLayerSaveData::NoteTextCutShort()
{
  // An earlier message is kept, since the first failure is closer to the cause.
  if (m_readError == nullptr) {
    m_readError = "The map ends inside a block: the file was cut short.";
  }
}

// The result of the check is not used: it is called for the message it leaves in m_readError when
// the size is unusable.
void CLayerSaveData::NoteTextWithoutSize()
{
  if (m_readError == nullptr) {
    HasUsableSize();
  }
}

// Both sides must lie between 1 and 32767: 32767 passes, 32768 and 0 are refused. The sizing
// methods call this first, so neither the grid nor the terrain is given a size outside that range.
bool CLayerSaveData::HasUsableSize()
{
  // Larger maps would not fit the 16-bit edges of the view message.
  if (m_width > kMaximumSize || m_height > kMaximumSize || m_width == 0 || m_height == 0) {
    m_readError = "The map's Width or Height is 0 or above 32767.";
    return false;
  }
  return true;
}

bool CLayerSaveData::SizeGrid()
{
  if (!HasUsableSize()) {
    return false;
  }
  // Resizing drops the cells: the parts filed in them go first, so a second
  // part list replaces the first instead of leaking it.
  m_parts.Clear();
  // The casts lose nothing, because HasUsableSize has already limited both values to 32767.
  if (!m_parts.SetSize(static_cast<std::int32_t>(m_width), static_cast<std::int32_t>(m_height))) {
    m_readError = "The map's grid could not be sized.";
    return false;
  }
  return true;
}

bool CLayerSaveData::SizeTerrain()
{
  if (!HasUsableSize()) {
    return false;
  }
  m_terrain->SetPixelSize(m_width, m_height);
  return true;
}

// The terrain is left alone when the grid could not be sized.
bool CLayerSaveData::SizeGridAndTerrain()
{
  return SizeGrid() && SizeTerrain();
}

// The two key names must stay the same as those ReadUnknownKey compares with, or the blocks would
// not be recognised on reading.
void CLayerSaveData::WriteExtraText(CTextObjectFile& file)
{
  file.WriteText("Tree List=");
  WriteObjectText(&m_parts, file);
  file.WriteText("Plasma Ground=");
  WriteObjectText(m_terrain.get(), file);
}

void CLayerSaveData::ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file)
{
  const bool treeList = CompareTrimmed(key, "Tree List") == 0;
  if (treeList || CompareTrimmed(key, "Plasma Ground") == 0) {
    // Each block sizes only its own target. Sizing both here would clear the parts already read
    // from "Tree List" as soon as "Plasma Ground" came. On a bad size the block is skipped, so
    // that its lines are not taken for keys of the record.
    if (!(treeList ? SizeGrid() : SizeTerrain())) {
      SkipUnknownBlock(key, value, file);
    } else if (treeList) {
      ReadObjectText(&m_parts, file);
    } else {
      ReadTerrainText(file);
    }
    return;
  }
  if (CompareTrimmed(key, "Default Spawn Point") == 0) {
    AddDefaultSpawnPoint(value);
    return;
  }
  CRunningGame* game = GetRunningGame();
  // The game is asked only about keys the record does not know itself. True means it has dealt
  // with the key and its block; otherwise the block is skipped below.
  if (m_layer != nullptr && game != nullptr && game->HandleCustomMapKey(m_layer, key, value, file)) {
    return;
  }
  SkipUnknownBlock(key, value, file);
}

void CLayerSaveData::ReadTerrainText(CTextObjectFile& file)
{
  // Cleared first, so that an old terrain error is not taken for one from this block. The message
  // is then copied only if the record has none yet.
  m_terrain->ClearReadError();
  ReadObjectText(m_terrain.get(), file);
  if (m_terrain->GetReadError() != nullptr && m_readError == nullptr) {
    m_readError = m_terrain->GetReadError();
  }
}

// Looks the descriptor up once and keeps it. The name must go on finding the team array of
// DeclareProperties, because the result is used without a check.
CArrayProperty& CLayerSaveData::TeamArrayDescriptor()
{
  static auto* descriptor = static_cast<CArrayProperty*>(GetStaticClassInfo()->FindProperty("Team Info"));
  return *descriptor;
}

// Turns the key into a team that has only its spawn point name set here. Two such keys append two
// teams, in the order of the file.
void CLayerSaveData::AddDefaultSpawnPoint(const char* name)
{
  auto* slot = static_cast<TObjectPtr<CTeamInfo>*>(TeamArrayDescriptor().AppendElement(PropertyTarget(this)));
  if (slot == nullptr) {
    return;
  }
  auto* team = new CTeamInfo();
  team->SetSpawnPointName(name);
  slot->Reset(team);
}

// The blocks are written one after the other, parts first, and ReadExtraBinary relies on exactly
// this order.
void CLayerSaveData::WriteExtraBinary(CTextObjectFile& file)
{
  WriteObjectBinary(&m_parts, file);
  WriteObjectBinary(m_terrain.get(), file);
}

// Width and Height must already be loaded, as the grid and terrain are sized from them. A failed
// size keeps its own message; if the parts cannot be read, the terrain is not tried, because its
// start in the file is then unknown.
bool CLayerSaveData::ReadExtraBinary(CTextObjectFile& file)
{
  if (!SizeGridAndTerrain()) {
    return false;
  }
  const bool gridRead = ReadObjectBinary(&m_parts, file);
  const bool terrainRead = gridRead && ReadObjectBinary(m_terrain.get(), file);
  if (!terrainRead) {
    m_readError = "The layer's parts or terrain are damaged.";
  }
  return terrainRead;
}

// The grid and terrain are not declared as properties, so the call is passed on to them by hand,
// the terrain before the parts.
void CLayerSaveData::AfterLoad()
{
  CPersistentObject::AfterLoad();
  m_terrain->AfterLoad();
  m_parts.AfterLoad();
}
