/*
 * Defines the background items of a table that is built on demand, each with a sequence,
 * positions, an effect flag, a start sound and its nernies. FindQuellorBackground goes through
 * GetQuellorBackgroundTable, whose first call builds and registers the table. A callback added
 * during static initialisation deletes the table's objects on an engine state reset, so a pointer
 * from a lookup must not be kept past one.
 */
#include "missions/QuellorBackground.h"

#include "core/EngineState.h"
#include "core/FileList.h"
#include "core/PropertyBuilder.h"
#include "graphics/Sequence.h"
#include "scripting/LenientEnumProperty.h"
#include "sound/SoundBank.h"
#include "ui/Nernie.h"

IMPLEMENT_PERSISTENT(CQuellorBackground, 1.0f, CListDefinitionItem)

namespace
{
CNamedList* BackgroundSequences()
{
  return GetSequenceTableList();
}
CNamedList* StartMissionSounds()
{
  return GetSoundList();
}

// Registered under its title when first asked for, so that a mission's
// choice made at start-up finds it whatever the order of start-up.
class CQuellorBackgroundList : public CDefinitionTable
{
public:
  CQuellorBackgroundList()
      : CDefinitionTable("Quellor Background", "Quellor Backgrounds", ".txt", "CQuellorBackground", false)
  {
    GetNamedListRegistry().Add("Quellor Background", this, 0);
  }
};
} // namespace

void CQuellorBackground::DeclareProperties(CPropertyBuilder<CQuellorBackground>& p)
{
  using C = CQuellorBackground;
  // Names from content that the tables lack read as entry 0 ("none").
  p.AddDescriptor(new CLenientEnumProperty("Background Sequence", CFieldAccess::Of(&C::m_backgroundSequence),
                                           &BackgroundSequences, nullptr, 0));
  p.Array("Position", &C::m_positions, PointElement("Position"));
  p.Byte("Show Quellor Effect", &C::m_showQuellorEffect, 1);
  p.AddDescriptor(new CLenientEnumProperty("Start Mission Sound", CFieldAccess::Of(&C::m_startMissionSound),
                                           &StartMissionSounds, nullptr, 0));
  p.Array("Nernies/Nernie", &C::m_nernies, ObjectElement("Nernie", CNernie::GetStaticClassInfo()));
}

void CQuellorBackground::ResetProperties()
{
  CListDefinitionItem::ResetProperties();
  auto& positions = *static_cast<CArrayProperty*>(GetStaticClassInfo()->FindProperty("Position"));
  // Cleared before filling, so repeated resets do not pile up places: the item ends with exactly
  // kDefaultPlaces pairs of zeros.
  positions.Resize(PropertyTarget(this), 0);
  for (int i = 0; i < kDefaultPlaces; ++i) {
    *static_cast<SIntPair*>(positions.AppendElement(PropertyTarget(this))) = SIntPair{0, 0};
  }
}

CNernie* CQuellorBackground::GetNernie(std::uint32_t index) const
{
  return m_nernies[index].Get();
}

CDefinitionTable& GetQuellorBackgroundTable()
{
  static CQuellorBackgroundList table;
  return table;
}

CQuellorBackground* FindQuellorBackground(int entry)
{
  CDefinitionTable& table = GetQuellorBackgroundTable();
  // An entry still loading counts as absent, so callers must expect null even for an index in
  // range.
  if (entry < 0 || entry >= table.GetEntryCount() || table.IsItemLoading(entry)) {
    return nullptr;
  }
  return dynamic_cast<CQuellorBackground*>(table.GetEntry(entry));
}

namespace
{
// The constant exists for its initialiser, which registers the callback. The table is fetched
// inside the lambda, so registering does not build it.
const bool kQuellorBackgroundsResetAdded = AddEngineStateReset([] { GetQuellorBackgroundTable().DeleteObjects(); });
} // namespace
