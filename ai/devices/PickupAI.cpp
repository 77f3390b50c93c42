/*
 * Hands an item to a part that touches the pickup, then deletes the pickup or hides it until it
 * respawns. AllowCollision decides whether a contact counts, LetPassThrough keeps the pickup from
 * stopping anyone, and OnCollide gives the item. Respawn mode, timing and an optional item of its
 * own live in a COverridePickupAI on the same owner, looked up through FindOverride whenever
 * needed. The collideable and visible flags link the two halves: OnCollide clears them on a
 * respawning pickup, and Update reads them to tell whether it is there and sets them to bring it
 * back.
 */
#include "ai/devices/PickupAI.h"

#include "core/ClassRegistry.h"
#include "core/ErrorReporting.h"
#include "core/NamedList.h"
#include "core/PropertyBuilder.h"
#include "core/Random.h"
#include "core/StringUtil.h"
#include "core/TextObjectFile.h"
#include "entities/EntityCharacter.h"
#include "graphics/Model.h"
#include "graphics/Polygon2D.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "items/InventoryItem.h"
#include "items/InventoryItemDefinition.h"
#include "kernel/CategoryList.h"
#include "kernel/EntityBase.h"
#include "kernel/GameContext.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"

#include <cmath>
#include <memory>
#include <string>

namespace
{
constexpr float kTwoPi = 6.2831855f;
// Keeps the delay above zero, since GridIndex divides by it.
constexpr float kMinRespawnDelay = 0.01f;
constexpr std::uint32_t kPresenceFlags = LayerPartCollideable | LayerPartVisible;

// Both flags must be set here, and both clear in IsGone. A part with just one of them is neither
// present nor gone, and Update neither shows it again nor drops copies for it.
bool IsPresent(const CLayerPart* part)
{
  return (part->GetFlags() & kPresenceFlags) == kPresenceFlags;
}

bool IsGone(const CLayerPart* part)
{
  return (part->GetFlags() & kPresenceFlags) == 0;
}

constexpr const char* kNoItemName = "!None";

// The index of "!None" in the definition list; a list without it counts 0.
int NoneItemIndex()
{
  const int index = GetInventoryDefinitionList()->Find(kNoItemName);
  return index < 0 ? 0 : index;
}

// The definition of the index when it can be had now (not while it loads).
CInventoryItemDefinition* DefinitionIfAvailable(int index)
{
  // The range and loading checks come before GetEntry, so an entry still loading isn't asked for.
  // An entry of another class gives null through the cast.
  CObjectFileTable& table = GetInventoryDefinitionTable();
  if (index < 0 || index >= table.GetEntryCount() || table.IsItemLoading(index)) {
    return nullptr;
  }
  return dynamic_cast<CInventoryItemDefinition*>(table.GetEntry(index));
}

// The game clock in full precision; 0 without a game.
double GameClock(const CLayerPart* owner)
{
  const CGameContext* game = owner->GetGameContext();
  return game != nullptr ? game->GetClockTime() : 0.0;
}

CProperty* ModelChoice(const char* name, std::int32_t CPickupAI::*field)
{
  return new CIndexEnumProperty(name, CFieldAccess::Of(field), 4, &GetModelTableList, 1, false);
}
} // namespace

CNamedList* GetPickupRespawnModeList()
{
  static const SNamedRecord records[] = {{PickupDontRespawn, "Don't Respawn", nullptr},
                                         {PickupRespawnDelayAfterPickup, "Respawn Delay After Pickup", nullptr},
                                         {PickupRespawnRegularlyIfGone, "Respawn Regularly If Gone", nullptr},
                                         {PickupRespawnRegularlyAccumulate, "Respawn Regularly (Accumulate)", nullptr},
                                         {0, nullptr, nullptr}};
  static CRecordTableList list(records);
  return &list;
}

IMPLEMENT_PERSISTENT(COverridePickupAI, 1.0f, CLayerPartAI)

