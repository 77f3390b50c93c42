#pragma once
// The state record of each game item class, as the host sends a player's
// chosen item to that player's machine (which keeps a copy to show on its
// info bar). A record is a list of the item's properties in a fixed order,
// each on the wire as a 32-bit little-endian integer, the 32 bits of a float,
// or a flag byte (1 or 0); the remote mine adds the shared count of placed
// mines. Classes without a record (the engine's items) write nothing.
//
// The message type that precedes a record belongs to the game above this
// folder: it is found on the packet by its name, "<class name> item state",
// and a packet without it gets no type and no record.

class CClassInfo;
class CInventoryItem;
class CNetPacket;

// The suffix of the name of an item class's state message.
constexpr const char* kItemStateMessageSuffix = " item state";

// Whether the class (exactly) has a state record.
bool HasItemNetStateRecord(const CClassInfo* itemClass);
// With the type flag, first the message type of the item's class (nothing
// at all when the packet lacks it); then the record. False when nothing was
// written.
bool WriteItemNetState(const CInventoryItem& item, CNetPacket& packet, bool withType);
// Reads the record of the item's class into it. A field cut off by the end
// of the packet and every later one keep their values (false); a float that
// is not finite, or an index outside its list, leaves its field as it was.
bool ReadItemNetState(CInventoryItem& item, CNetPacket& packet);
