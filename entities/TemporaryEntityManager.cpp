/*
 * Keeps markers in slots whose indices the callers hold. Acquire shares a matching entry or makes
 * a new one, and Release counts the holders down and empties the slot with the last. Slots are
 * reused but not removed until Clear, so an index stays good while other entries come and go.
 * Sequence requests are renewed in steps: Animate moves the shown markers on and resets their
 * stored names, after which the holders ask again.
 */
#include "entities/TemporaryEntityManager.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityAnimated.h"
#include "graphics/RotationSequence.h"
#include "kernel/GameContext.h"
#include "kernel/Layer.h"

namespace
{

// Stationary, Collideable and Tries To Collide: a marker is never in the way.
constexpr std::uint32_t kMarkerClearedFlags = 0x2C0000;

// Looked up once by name and used without a check, so the text must match the one in
// DeclareProperties.
CArrayProperty& EntriesDescriptor()
{
  static auto* descriptor =
      static_cast<CArrayProperty*>(CTemporaryEntityManager::GetStaticClassInfo()->FindProperty("Temporary Entities"));
  return *descriptor;
}

// Through the game's hooks when a game runs; tools and tests tell the layer.
void AddPartToLayer(CLayerPart* part, CLayer* layer)
{
  if (CGameContext* game = FindGameContext(layer, part)) {
    game->AddPartToLayer(part, layer);
  } else if (layer != nullptr) {
    layer->AddPart(part);
  }
}

void RemovePartFromLayer(CLayerPart* part)
{
  CLayer* layer = part->GetLayer();
  if (CGameContext* game = part->GetGameContext()) {
    game->RemovePartFromLayer(part, layer);
  } else if (layer != nullptr) {
    layer->RemovePart(part);
  }
}

void ShowAsMarker(CEntityAnimated& entity)
{
  entity.ClearFlags(kMarkerClearedFlags);
  entity.SetFlags(LayerPartActive);
}

} // namespace

IMPLEMENT_PERSISTENT(CTemporaryEntityManager, 1.0f, CPersistentObject)

void CTemporaryEntityManager::DeclareProperties(CPropertyBuilder<CTemporaryEntityManager>& p)
{
  p.Array("Temporary Entities", &CTemporaryEntityManager::m_entries,
          ObjectElement("Temporary Entity", CTemporaryEntity::GetStaticClassInfo()), nullptr, true);
}

CTemporaryEntity* CTemporaryEntityManager::GetEntry(int index) const
{
  if (index < 0 || index >= GetCount()) {
    return nullptr;
  }
  return m_entries[static_cast<std::uint32_t>(index)].Get();
}

CEntityAnimated* CTemporaryEntityManager::GetEntity(int index) const
{
  CTemporaryEntity* entry = GetEntry(index);
  return entry != nullptr ? entry->GetEntity() : nullptr;
}

int CTemporaryEntityManager::FindShared(int modelIndex, const SFloatPair& point, CLayer* layer) const
{
  // The first match in slot order wins. Empty slots and entries whose entity is gone both give
  // null and are passed over.
  for (int i = 0; i < GetCount(); ++i) {
    CEntityAnimated* entity = GetEntity(i);
    if (entity == nullptr || entity->GetModelIndex() != modelIndex) {
      continue;
    }
    SFloatPair centre;
    entity->GetCenter(centre);
    if (centre.x == point.x && centre.y == point.y && (entity->GetLayer() == nullptr || entity->GetLayer() == layer)) {
      return i;
    }
  }
  return kNoEntry;
}

int CTemporaryEntityManager::Acquire(int modelIndex, const CClassInfo* entityClass, const SFloatPair& point,
                                     CLayerPart* creator, const char* sequence, bool share)
{
  CLayer* layer = creator != nullptr ? creator->GetLayer() : nullptr;
  if (share) {
    const int shared = FindShared(modelIndex, point, layer);
    if (shared != kNoEntry) {
      CTemporaryEntity* entry = GetEntry(shared);
      entry->SetRefCount(entry->GetRefCount() + 1);
      // A count of 1 after the increment means that the entry had no holder, so its marker is put
      // into the layer again. Release does not leave such an entry, since it empties the slot at
      // 1.
      if (entry->GetRefCount() == 1) {
        AddPartToLayer(entry->GetEntity(), layer);
      }
      // The new holder's name competes with the stored one: asking for "Walk" on a marker that
      // runs leaves it running.
      entry->SetSequence(sequence);
      return shared;
    }
  }
  CLayerPart* made = CreateEntityFromModel(modelIndex, entityClass, creator);
  auto* entity = dynamic_cast<CEntityAnimated*>(made);
  // Null either because nothing was made or because the part is not an animated entity; in the
  // first case the delete has no effect.
  if (entity == nullptr) {
    // Nothing to show: no entry is made.
    delete made;
    return kNoEntry;
  }
  auto* entry = new CTemporaryEntity();
  entry->ResetProperties();
  entry->SetEntity(entity);
  entity->MoveToward(point);
  entry->SetRefCount(1);
  entity->SetName("Temporary Entity");
  ShowAsMarker(*entity);
  AddPartToLayer(entity, layer);
  // The layer may change flags as it takes the part in.
  ShowAsMarker(*entity);
  const int index = StoreEntry(entry);
  // Must follow SetEntity, because the name is looked up in the entity's model.
  entry->SetSequence(sequence);
  return index;
}