void COverridePickupAI::DeclareProperties(CPropertyBuilder<COverridePickupAI>& p)
{
  p.Object("Item", &COverridePickupAI::m_item, CInventoryItem::GetStaticClassInfo());
  p.Enum("Respawn Mode", &COverridePickupAI::m_respawnMode, &GetPickupRespawnModeList, "Don't Respawn");
  p.Float("Respawn Delay", &COverridePickupAI::m_respawnDelay, 15.0f, 1, kMinRespawnDelay, 86400.0f).Unit("Seconds");
  p.Float("Min Respawn Delay", &COverridePickupAI::m_minRespawnDelay, 0.0f).Unit("Seconds");
  p.Float("Debug/TimeUntilNextRespawn", &COverridePickupAI::m_timeUntilNextRespawn, 0.0f).Unit("Seconds");
  p.Float("Debug/Time Offset", &COverridePickupAI::m_timeOffset, 0.0f).Unit("Seconds");
  p.Double("Debug/Last Simulation Time", &COverridePickupAI::m_lastSimulationTime, 0.0);
}

COverridePickupAI::~COverridePickupAI() = default;

CInventoryItem* COverridePickupAI::GetItem() const
{
  return m_item.Get();
}

void COverridePickupAI::SetItem(CInventoryItem* item)
{
  m_item.Reset(item);
}

// The limit is applied on reading too, so a smaller stored value cannot reach the divisions.
float COverridePickupAI::GetRespawnDelay() const
{
  return m_respawnDelay < kMinRespawnDelay ? kMinRespawnDelay : m_respawnDelay;
}

// The number of whole delays between the grid's base and the time. With a delay of 15, a time 40
// seconds after the base has index 2.
long long COverridePickupAI::GridIndex(double time) const
{
  return static_cast<long long>(std::trunc((time - GridBase()) / GetRespawnDelay()));
}

float COverridePickupAI::TimeToNextGridPoint(double now) const
{
  // The next grid point is one index further on: 40 seconds after the base with a delay of 15, it
  // lies at 3 * 15 = 45, so 5 seconds remain. The sum stays in double, and only the short
  // difference is narrowed to float.
  const double next = GridBase() + static_cast<double>(GridIndex(now) + 1) * GetRespawnDelay();
  return static_cast<float>(next - now);
}

IMPLEMENT_PERSISTENT(CPickupAI, 10.0f, CFlyweightLayerPartAI)

void CPickupAI::DeclareProperties(CPropertyBuilder<CPickupAI>& p)
{
  // A list without "!None" counts entry 0 as none, by default too.
  p.AddDescriptor(new CIndexEnumProperty("Normal Item", CFieldAccess::Of(&CPickupAI::m_normalItem), 4,
                                         &GetInventoryDefinitionList, 1, false, kNoItemName));
  p.Object("Special Item", &CPickupAI::m_specialItem, CInventoryItem::GetStaticClassInfo());
  p.AddDescriptor(ModelChoice("Pickup Effect", &CPickupAI::m_pickupEffect));
  // The game's categories always hold "Player" (its preload insists); a
  // program without them lets nobody pick up by default.
  p.Flags("Pickup/Who Can Pick Up", &CPickupAI::m_whoCanPickUp, &GetCategoryList(), "Player").DefaultMayBeMissing();
}

CPickupAI::~CPickupAI() = default;

CInventoryItem* CPickupAI::GetSpecialItem() const
{
  return m_specialItem.Get();
}

void CPickupAI::SetSpecialItem(CInventoryItem* item)
{
  m_specialItem.Reset(item);
}

// Null for a missing owner or one without the override AI; callers take that as no item of its own
// and no respawning.
COverridePickupAI* CPickupAI::FindOverride(CLayerPart* owner)
{
  return owner != nullptr
             ? static_cast<COverridePickupAI*>(owner->FindAI(COverridePickupAI::GetStaticClassInfo(), false))
             : nullptr;
}

