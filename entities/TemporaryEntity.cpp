/*
 * Ties a marker entity to its pool entry: the entry listens to the entity, drops its reference
 * when the entity announces its deletion, and disposes of the entity when it is itself destroyed.
 * Sequence requests compete by name, and the winner is looked up in the entity's model.
 */
#include "entities/TemporaryEntity.h"

#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "entities/EntityAnimated.h"
#include "graphics/Model.h"

namespace
{

const char* const kIdle = "Idle";

// Whether a stored name gives way to the new one.
bool GivesWay(const char* stored, const char* name)
{
  // A stored "Walk" asked for "Crouch" stays "Walk", and a stored "Run" stays whatever is asked.
  return EqualsNoCase(stored, kIdle) || EqualsNoCase(stored, "Crouch") ||
         (EqualsNoCase(stored, "Walk") && EqualsNoCase(name, "Run"));
}

} // namespace

IMPLEMENT_PERSISTENT(CTemporaryEntity, 1.0f, CPersistentObject)

void CTemporaryEntity::DeclareProperties(CPropertyBuilder<CTemporaryEntity>& p)
{
  p.ObjectRef("Temporary Part", &CTemporaryEntity::m_entity, CEntityAnimated::GetStaticClassInfo());
  p.Int("Ref Count", &CTemporaryEntity::m_refCount, 0);
  p.Int("Active Count", &CTemporaryEntity::m_activeCount, 0);
  p.String("Sequence", &CTemporaryEntity::m_sequence, kIdle);
}

CTemporaryEntity::~CTemporaryEntity()
{
  CEntityAnimated* entity = GetEntity();
  if (entity == nullptr) {
    return;
  }
  // Unhooked first, so that the entity's own "Delete" notice cannot reach an entry that is being
  // destroyed.
  entity->RemoveListener(this);
  m_entity.Set(nullptr);
  if (entity->GetLayer() != nullptr) {
    // A marker dies quietly: no explosion or death sound of its model.
    entity->CLayerPart::Die();
  } else {
    delete entity;
  }
}

void CTemporaryEntity::AfterLoad()
{
  CPersistentObject::AfterLoad();
  if (CEntityAnimated* entity = GetEntity()) {
    entity->AddListener(this);
  }
}

void CTemporaryEntity::Notify(CPersistentObject* sender, const char* text)
{
  if (sender != nullptr && sender == m_entity.GetObject() && CompareNoCase(text, "Delete") == 0) {
    m_entity.Set(nullptr);
  }
}

CEntityAnimated* CTemporaryEntity::GetEntity() const
{
  return m_entity.Get();
}

void CTemporaryEntity::SetEntity(CEntityAnimated* entity)
{
  if (CEntityAnimated* old = GetEntity()) {
    old->RemoveListener(this);
  }
  m_entity.Set(entity);
  if (entity != nullptr) {
    entity->AddListener(this);
  }
}

void CTemporaryEntity::SetSequence(const char* name)
{
  if (name == nullptr) {
    name = kIdle;
  }
  if (GivesWay(m_sequence.GetText(), name)) {
    m_sequence = name;
  }
  // The name is already stored by now, so a request made without an entity or model still counts.
  CEntityAnimated* entity = GetEntity();
  CModel* model = entity != nullptr ? entity->GetModel() : nullptr;
  if (model == nullptr) {
    return;
  }
  int index = model->FindSequence(m_sequence.GetText());
  if (index < 0) {
    // The fallback also replaces the stored name, so a name the model lacks cannot block later
    // requests. If "Idle" is missing too, the entity keeps the sequence it shows.
    m_sequence = kIdle;
    index = model->FindSequence(kIdle);
  }
  if (index >= 0) {
    entity->SetSequenceIndex(index);
  }
}
