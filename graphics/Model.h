#pragma once
// CModel: what every entity is made from: a named set of rotation sequences
// with the entity's physical and game settings (hit points, damage, movement,
// sounds, bounds polygon, default entity, AI, activities). Models live in one
// global table of lazily loaded entries and are referred to by index.
//
// Cache file (the object binary form, little-endian): f32 26.0, f32 1603.0,
// the 30 property values in registration order, then
//   u32 sequence count (0 fails the read), u32 n + n chars model name,
//   per entry: u8 0 (empty), or u8 1, u32 n + n chars + one 0 byte (the
//   sequence's name), and the CRotationSequence record.
// The file image stays in memory: names and frames point into it.

#include "core/IndexedResourceTable.h"
#include "core/ObjectProperties.h"
#include "core/RefString.h"
#include "core/ScalarProperties.h"
#include "graphics/Polygon2D.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CFrameLoadSteps;
class CLayerPart;
class CModel;
class CRotationSequence;

// The sequence names of a model as a named list (the choices of the
// model-sequence property).
class CModelSequenceList : public CNamedList
{
public:
  explicit CModelSequenceList(const CModel* model) : m_model(model) {}
  const char* GetName(int index) const override;
  int GetCount() const override;
  const char* GetTitle() const override { return "Model Sequences"; }

private:
  const CModel* m_model;
};

class CModel : public CPersistentObject
{
  DECLARE_PERSISTENT(CModel)
public:
  CModel();
  ~CModel() override;

  const char* GetLegacyName() const override { return m_legacyName.Get(); }
  void AfterLoad() override;
  void ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file) override;
  void WriteExtraBinary(CTextObjectFile& file) override;
  bool ReadExtraBinary(CTextObjectFile& file) override;
  virtual int GetMemoryUsage() const;

  void Clear();
  // Reads the model cache file of the screen depth; an empty model when it
  // does not open or does not hold together.
  void LoadFile(const char* folder, const char* name);
  // Builds the model from its source folder folder/name: "Properties.txt"
  // there holds the model's text form, and every sub-folder "-<sequence>"
  // one rotation sequence (its "Properties.txt" and images), in name order.
  // False, and an empty model, when there is no sequence.
  bool BuildFromSource(const char* folder, const char* name);
  // BuildFromSource, then writes the cache file of the screen depth.
  bool RebuildCacheFile(const char* folder, const char* name);

  std::uint32_t GetSequenceCount() const { return m_sequenceCount; }
  const char* GetSequenceName(std::uint32_t index) const;
  int FindSequence(const char* name) const;
  int IndexOfSequence(const CRotationSequence* sequence) const;
  CRotationSequence* GetSequence(std::uint32_t index) const;
  // Entry i, replaced by its link while it is "Editor Only" (unless exact).
  CRotationSequence* GetSequenceForDrawing(std::uint32_t index, bool exact) const;
  CRotationSequence* GetLinkedSequence(const CRotationSequence* sequence, bool exact) const;
  // The part of the model name after its first '-'; null when none.
  const char* GetNameSuffix() const;
  CPersistentObject* GetActivity(std::uint32_t index) const;
  std::uint32_t GetActivityCount() const { return m_activities.GetCount(); }
  float GetTurnSpeedRadians() const { return m_turnSpeed * 0.017453292f; }
  const char* GetDescriptionText() const;
  // The name texts use for the model's things ("Printable Name").
  const char* GetPrintableName() const { return m_printableName.GetText(); }
  const char* GetModelName() const { return m_modelName; }
  const char* GetDefaultSequenceName() const { return m_defaultSequence.Get(); }
  int GetSortingY() const { return m_sortingY; }
  // Shared by every entity that shows the model.
  void SetSortingY(int sortingY) { m_sortingY = sortingY; }
  const CPolygon2D& GetBoundsPolygon() const { return m_boundsPolygon; }
  CPersistentObject* GetDefaultEntity() const { return m_defaultEntity.GetObject(); }
  // Takes the entity over.
  void SetDefaultEntity(CPersistentObject* entity) { m_defaultEntity.Reset(entity); }
  // The owned fidget settings (an entity class's object), or none: then the
  // model's entities never fidget.
  CPersistentObject* GetFidgetSettings() const { return m_fidgetSettings.GetObject(); }
  // Index in the "Surface Types" list; 0 ("!None") when the model names none.
  int GetSurfaceType() const { return m_surfaceType; }
  CModelSequenceList& GetSequenceList() { return m_sequenceList; }
  int GetAlsoRender() const { return m_alsoRender; }
  // The damage settings: "Damage/Hit Points", "Damage/Collide Damage" and
  // its type, "Damage/Explosion Radial Damage", "Damage/Require LOS For
  // Damage"; "Explosion" (a model index, 0 none); the death and pain sounds
  // (sound bank entries).
  float GetHitPoints() const { return m_hitPoints; }
  float GetCollideDamage() const { return m_collideDamage; }
  int GetCollideDamageType() const { return m_collideDamageType; }
  float GetExplosionRadialDamage() const { return m_explosionRadialDamage; }
  bool RequiresLineOfSightForDamage() const { return m_requireLineOfSight != 0; }
  int GetExplosion() const { return m_explosion; }
  int GetDeathSound() const { return m_deathSound; }
  int GetPainSound() const { return m_painSound; }
  int GetActivateSound() const { return m_activateSound; }
  int GetCloseSound() const { return m_closeSound; }
  // Hit points per second that a closing or closed door deals.
  float GetClosingDamage() const { return m_closingDamage; }
  // "Move/Max Velocity", pixels per second.
  float GetMaxVelocity() const { return m_maxVelocity; }
  // How a moving entity of the model bounces off what it hits ("Move/Bounce
  // Factor", "Move/Min Bounce", "Move/Bounce Friction", "Move/Min Bounce
  // Friction").
  float GetBounceFactor() const { return m_bounceFactor; }
  float GetMinBounce() const { return m_minBounce; }
  float GetBounceFriction() const { return m_bounceFriction; }
  float GetMinBounceFriction() const { return m_minBounceFriction; }
  bool HoldsInPlaceBuffer() const { return m_inPlaceBuffer != nullptr; }

  // Building (tools and tests): the model name and the sequences; the model
  // takes the sequence.
  void SetModelName(const char* name);
  void AddSequence(const char* name, CRotationSequence* sequence);
  // Appends to "Activity/Activity" and takes the object over.
  void AddActivity(CPersistentObject* activity);
  void SetDescriptionScript(int index);

  // Fields the descriptors reach (public for the descriptor kinds).
  std::int32_t m_descriptionScript = 0;
  std::int32_t m_descriptionLine = 0;