// The override's item comes first, then the default item of the normal item's definition, then the
// special item. The special item also serves while the definition cannot be had yet. A definition
// that is available decides the result even when its default item is null.
CInventoryItem* CPickupAI::GetItemToGive(CLayerPart* owner) const
{
  const COverridePickupAI* override = FindOverride(owner);
  if (override != nullptr && override->GetItem() != nullptr) {
    return override->GetItem();
  }
  if (m_normalItem != NoneItemIndex()) {
    if (const CInventoryItemDefinition* definition = DefinitionIfAvailable(m_normalItem)) {
      return definition->GetDefaultInventoryItem();
    }
  }
  return m_specialItem.Get();
}

bool CPickupAI::MayPickUp(const CLayerPart* other) const
{
  // The mask limits the match to category bits, so a shared flag such as visible or collideable
  // cannot let a part pick up.
  return (other->GetFlags() & m_whoCanPickUp & LayerPartCategoryMask) != 0;
}

void CPickupAI::OnAttach(CLayerPart* owner)
{
  owner->SetFlags(LayerPartTriesToCollide);
}

bool CPickupAI::AllowCollision(CLayerPart* owner, CLayerPart* other, CSegment2D*)
{
  if (other == nullptr) {
    return false;
  }
  const CInventoryItem* item = GetItemToGive(owner);
  // With nothing to give the contact is still allowed, but OnCollide then returns without changing
  // anything.
  if (item == nullptr) {
    return true;
  }
  // A character that already holds an item it can have only one of gets no collision, so the
  // pickup stays where it is. Other parts skip this test and depend on CanBeAddedTo alone.
  if (MayPickUp(other) && dynamic_cast<CEntityCharacter*>(other) != nullptr) {
    const CInventoryItemDefinition* definition = item->GetDefinition();
    const CInventory* inventory = other->GetInventory();
    if (definition != nullptr && definition->CanOnlyHaveOne() && inventory != nullptr &&
        inventory->IndexOfSameDefinition(item) >= 0) {
      return false;
    }
  }
  return item->CanBeAddedTo(other);
}

bool CPickupAI::LetPassThrough(CLayerPart*, CLayerPart*, CSegment2D*)
{
  return true;
}

void CPickupAI::OnCollide(CLayerPart* owner, CLayerPart* other, const SFloatPair&, const SFloatPair&, float passThrough)
{
  // Only contacts that pass through the pickup give the item; a null partner has nothing to
  // receive it.
  if (passThrough == 0.0f || other == nullptr) {
    return;
  }
  const CInventoryItem* item = GetItemToGive(owner);
  if (item == nullptr || !MayPickUp(other)) {
    return;
  }
  if (auto* entity = dynamic_cast<CEntityBase*>(owner)) {
    if (const CModel* model = entity->GetModel()) {
      owner->PlaySound(model->GetActivateSound());
    }
  }
  // A respawning pickup is only hidden, because Update must go on running to bring it back. Any
  // other is marked for deletion rather than deleted here, since the owner and its item are still
  // used below.
  const COverridePickupAI* override = FindOverride(owner);
  if (override != nullptr && override->GetRespawnMode() != PickupDontRespawn) {
    owner->ClearFlags(kPresenceFlags);
  } else {
    owner->SetFlags(LayerPartMarkedForDeletion);
  }
  if (item->CanBeAddedTo(other)) {
    item->AddTo(owner, other);
  }
  // Effect 0 stands for no effect.
  if (m_pickupEffect != 0) {
    if (CGameContext* game = owner->GetGameContext()) {
      game->SpawnModelAtPart(owner->GetLayer(), m_pickupEffect, owner, owner, false, owner->GetFacing());
    }
  }
}

