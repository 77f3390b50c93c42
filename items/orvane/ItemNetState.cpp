/*
 * Copies the state of an item to and from a packet by walking a fixed list of fields chosen by the
 * item's class name. The lists are built once, on first use, from shared parts, and writer and
 * reader walk the same list. Nothing in the packet marks where a field starts or which one it is,
 * so both sides must hold identical lists. Values are reached through the class's property
 * descriptors rather than through members, except for the mine count, which is shared by the whole
 * remote mine class. The writer can put a message type in front of the record; the reader does not
 * consume one, so it must start at the first field.
 */
#include "items/orvane/ItemNetState.h"

#include "core/ClassInfo.h"
#include "core/NamedList.h"
#include "core/ScalarProperties.h"
#include "core/StringUtil.h"
#include "items/InventoryItem.h"
#include "items/orvane/OrvaneRemoteMineInventoryItem.h"
#include "net/NetPacket.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
// The kind fixes both the size on the wire and the type the property's storage is read as, so it
// must match the real type of the property: std::int32_t, float or a one-byte flag.
enum class EStateField { Integer, Float, Flag, MineCount };

struct SStateField {
  const char* property; // the name without its group
  EStateField kind;
};

using TStateRecord = std::vector<SStateField>;

TStateRecord Concat(const TStateRecord& head, const TStateRecord& tail)
{
  TStateRecord record = head;
  record.insert(record.end(), tail.begin(), tail.end());
  return record;
}

const TStateRecord& CommonPart()
{
  // The records below all begin with these three fields, directly or through WeaponPart and
  // ChargePart. A change here therefore moves the later fields of every record.
  static const TStateRecord part{{"Definition Index", EStateField::Integer},
                                 {"Enhance Time", EStateField::Float},
                                 {"Current Delay", EStateField::Float}};
  return part;
}

const TStateRecord& WeaponPart()
{
  static const TStateRecord part = Concat(CommonPart(), {{"Currently Using", EStateField::Flag},
                                                         {"Is On Overload", EStateField::Flag},
                                                         {"Overload Time", EStateField::Float},
                                                         {"Max Overload Time", EStateField::Float}});
  return part;
}

const TStateRecord& ChargePart()
{
  static const TStateRecord part =
      Concat(CommonPart(), {{"Current Energy", EStateField::Float}, {"Is Active", EStateField::Flag}});
  return part;
}

struct SClassRecord {
  const char* className;
  TStateRecord record;
};

// The order inside a record is its wire layout. COrvaneChargeInventoryItem, for example, takes
// three common fields of 4 bytes, an energy of 4 and a flag of 1, 17 bytes in total. Inserting,
// removing or reordering a field makes a peer with the old list read wrong values from that point
// on.
const std::vector<SClassRecord>& ClassRecords()
{
  static const std::vector<SClassRecord> records{
      {"COrvaneInventoryItem", CommonPart()},
      {"COrvaneCountInventoryItem",
       Concat(CommonPart(), {{"Rounds", EStateField::Integer}, {"Max Rounds", EStateField::Integer}})},
      {"COrvaneProjectileWeaponInventoryItem",
       Concat(WeaponPart(), {{"Rounds", EStateField::Integer}, {"Weapon Setting", EStateField::Integer}})},
      {"COrvaneRemoteWeaponInventoryItem",
       Concat(WeaponPart(), {{"Rounds", EStateField::Integer}, {"Weapon Setting", EStateField::Integer}})},
      {"COrvaneHandWeaponInventoryItem", Concat(WeaponPart(), {{"Weapon Kills", EStateField::Flag}})},
      {"COrvaneChargeInventoryItem", ChargePart()},
      {"COrvaneInvisBandInventoryItem", ChargePart()},
      {"COrvanePsycheControllerInventoryItem",
       Concat(ChargePart(), {{"IsActive", EStateField::Flag}, {"Current Charge", EStateField::Float}})},
      {"COrvanePsycheDisplacementInventoryItem", ChargePart()},
      {"COrvaneEnergyWeaponInventoryItem",
       Concat(WeaponPart(), {{"Weapon Setting", EStateField::Integer}, {"Current Energy", EStateField::Float}})},
      {"COrvaneRemoteMineInventoryItem", Concat(WeaponPart(), {{"Rounds", EStateField::Integer},
                                                               {"Weapon Setting", EStateField::Integer},
                                                               {"mine count", EStateField::MineCount}})},
  };
  return records;
}

// The match is on the item's own class name and does not climb to base classes, so a newly derived
// class has no record until it gets an entry of its own. The pointer stays valid because the table
// is a static that is never changed.
const TStateRecord* FindRecord(const CClassInfo* itemClass)
{
  if (itemClass == nullptr) {
    return nullptr;
  }
  for (const SClassRecord& entry : ClassRecords()) {
    if (SameText(entry.className, itemClass->GetClassName())) {
      return &entry.record;
    }
  }
  return nullptr;
}

CNetMessage* FindStateMessage(const CNetPacket& packet, const char* className)
{
  const std::string name = std::string(className) + kItemStateMessageSuffix;
  for (std::size_t i = 0; i < packet.GetMessageTypeCount(); ++i) {
    CNetMessage* message = packet.GetMessageTypeAt(i);
    if (message != nullptr && name == message->GetName()) {
      return message;
    }
  }
  return nullptr;
}

