#pragma once
// A headless game that holds a live game state, as the game object does, so
// that what reaches the running game's state (the roster, selections,
// players) finds this one; and the roster filled by hand.

#include "kit/world/KitGame.h"
#include "missions/OrvaneInventoryItemHolder.h"
#include "missions/OrvaneSaveData.h"
#include "missions/TeamMemberInfo.h"

class CKitLiveStateGame : public CKitGame
{
public:
  CLiveState* GetSaveData() override { return &state; }
  COrvaneSaveData state;
};

// Appends a character with its defaults to the state's "Roster"; its roster
// index is the count before.
inline CTeamMemberInfo* AppendKitRosterMember(COrvaneSaveData& state)
{
  auto* roster = static_cast<CArrayProperty*>(COrvaneSaveData::GetStaticClassInfo()->FindProperty("Roster"));
  auto* member = new CTeamMemberInfo;
  member->ResetProperties();
  static_cast<TObjectPtr<CTeamMemberInfo>*>(roster->AppendElement(PropertyTarget(&state)))->Reset(member);
  return member;
}

// The same with its first and last name and its field (an index of the field list).
inline CTeamMemberInfo* AppendNamedRosterMember(COrvaneSaveData& state, const char* first, const char* last, int field)
{
  CTeamMemberInfo* member = AppendKitRosterMember(state);
  CClassInfo* info = CTeamMemberInfo::GetStaticClassInfo();
  info->FindProperty("First Name")->ParseText(PropertyTarget(member), first, nullptr);
  info->FindProperty("Last Name")->ParseText(PropertyTarget(member), last, nullptr);
  member->SetField(field);
  return member;
}

// Adds a starting item (an entry of the item-definition table) to the character's inventory.
inline void GiveKitRosterItem(CTeamMemberInfo& member, int definition, int count)
{
  auto* inventory = static_cast<CArrayProperty*>(CTeamMemberInfo::GetStaticClassInfo()->FindProperty("Inventory"));
  auto* holder = new COrvaneInventoryItemHolder;
  holder->ResetProperties();
  CClassInfo* info = COrvaneInventoryItemHolder::GetStaticClassInfo();
  info->FindProperty("Inventory Definition")->FieldAs<std::int32_t>(PropertyTarget(holder)) = definition;
  info->FindProperty("Count")->FieldAs<std::int32_t>(PropertyTarget(holder)) = count;
  static_cast<TObjectPtr<COrvaneInventoryItemHolder>*>(inventory->AppendElement(PropertyTarget(&member)))
      ->Reset(holder);
}