// Starts the override's timing afresh. The random offset lies between 0 and one delay, so pickups
// with equal delays get different offsets. The last simulation time is set to the current clock,
// so the first update doesn't count the time before the pickup began.
bool CPickupAI::Begin(CLayerPart* owner)
{
  if (COverridePickupAI* override = FindOverride(owner)) {
    const float delay = override->GetRespawnDelay();
    override->SetTimeUntilNextRespawn(delay);
    override->SetTimeOffset(GetSharedFloatRandom().RandomFloat(0.0f, delay));
    override->SetLastSimulationTime(GameClock(owner));
  }
  return CFlyweightLayerPartAI::Begin(owner);
}

// Time comes from the game clock instead of the step, so a stretch in which the pickup got no
// updates still counts toward its respawn.
void CPickupAI::Update(CLayerPart* owner, float)
{
  COverridePickupAI* override = FindOverride(owner);
  if (override == nullptr || override->GetRespawnMode() == PickupDontRespawn) {
    return;
  }
  const double now = GameClock(owner);
  // The subtraction is done in double first; a large clock value narrowed to float would lose the
  // small differences between updates.
  const auto elapsed = static_cast<float>(now - override->GetLastSimulationTime());
  const float delay = override->GetRespawnDelay();
  switch (override->GetRespawnMode()) {
  case PickupRespawnDelayAfterPickup:
    override->SetLastSimulationTime(now);
    if (IsPresent(owner)) {
      // While the pickup is present the countdown is held at the full delay, so the wait starts
      // only once it has been taken.
      override->SetTimeUntilNextRespawn(delay);
    } else if (IsGone(owner)) {
      override->SetTimeUntilNextRespawn(override->GetTimeUntilNextRespawn() - elapsed);
      if (override->GetTimeUntilNextRespawn() < 0.0f) {
        owner->SetFlags(kPresenceFlags);
        override->SetTimeUntilNextRespawn(delay);
      }
    }
    break;
  case PickupRespawnRegularlyIfGone:
    override->SetLastSimulationTime(now);
    if (IsPresent(owner)) {
      // While present, the countdown follows the grid, so a taken pickup returns at the next grid
      // point and not a full delay later. With a delay of 15, one taken 40 seconds after the base
      // is back after about 5 seconds.
      override->SetTimeUntilNextRespawn(override->TimeToNextGridPoint(now));
    } else if (IsGone(owner)) {
      override->SetTimeUntilNextRespawn(override->GetTimeUntilNextRespawn() - elapsed);
      if (override->GetTimeUntilNextRespawn() < 0.0f) {
        owner->SetFlags(kPresenceFlags);
        // Back present: the countdown is the time to the next grid point, as
        // a present pickup's.
        override->SetTimeUntilNextRespawn(override->TimeToNextGridPoint(now));
      }
    }
    break;
  case PickupRespawnRegularlyAccumulate: {
    // Counts the grid points passed since the last update. With a delay of 15, going from 40 to 62
    // seconds after the base takes the index from 2 to 4, so two are due. A present pickup drops
    // two copies; a gone one merely reappears, however many have passed.
    const long long first = override->GridIndex(override->GetLastSimulationTime());
    const long long last = override->GridIndex(now);
    override->SetTimeUntilNextRespawn(override->TimeToNextGridPoint(now));
    const long long passed = last - first;
    if (passed > 0) {
      if (IsPresent(owner)) {
        // Limits the work after a long gap. Copies beyond the limit are not made up later, because
        // the last simulation time still moves on to now.
        const long long copies = passed < kMaxCopiesPerUpdate ? passed : kMaxCopiesPerUpdate;
        for (long long i = 0; i < copies; ++i) {
          DropCopy(owner);
        }
      } else if (IsGone(owner)) {
        owner->SetFlags(kPresenceFlags);
      }
    }
    // Must follow the computation of the first index, which needs the previous time.
    override->SetLastSimulationTime(now);
    break;
  }
  default:
    break;
  }
}