// The field's storage in the item; null when its class lacks the property.
void* FieldOf(const CInventoryItem& item, const char* property, CProperty** descriptor)
{
  *descriptor = item.GetClassInfo()->FindProperty(property);
  return *descriptor != nullptr ? (*descriptor)->Field(PropertyTarget(&item)) : nullptr;
}

void WriteField(const CInventoryItem& item, const SStateField& field, CNetPacket& packet)
{
  // The mine count belongs to the class and not to an item, so it is handled before the property
  // lookup, which would have nothing to find for it.
  if (field.kind == EStateField::MineCount) {
    packet.WriteInt(static_cast<std::uint32_t>(COrvaneRemoteMineInventoryItem::GetMineCount()));
    return;
  }
  CProperty* descriptor = nullptr;
  // A property the class lacks is still written, as 0 or false. Skipping it would shift the fields
  // behind it, since the reader takes a value for each entry of the list.
  const void* value = FieldOf(item, field.property, &descriptor);
  switch (field.kind) {
  case EStateField::Integer:
    packet.WriteInt(value != nullptr ? static_cast<std::uint32_t>(*static_cast<const std::int32_t*>(value)) : 0u);
    break;
  case EStateField::Float:
    packet.WriteInt(value != nullptr ? std::bit_cast<std::uint32_t>(*static_cast<const float*>(value)) : 0u);
    break;
  case EStateField::Flag:
    packet.WriteBool(value != nullptr && *static_cast<const std::uint8_t*>(value) != 0);
    break;
  case EStateField::MineCount:
    break;
  }
}

// An enumeration's value must name an entry of its list.
bool IsValidIndex(CProperty* descriptor, CInventoryItem& item, std::int32_t value)
{
  // Properties that are no enumeration accept any integer. For an enumeration with 3 entries, 0 to
  // 2 pass while -1 and 3 are refused; one without a list refuses everything.
  auto* enumeration = dynamic_cast<CEnumProperty*>(descriptor);
  if (enumeration == nullptr) {
    return true;
  }
  const CNamedList* list = enumeration->GetNamedList(PropertyTarget(&item));
  return list != nullptr && value >= 0 && value < list->GetCount();
}

bool ReadField(CInventoryItem& item, const SStateField& field, CNetPacket& packet)
{
  CProperty* descriptor = nullptr;
  void* target = field.kind == EStateField::MineCount ? nullptr : FieldOf(item, field.property, &descriptor);
  if (field.kind == EStateField::Flag) {
    bool flag = false;
    if (!packet.ReadBool(flag)) {
      return false;
    }
    if (target != nullptr) {
      *static_cast<std::uint8_t*>(target) = flag ? 1 : 0;
    }
    return true;
  }
  std::uint32_t bits = 0;
  // The value is taken from the packet before it is known whether it can be stored. A refused
  // value or a missing property thus still advances the packet, and the next field is read from
  // its proper place.
  if (!packet.ReadInt(bits)) {
    return false;
  }
  const auto integer = static_cast<std::int32_t>(bits);
  if (field.kind == EStateField::MineCount) {
    COrvaneRemoteMineInventoryItem::SetMineCount(integer);
  } else if (target != nullptr && field.kind == EStateField::Float) {
    const float value = std::bit_cast<float>(bits);
    // An infinity or NaN would spread through later arithmetic on timers and energies, so the old
    // value is kept. This does not count as a failed read.
    if (std::isfinite(value)) {
      *static_cast<float*>(target) = value;
    }
  } else if (target != nullptr && IsValidIndex(descriptor, item, integer)) {
    *static_cast<std::int32_t*>(target) = integer;
  }
  return true;
}
} // namespace

bool HasItemNetStateRecord(const CClassInfo* itemClass)
{
  return FindRecord(itemClass) != nullptr;
}

bool WriteItemNetState(const CInventoryItem& item, CNetPacket& packet, bool withType)
{
  // The record and the message type are both looked up before the first write, so a false result
  // leaves the packet as it was.
  const TStateRecord* record = FindRecord(item.GetClassInfo());
  if (record == nullptr) {
    return false;
  }
  if (withType) {
    CNetMessage* message = FindStateMessage(packet, item.GetClassInfo()->GetClassName());
    if (message == nullptr) {
      return false;
    }
    packet.WriteMessageType(message);
  }
  for (const SStateField& field : *record) {
    WriteField(item, field, packet);
  }
  return true;
}

bool ReadItemNetState(CInventoryItem& item, CNetPacket& packet)
{
  const TStateRecord* record = FindRecord(item.GetClassInfo());
  // A class without a record has nothing to read, which counts as success here, although
  // WriteItemNetState answers false for the same class.
  if (record == nullptr) {
    return true;
  }
  for (const SStateField& field : *record) {
    // Fields read before the cut have already been stored and are not rolled back, so after false
    // the item can hold a mix of new and old values.
    if (!ReadField(item, field, packet)) {
      return false;
    }
  }
  return true;
}
