#pragma once
// CTeamMemberInfo: one character of the roster: names, rank, field, portrait
// (which fixes gender, race, head and body), availability, the dialog-script
// line that describes it, its attribute values and the items it starts with.
// The characters are data, one object file each in the starting-roster
// table; a new game clones them into the live game state, whose "Roster"
// index names a character everywhere.

#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"
#include "core/RefString.h"

#include <cstdint>

class CFrame;
class COrvaneFrame;
class COrvaneInventoryItemHolder;
class CTeamMemberAttribute;

class CTeamMemberInfo : public CPersistentObject
{
  DECLARE_PERSISTENT(CTeamMemberInfo)
public:
  // The registered defaults, then one attribute per entry of "Character
  // Attributes" (50 plus the modifier at that position of the portrait's
  // race), the rank "Ensign" (entry 0 when the rank list has none) and the
  // first field open to the portrait's race.
  void ResetProperties() override;
  // Attributes and field that the file left to the reset follow the race of
  // the portrait the file names (an attribute list equal to the reset's
  // counts as left to it).
  void AfterLoadHook() override;
  void SetField(int field);

  const char* GetFirstName() const { return m_firstName.GetText(); }
  const char* GetLastName() const { return m_lastName.GetText(); }
  int GetRank() const { return m_rank; }
  int GetField() const { return m_field; }
  int GetPortrait() const { return m_portrait; }
  bool IsAvailable() const { return m_isAvailable != 0; }
  int GetCharacterScript() const { return m_characterScript; }
  int GetCharacterText() const { return m_characterText; }
  // Choosing another description script starts again at line 0 (none).
  void SetCharacterScript(int script);

  // The portrait's frame, loaded on first use; null while it loads or when
  // the portrait table is empty (an index past the table means entry 0).
  COrvaneFrame* GetPortraitFrame() const;
  // The portrait's "Gender", "Race", "Body Model" and "Head Icon" indices;
  // 0 without a portrait frame.
  int GetGender() const;
  int GetRace() const;
  int GetBodyModel() const;
  int GetHeadIcon() const;
  // The frame of the portrait's "Head Icon" in the character-icon table,
  // loaded on first use; null while it loads or when the table is empty.
  CFrame* GetHeadIconFrame() const;
  // Loads the portrait's "Body Model" and "Head Model" and its head icon,
  // so that showing the member later reads nothing from disk.
  void PreloadPortraitResources() const;

  // "First Last"; either alone when the other is empty; "NO NAME" for none.
  void GetFullName(CRefString& out) const;
  // "Last, First"; the first name alone when there is no last name.
  void GetListName(CRefString& out) const;
  // The description line's text; null for line 0 or a script that is not there.
  const char* GetDescriptionText() const;

  // The factor of the first attribute of that kind (value v of maximum m):
  // base + (1 - base) v / m, or inverted base + (1 - v / m)(1 - base); 1 when
  // the character has no such attribute.
  float GetAttributeFactor(int kind, float base, bool inverted) const;

  std::uint32_t GetAttributeCount() const { return m_attributes.GetCount(); }
  CTeamMemberAttribute* GetAttribute(std::uint32_t index) const;
  std::uint32_t GetInventoryCount() const { return m_inventory.GetCount(); }
  COrvaneInventoryItemHolder* GetInventoryItem(std::uint32_t index) const;
  std::uint32_t GetInventoryItemCount() const { return m_inventory.GetCount(); }

private:
  // 50 plus the race's modifier at the attribute's position.
  static float DefaultAttributeValue(int race, int attribute);
  bool HasDefaultAttributes(int race) const;

  CRefString m_firstName;
  CRefString m_lastName;
  std::int32_t m_rank = 0;
  std::int32_t m_field = 0;
  std::int32_t m_portrait = 0;
  std::uint8_t m_isAvailable = 1;
  std::int32_t m_characterScript = 0;
  std::int32_t m_characterText = 0;
  TArray<TObjectPtr<CTeamMemberAttribute>> m_attributes;
  TArray<TObjectPtr<COrvaneInventoryItemHolder>> m_inventory;
  // Not saved: the race the last reset computed the defaults for, and
  // whether a field was given since.
  int m_resetRace = 0;
  bool m_fieldGiven = false;
};
