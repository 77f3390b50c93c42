#pragma once
// CTemporaryEntityManager: the pool of short-lived marker entities (the
// selection marker under a member, the ground marker of a move order).
// Callers hold an index into the pool, not the entity. Markers of one model
// at exactly one point may be shared through the entry's count. An index of
// -1 names no entry; an index outside the pool or naming an empty slot (they
// come back from saved games) is ignored the same way.

#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"
#include "core/ScalarProperties.h"
#include "entities/TemporaryEntity.h"

class CClassInfo;
class CEntityAnimated;
class CLayer;
class CLayerPart;

class CTemporaryEntityManager : public CPersistentObject
{
  DECLARE_PERSISTENT(CTemporaryEntityManager)
public:
  static constexpr int kNoEntry = -1;

  // With share set, an entry of the model at exactly the point (in no layer
  // or the creator's) is shared; otherwise a new marker of the model and
  // class is placed there in the creator's layer. The entry's index, or -1
  // when no animated entity can be made of the model.
  int Acquire(int modelIndex, const CClassInfo* entityClass, const SFloatPair& point, CLayerPart* creator,
              const char* sequence, bool share);
  // One holder less; the last one deletes the entry and its marker.
  void Release(int index);
  void SetSequence(int index, const char* name);
  void SetPosition(int index, const SFloatPair& point);
  CEntityAnimated* GetEntity(int index) const;
  void AddToLayer(int index, CLayer* layer);
  void RemoveFromLayer(int index);
  // Plays every shown marker on and asks for the sequences afresh.
  void Animate(float step);
  // Deletes every entry, last first.
  void Clear();

  int GetCount() const { return static_cast<int>(m_entries.GetCount()); }
  CTemporaryEntity* GetEntry(int index) const;

private:
  int StoreEntry(CTemporaryEntity* entry);
  int FindShared(int modelIndex, const SFloatPair& point, CLayer* layer) const;

  TArray<TObjectPtr<CTemporaryEntity>> m_entries;
};