// Clones the pickup, turns off the clone's respawning and adds it to the active layer at a random
// offset from the owner's centre.
void CPickupAI::DropCopy(CLayerPart* owner)
{
  std::unique_ptr<CLayerPart> copy(dynamic_cast<CLayerPart*>(owner->Clone()));
  if (copy == nullptr) {
    return;
  }
  if (COverridePickupAI* override = FindOverride(copy.get())) {
    // A copy that kept the mode would drop copies itself, and their number would multiply.
    override->SetRespawnMode(PickupDontRespawn);
    // With respawning off, the override matters only for its item. One without an item is removed,
    // while one with an item must stay, because GetItemToGive reads it from there.
    if (override->GetItem() == nullptr) {
      copy->RemoveAndDeleteAI(override);
    }
  }
  const CPolygon2D* shape = copy->GetShape();
  const float meanRadius = shape != nullptr ? shape->GetMeanRadius() : 0.0f;
  CRandom& random = GetSharedFloatRandom();
  // The distance is at most one and a half mean radii: a mean radius of 20 gives 0 to 30. Without
  // a shape it is 0.
  const float r = random.RandomFloat(0.0f, 1.5f * meanRadius);
  const float a = random.RandomFloat(0.0f, kTwoPi);
  SFloatPair center;
  owner->GetCenter(center);
  copy->MoveCenterBy(center.x - r * std::sin(a), center.y + r * std::cos(a));
  copy->OnPlaced();
  CGameContext* game = owner->GetGameContext();
  CLayer* layer = game != nullptr ? game->GetActiveLayer() : nullptr;
  // The layer takes over the copy only when AddPart succeeds. In the other cases the unique_ptr
  // still owns it and deletes it on return.
  if (layer != nullptr && layer->AddPart(copy.get())) {
    copy.release();
  }
}

// Converts two older keys, whose value names the class of an item written out in the file, into a
// normal item index. Other keys, and these two with an empty value, go to the base class. If the
// object cannot be created, is no inventory item or has no available definition, the normal item
// keeps its value.
void CPickupAI::ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file)
{
  const bool legacyItemKey = CompareNoCase(key, "Inventory Item") == 0 || CompareNoCase(key, "Custom Item") == 0;
  if (!legacyItemKey || value == nullptr || *value == '\0') {
    CFlyweightLayerPartAI::ReadUnknownKey(key, value, file);
    return;
  }
  std::unique_ptr<CPersistentObject> object(CClassRegistry::Get().CreateObject(value));
  if (object == nullptr) {
    return;
  }
  // The item has to be read in full, because its definition index is among the loaded data and its
  // settings are compared below.
  object->LoadFromText(file);
  auto* item = dynamic_cast<CInventoryItem*>(object.get());
  if (item == nullptr) {
    return;
  }
  CInventoryItemDefinition* definition = DefinitionIfAvailable(item->GetDefinitionIndex());
  if (definition == nullptr) {
    return;
  }
  const std::string name = GetInventoryDefinitionList()->GetName(item->GetDefinitionIndex());
  CInventoryItem* defaultItem = definition->GetDefaultInventoryItem();
  if (defaultItem != nullptr) {
    // Only the definition index survives the conversion. Settings that differ from the default
    // item's would vanish unnoticed, so the difference is reported.
    if (CompareObjects(defaultItem, item) != 0) {
      ReportError("Please Check ", ("Please check the Default Item for Inventory Item Definition '" + name +
                                    "' it is not the same as a pickup AI in the level (write it down).")
                                       .c_str());
    }
  } else {
    ReportError(
        "Item Definition must be fixed",
        ("Item Definition '" + name + "' does not have a default item.  It MUST be fixed (write it down).").c_str());
  }
  // Reached after either report as well, so the pickup still refers to the definition. The loaded
  // item itself is deleted on return.
  m_normalItem = item->GetDefinitionIndex();
}