private:
  void FreeSequences();

  TObjectPtr<CPersistentObject> m_modelAI;
  TArray<TObjectPtr<CPersistentObject>> m_activities;
  std::uint8_t m_requireLineOfSight = 0;
  CRefString m_printableName;
  float m_hitPoints = 0.0f;
  float m_collideDamage = 0.0f;
  std::int32_t m_collideDamageType = 0;
  float m_closingDamage = 10.0f;
  float m_explosionRadialDamage = 0.0f;
  float m_bounceFactor = 1.0f;
  float m_bounceFriction = 0.0f;
  float m_minBounceFriction = 0.1f;
  float m_minBounce = 0.1f;
  std::int32_t m_sortingY = 0;
  std::uint32_t m_sequenceCount = 0;
  CRotationSequence** m_sequences = nullptr;
  std::int32_t m_explosion = 0;
  std::int32_t m_deathSound = 0;
  std::int32_t m_painSound = 0;
  std::int32_t m_surfaceType = 0;
  float m_maxVelocity = 500.0f;
  float m_turnSpeed = 180.0f;
  char** m_sequenceNames = nullptr;
  char* m_modelName = nullptr;
  COwnedText m_defaultSequence;
  TObjectPtr<CPersistentObject> m_defaultEntity;
  CPolygon2D m_boundsPolygon;
  std::int32_t m_activateSound = 0;
  std::int32_t m_closeSound = 0;
  std::int32_t m_alsoRender = 0;
  COwnedText m_legacyName;
  CModelSequenceList m_sequenceList;
  TObjectPtr<CPersistentObject> m_fidgetSettings;
  std::uint8_t* m_inPlaceBuffer = nullptr;
  // Names point into the file image (read in place) rather than owned blocks.
  bool m_namesInPlace = false;
};

// The sequence names of the source folder folder/name: its sub-folders
// "-<sequence>", without the '-', in name order.
std::vector<std::string> ListModelSourceSequences(const char* folder, const char* name);

// Cache-file extension without its dot for the screen depth ("mdl", "mdl16",
// "mdl24", "mdl32"); null for other depths.
const char* GetModelExtension();
// As BuildSequenceFilePath with the model extensions; the depth is the
// steps' GetDepth (the screen's without steps).
void BuildModelFilePath(CRefString& out, const char* folder, const char* name, const CFrameLoadSteps* steps);

// The global table of models.
class CModelTable : public CIndexedResourceTable
{
public:
  explicit CModelTable(const char* folder = "");
  ~CModelTable() override;
  const char* GetTitle() const override
  {
    const char* filled = CIndexedResourceTable::GetTitle();
    return filled != nullptr ? filled : "Models";
  }

  CModel* LoadEntry(const char* folder, const char* name, CPersistentObject** entryObject);
  using CIndexedResourceTable::LoadEntry;
  CPersistentObject* Load(const char* folder, const char* name, CPersistentObject** entryObject) override
  {
    return LoadEntry(folder, name, entryObject);
  }
  // The model at an index (an index beyond the count means entry 0), loaded
  // on demand; null without entries or while it loads.
  CModel* GetModel(int index) { return dynamic_cast<CModel*>(GetEntry(index)); }
  // Deletes every loaded model; the entries stay.
  void Clear() override;
};

CModelTable& GetModelTable();
CNamedList* GetModelTableList();

// An enumeration whose empty name means entry 0 ("none"): references to
// models, and choices whose lists may not be filled yet. When a missing name
// is not fatal, a default name the list lacks gives entry 0 as well.
class CIndexEnumProperty : public CEnumProperty
{
public:
  CIndexEnumProperty(const char* name, const CFieldAccess& access, uint32_t size, ListGetter list, uint32_t flags,
                     bool fatalWhenMissing, const char* defaultName = nullptr);
  CProperty* Clone() const override { return new CIndexEnumProperty(*this); }
  void ParseText(void* object, const char* text, CTextObjectFile* file) override;
  bool ReadBinary(void* object, CTextObjectFile& file) override;

protected:
  int FindIndex(void* object, const char* name);
  bool m_fatalWhenMissing;
};
