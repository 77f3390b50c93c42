#pragma once
// The death behaviours: CDeathBehaviorListDefinition, a named list of entity
// behaviours a dying entity runs instead of vanishing (a death animation, a
// fade), and the "Death Behaviors" list of them, one ".txt" object file per
// entry in the folder "Death Behaviors". Entry 0, "!None", stands for no
// death behaviour at all and is never applied. Until the list is loaded it
// holds "!None" alone.

#include "core/DefinitionTable.h"
#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"

class CEntityBehavior;
class CLayerPart;

class CDeathBehaviorListDefinition : public CPersistentObject
{
  DECLARE_PERSISTENT(CDeathBehaviorListDefinition)
public:
  // Gives the entity a behaviour activity whose queue holds clones of the
  // behaviours, in order (empty entries skipped); nothing when there are
  // none or the entity is not animated.
  void ApplyTo(CLayerPart* entity) const;

  std::uint32_t GetBehaviorCount() const { return m_behaviors.GetCount(); }
  CEntityBehavior* GetBehavior(std::uint32_t index) const;
  // Appends and takes over the behaviour (code and tests build lists so).
  void AddBehavior(CEntityBehavior* behavior);

private:
  TArray<TObjectPtr<CEntityBehavior>> m_behaviors;
};

// Entries load as the definition lists of one class do: a missing file
// gives a definition without behaviours and is written with the defaults.
class CDeathBehaviorList : public CDefinitionTable
{
public:
  static constexpr const char* kTitle = "Death Behaviors";

  CDeathBehaviorList();
  // The definition of the death type; an index beyond the count gives entry
  // 0; none for a file that does not hold a definition.
  CDeathBehaviorListDefinition* GetDefinition(int index);
  // Back to "!None" alone.
  void ResetToNone();
};

CDeathBehaviorList& GetDeathBehaviorList();
// Fills the list from the ".txt" files of the folder "Death Behaviors"
// (sorted by name, so "!None" comes first); the definitions load on first use.
// A folder without definitions leaves "!None" alone in the list, so that
// entities still reset to their default death type.
int LoadDeathBehaviorList();