int CTemporaryEntityManager::StoreEntry(CTemporaryEntity* entry)
{
  // Reuses the first empty slot: after index 1 of 0 to 2 is released, the next new entry gets 1
  // and the others keep their indices.
  for (int i = 0; i < GetCount(); ++i) {
    if (m_entries[static_cast<std::uint32_t>(i)].GetObject() == nullptr) {
      m_entries[static_cast<std::uint32_t>(i)].Reset(entry);
      return i;
    }
  }
  // The array grows by one through its property descriptor, which makes the new entry the last
  // one.
  auto* slot = static_cast<TObjectPtr<CTemporaryEntity>*>(EntriesDescriptor().AppendElement(PropertyTarget(this)));
  slot->Reset(entry);
  return GetCount() - 1;
}

void CTemporaryEntityManager::Release(int index)
{
  CTemporaryEntity* entry = GetEntry(index);
  if (entry == nullptr) {
    return;
  }
  if (entry->GetRefCount() == 1) {
    // Only the slot's content goes; removing the slot would shift the indices other callers hold.
    // The entry's destructor disposes of the marker. A count of 0 or less matches neither branch
    // and is left alone.
    m_entries[static_cast<std::uint32_t>(index)].Reset();
  } else if (entry->GetRefCount() > 1) {
    entry->SetRefCount(entry->GetRefCount() - 1);
  }
}

void CTemporaryEntityManager::SetSequence(int index, const char* name)
{
  if (CTemporaryEntity* entry = GetEntry(index)) {
    entry->SetSequence(name);
  }
}

void CTemporaryEntityManager::SetPosition(int index, const SFloatPair& point)
{
  if (CEntityAnimated* entity = GetEntity(index)) {
    entity->MoveToward(point);
  }
}

void CTemporaryEntityManager::AddToLayer(int index, CLayer* layer)
{
  if (CEntityAnimated* entity = GetEntity(index)) {
    AddPartToLayer(entity, layer);
  }
}

void CTemporaryEntityManager::RemoveFromLayer(int index)
{
  if (CEntityAnimated* entity = GetEntity(index)) {
    RemovePartFromLayer(entity);
  }
}

void CTemporaryEntityManager::Animate(float step)
{
  for (int i = 0; i < GetCount(); ++i) {
    CTemporaryEntity* entry = GetEntry(i);
    CEntityAnimated* entity = entry != nullptr ? entry->GetEntity() : nullptr;
    // An inactive marker is skipped whole: its frame stands still and its stored name is not
    // reset.
    if (entity == nullptr || (entity->GetFlags() & LayerPartActive) == 0) {
      continue;
    }
    if (const CRotationSequence* sequence = entity->GetCurrentSequence()) {
      const float frames = static_cast<float>(sequence->GetFramesPerRotation());
      float frame = entity->GetCurrentFrame() + step * sequence->GetFramesPerSecond();
      if (frames > 0.0f) {
        // With 8 frames at 10 per second, frame 7.5 and a step of 0.1 give 8.5, which wraps to
        // 0.5. The loop also takes in steps longer than a full round, and the test for frames
        // above 0 keeps it from running forever.
        while (frame >= frames) {
          frame -= frames;
        }
      }
      entity->SetCurrentFrame(frame);
    }
    // Only the stored name goes back to "Idle", so that any name can win next; the entity shows
    // its present sequence until someone asks.
    entry->ResetSequence();
  }
}

void CTemporaryEntityManager::Clear()
{
  // The test comes before the decrement, so three slots are visited as 2, 1, 0 and an empty pool
  // not at all. Entries are destroyed while all the slots still exist; the slots go afterwards,
  // from the end.
  for (int i = GetCount(); i-- > 0;) {
    m_entries[static_cast<std::uint32_t>(i)].Reset();
  }
  while (GetCount() > 0) {
    EntriesDescriptor().RemoveElement(PropertyTarget(this), static_cast<std::uint32_t>(GetCount() - 1));
  }
}
