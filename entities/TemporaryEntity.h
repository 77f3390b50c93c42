#pragma once
// CTemporaryEntity: one entry of the marker pool. It holds the marker entity
// (listening to it), how many holders share it and the sequence asked for
// it. A shared marker shows the most energetic movement asked: "Idle" and
// "Crouch" give way to any name, "Walk" only to "Run", "Run" to none.

#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"
#include "core/RefString.h"

#include <cstdint>

class CEntityAnimated;

class CTemporaryEntity : public CPersistentObject
{
  DECLARE_PERSISTENT(CTemporaryEntity)
public:
  CTemporaryEntity() = default;
  // Kills the entity where a layer holds it (the layer deletes it), else
  // deletes it at once.
  ~CTemporaryEntity() override;

  // An entry read back listens to its entity again.
  void AfterLoad() override;
  // "Delete" from the entity: it is gone.
  void Notify(CPersistentObject* sender, const char* text) override;

  CEntityAnimated* GetEntity() const;
  // Takes the entity over and listens to it.
  void SetEntity(CEntityAnimated* entity);
  std::int32_t GetRefCount() const { return m_refCount; }
  void SetRefCount(std::int32_t count) { m_refCount = count; }
  const char* GetSequence() const { return m_sequence.GetText(); }
  // Takes the name when the stored one gives way to it (none is "Idle"),
  // then shows the stored sequence, or "Idle" where the model lacks it.
  void SetSequence(const char* name);
  // The start of a step: every holder asks again.
  void ResetSequence() { m_sequence = "Idle"; }

private:
  TObjectRef<CEntityAnimated> m_entity;
  std::int32_t m_refCount = 0;
  // Saved with the entry; the pool does not use it.
  std::int32_t m_activeCount = 0;
  CRefString m_sequence{"Idle"};
};
