// The item state messages: each game item class's record, decoded byte for
// byte from a host-to-player packet by an independent Python struct model;
// the type numbers of the twelve registrations; the receive rule that keeps
// one info item per class; and damaged records that change nothing they
// cannot read.

#include "entities/orvane/OrvaneInvisBandInventoryItem.h"
#include "game/Orvane.h"
#include "game/messages/CloseMessageWindowMessage.h"
#include "items/InventoryDefinitionTables.h"
#include "items/orvane/OrvaneChargeInventoryItem.h"
#include "items/orvane/OrvaneCountInventoryItem.h"
#include "items/orvane/OrvaneEnergyWeaponInventoryItem.h"
#include "items/orvane/OrvaneHandWeaponInventoryItem.h"
#include "items/orvane/OrvaneProjectileWeaponInventoryItem.h"
#include "items/orvane/OrvaneRemoteMineInventoryItem.h"
#include "items/orvane/OrvaneRemoteWeaponInventoryItem.h"
#include "kit/core/FileTestSupport.h"
#include "missions/orvane/OrvanePsycheControllerInventoryItem.h"
#include "missions/orvane/OrvanePsycheDisplacementInventoryItem.h"
#include "net/NetPacket.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The record of every class, as the Python model reads it: the type byte,
// then the struct format of the record.
const char* const kStructModel = "import struct, sys\n"
                                 "data = open(sys.argv[1], 'rb').read()\n"
                                 "at = 0\n"
                                 "for form in sys.argv[2:]:\n"
                                 "  kind = data[at]\n"
                                 "  at += 1\n"
                                 "  values = struct.unpack_from(form, data, at)\n"
                                 "  at += struct.calcsize(form)\n"
                                 "  print(kind, ' '.join(repr(v) for v in values))\n"
                                 "print('left', len(data) - at)\n";

// One row per item class, tying together the item to build, its place in the registrations, the
// layout of its record and the values expected from it. The type number is left out of the decoded
// text because it depends on where the first item message is registered.
struct SRecordCase {
  const char* className;
  int registration; // its position among the twelve registrations
  // The leading "<" means little-endian without padding; i and f take four bytes, B takes one.
  const char* structFormat;
  // Each call makes a new item that the caller owns; the tests put it in a unique_ptr.
  std::function<CInventoryItem*()> make; // an item with distinct values
  const char* decoded;                   // the model's line after the type
};

// Values exact in binary, distinct in every field: definition 2, enhance
// 2.5 s, delay 0.75 s; weapons in use, on overload 1.5 of 3 s, set to stun.
template <class T> T* Common(T* item)
{
  // The reset comes first, as it would otherwise wipe the values set below. These three values
  // open every record, as "2 2.5 0.75".
  item->ResetProperties();
  item->SetDefinitionIndex(2);
  item->SetPropertyFromText("Enhance Time", "2.5", nullptr);
  item->SetCurrentDelay(0.75f);
  return item;
}

// Adds the part all weapon records share after the common one: two flag bytes and two floats, read
// back as "1 1 1.5 3.0".
template <class T> T* Weapon(T* item)
{
  Common(item);
  item->SetCurrentlyUsing(true);
  item->SetPropertyFromText("Is On Overload", "1", nullptr);
  item->SetPropertyFromText("Overload Time", "1.5", nullptr);
  item->SetPropertyFromText("Max Overload Time", "3", nullptr);
  return item;
}

// Adds a float and a flag byte, read back as "37.5 1".
template <class T> T* Charge(T* item)
{
  Common(item);
  item->SetCharge(37.5f);
  item->SetPropertyFromText("Is Active", "1", nullptr);
  return item;
}

template <class T> T* Rounds(T* item)
{
  Weapon(item);
  item->SetQuantity(7);
  // Stun is 0 while a new copy starts at 1, so a setting that was never received can be told from
  // one that was.
  item->SetWeaponSetting(0);
  return item;
}

// Built once, on the first call. Tests pick rows by position: 2 is the projectile weapon, 3 the
// remote weapon, 9 the energy weapon and 10 the remote mine. A row put in between shifts them, and
// from row 10 on the position no longer equals the registration number.
const std::vector<SRecordCase>& RecordCases()
{
  static const std::vector<SRecordCase> cases{
      {"COrvaneInventoryItem", 0, "<iff", [] { return Common(new COrvaneInventoryItem); }, "2 2.5 0.75"},
      {"COrvaneCountInventoryItem", 1, "<iffii",
       [] {
         auto* item = Common(new COrvaneCountInventoryItem);
         // The record holds the quantity before the maximum, so the model prints "7 9".
         item->SetMaxQuantity(9);
         item->SetQuantity(7);
         return item;
       },
       "2 2.5 0.75 7 9"},
      {"COrvaneProjectileWeaponInventoryItem", 2, "<iffBBffii",
       [] { return Rounds(new COrvaneProjectileWeaponInventoryItem); }, "2 2.5 0.75 1 1 1.5 3.0 7 0"},
      {"COrvaneRemoteWeaponInventoryItem", 3, "<iffBBffii", [] { return Rounds(new COrvaneRemoteWeaponInventoryItem); },
       "2 2.5 0.75 1 1 1.5 3.0 7 0"},
      {"COrvaneHandWeaponInventoryItem", 4, "<iffBBffB",
       [] {
         auto* item = Weapon(new COrvaneHandWeaponInventoryItem);
         item->SetWeaponKills(false);
         return item;
       },
       "2 2.5 0.75 1 1 1.5 3.0 0"},
      {"COrvaneChargeInventoryItem", 5, "<ifffB", [] { return Charge(new COrvaneChargeInventoryItem); },
       "2 2.5 0.75 37.5 1"},
      {"COrvaneInvisBandInventoryItem", 6, "<ifffB", [] { return Charge(new COrvaneInvisBandInventoryItem); },
       "2 2.5 0.75 37.5 1"},
      // The orphan's on state 68 goes on the wire as 1.
      {"COrvanePsycheControllerInventoryItem", 7, "<ifffBBf",
       [] {
         auto* item = Charge(new COrvanePsycheControllerInventoryItem);
         // "IsActive" is a different property from the "Is Active" that Charge sets, and "Current
         // Charge" is separate from the charge of 37.5. The record carries both pairs: "37.5 1",
         // then "1 12.25".
         item->SetPropertyFromText("IsActive", "68", nullptr);
         item->SetPropertyFromText("Current Charge", "12.25", nullptr);
         return item;
       },
       "2 2.5 0.75 37.5 1 1 12.25"},
      {"COrvanePsycheDisplacementInventoryItem", 8, "<ifffB",
       [] { return Charge(new COrvanePsycheDisplacementInventoryItem); }, "2 2.5 0.75 37.5 1"},
      {"COrvaneEnergyWeaponInventoryItem", 9, "<iffBBffif",
       [] {
         auto* item = Weapon(new COrvaneEnergyWeaponInventoryItem);
         item->SetWeaponSetting(0);
         // This equals the charge a new copy starts with, so tests that need to see a charge
         // arrive send another value.
         item->SetCharge(100.0f);
         return item;
       },
       "2 2.5 0.75 1 1 1.5 3.0 0 100.0"},
      // Registration 10 is the projectile weapon's second, never written.
      {"COrvaneRemoteMineInventoryItem", 11, "<iffBBffiii",
       [] {
         // The count is shared by the whole class and not kept in the item, so it is set when the
         // row's item is made. It closes the record, as the final 4.
         COrvaneRemoteMineInventoryItem::SetMineCount(4);
         return Rounds(new COrvaneRemoteMineInventoryItem);
       },
       "2 2.5 0.75 1 1 1.5 3.0 7 0 4"},
  };
  return cases;
}

// One game plays both sides: items write their state into a packet registered by this game, and
// Deliver reads the bytes back into the same game, where they become its info item. Packets
// registered by the same call give a message the same type number, so bytes from one can be read
// by another.
class ItemStateMessagesTest : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    // Three names make 0 to 2 the valid indexes: the items use 2, the last one, and 3 is the first
    // that must be refused.
    const char* const definitions[] = {"Alpha", "Beta", "Gamma"};
    GetInventoryDefinitionTable().SetEntries(definitions, 3);
    m_game.RegisterNetMessages(m_hostToPlayer, m_playerToHost);
    // All expected type numbers are counted from this one, so messages registered ahead of the
    // items don't disturb the tests.
    m_firstItemType = FindType("COrvaneInventoryItem item state");
  }

  // Gives the first type of that name, or -1. For the projectile weapon, registered twice, that is
  // the earlier of the two.
  int FindType(const std::string& name) const
  {
    for (std::size_t i = 0; i < m_hostToPlayer.GetMessageTypeCount(); ++i) {
      if (name == m_hostToPlayer.GetMessageTypeAt(i)->GetName()) {
        return static_cast<int>(i);
      }
    }
    return -1;
  }

  // The packet's bytes as a host would send them, read back on this game.
  void Deliver(const std::vector<std::uint8_t>& bytes)
  {
    CNetPacket received;
    m_game.RegisterNetMessages(received, m_playerToHost);
    received.SetBytes(bytes.data(), bytes.size());
    // Stops when everything is read or when a message can't be dispatched, so damaged bytes can't
    // keep the loop running.
    while (received.HasUnread() && received.ReadAndDispatch(0)) {
    }
  }

  // A fresh packet each time, so the bytes are exactly one message with its type byte at offset 0.
  // The damage and cut tests count their offsets from there.
  std::vector<std::uint8_t> StateOf(const CInventoryItem& item)
  {
    CNetPacket packet;
    m_game.RegisterNetMessages(packet, m_playerToHost);
    EXPECT_TRUE(item.WriteNetState(packet, true));
    return packet.GetBytes();
  }

  COrvane m_game;
  CNetPacket m_hostToPlayer;
  CNetPacket m_playerToHost;
  int m_firstItemType = -1;
};

TEST_F(ItemStateMessagesTest, EveryRecordReadsByteForByteInThePythonModel)
{
  ASSERT_GE(m_firstItemType, 0);
  std::string command = "python3 model.py records.bin";
  std::string expected;
  // All records go into one packet back to back. A record longer or shorter than its format would
  // also shift those after it.
  for (const SRecordCase& c : RecordCases()) {
    std::unique_ptr<CInventoryItem> item(c.make());
    ASSERT_STREQ(item->GetClassInfo()->GetClassName(), c.className);
    EXPECT_TRUE(item->WriteNetState(m_hostToPlayer, true)) << c.className;
    // The quotes keep the shell from taking the "<" of the format as an input redirection.
    command += std::string(" '") + c.structFormat + "'";
    // If the first item type were 20, the count item's line would be "21 2 2.5 0.75 7 9".
    expected += std::to_string(m_firstItemType + c.registration) + " " + c.decoded + "\n";
  }
  WriteFile("model.py", kStructModel);
  const std::vector<std::uint8_t> bytes = m_hostToPlayer.GetBytes();
  // Built from the iterators so that zero bytes inside the records are kept.
  WriteFile("records.bin", std::string(bytes.begin(), bytes.end()));
  // "left 0" shows that the formats account for every byte of the packet.
  EXPECT_EQ(Capture(command), expected + "left 0\n");
}

TEST_F(ItemStateMessagesTest, TheRemoteMineIsNumberedPastTheSecondProjectileRegistration)
{
  const int projectile = FindType("COrvaneProjectileWeaponInventoryItem item state");
  ASSERT_EQ(projectile, m_firstItemType + 2);
  // Registration 10 has the same name as registration 2, yet it takes a number of its own and so
  // pushes the remote mine to 11.
  EXPECT_STREQ(m_hostToPlayer.GetMessageTypeAt(static_cast<std::size_t>(m_firstItemType + 10))->GetName(),
               "COrvaneProjectileWeaponInventoryItem item state");
  EXPECT_EQ(FindType("COrvaneRemoteMineInventoryItem item state"), m_firstItemType + 11);
}

TEST_F(ItemStateMessagesTest, APacketWithoutTheTypesGetsNothingAndEngineItemsWriteNothing)
{
  COrvaneInventoryItem item;
  item.ResetProperties();
  CNetPacket bare;
  // The item finds no type of its own in a packet nobody registered; it must report that and leave
  // the packet empty.
  EXPECT_FALSE(item.WriteNetState(bare, true));
  EXPECT_EQ(bare.GetLength(), 0u);
  // Here the packet has all the types, but the base class has no state message among them.
  CInventoryItem engineItem;
  EXPECT_FALSE(engineItem.WriteNetState(m_hostToPlayer, true));
  EXPECT_EQ(m_hostToPlayer.GetLength(), 0u);
}

TEST_F(ItemStateMessagesTest, ASecondStateOfTheClassReusesTheInfoItemAnotherClassReplacesIt)
{
  std::unique_ptr<CInventoryItem> first(RecordCases()[9].make());
  Deliver(StateOf(*first));
  auto* energy = dynamic_cast<COrvaneEnergyWeaponInventoryItem*>(m_game.GetRoles().GetInfoItemSide().GetInfoItem());
  ASSERT_NE(energy, nullptr);
  EXPECT_EQ(energy->GetCharge(), 100.0f) << "exactly the host's value";
  EXPECT_EQ(energy->GetWeaponSetting(), 0);
  EXPECT_EQ(energy->GetDefinitionIndex(), 2);

  // The cast holds because row 9 makes an energy weapon. The new charge differs from the first, so
  // the check below sees the second message arrive in the old copy.
  static_cast<COrvaneEnergyWeaponInventoryItem*>(first.get())->SetCharge(33.25f);
  Deliver(StateOf(*first));
  EXPECT_EQ(m_game.GetRoles().GetInfoItemSide().GetInfoItem(), energy) << "the same copy";
  EXPECT_EQ(energy->GetCharge(), 33.25f);

  // A subclass is another class: the projectile weapon's copy goes for the
  // remote weapon's.
  std::unique_ptr<CInventoryItem> projectile(RecordCases()[2].make());
  std::unique_ptr<CInventoryItem> remote(RecordCases()[3].make());
  Deliver(StateOf(*projectile));
  // Good only until the next Deliver, which puts another item in its place.
  const CInventoryItem* projectileCopy = m_game.GetRoles().GetInfoItemSide().GetInfoItem();
  EXPECT_STREQ(projectileCopy->GetClassInfo()->GetClassName(), "COrvaneProjectileWeaponInventoryItem");
  Deliver(StateOf(*remote));
  EXPECT_STREQ(m_game.GetRoles().GetInfoItemSide().GetInfoItem()->GetClassInfo()->GetClassName(),
               "COrvaneRemoteWeaponInventoryItem");
  EXPECT_EQ(m_game.GetRoles().GetInfoItemSide().GetInfoItem()->GetQuantity(), 7);
}

TEST_F(ItemStateMessagesTest, TheCloseMessageDeletesTheItemStateCopy)
{
  std::unique_ptr<CInventoryItem> item(RecordCases()[9].make());
  Deliver(StateOf(*item));
  ASSERT_NE(m_game.GetRoles().GetInfoItemSide().GetInfoItem(), nullptr);
  CNetPacket close;
  m_game.RegisterNetMessages(close, m_playerToHost);
  CCloseMessageWindowMessage::GetInstance().Write(close);
  Deliver(close.GetBytes());
  EXPECT_EQ(m_game.GetRoles().GetInfoItemSide().GetInfoItem(), nullptr);
  // Closing with nothing open changes nothing.
  Deliver(close.GetBytes());
  EXPECT_EQ(m_game.GetRoles().GetInfoItemSide().GetInfoItem(), nullptr);
}

TEST_F(ItemStateMessagesTest, AReceivedMineCountBecomesTheSharedCount)
{
  std::unique_ptr<CInventoryItem> mine(RecordCases()[10].make());
  // The bytes are taken while the shared count is 4. Host and client share that count here, so it
  // is set to 0 afterwards, and only the delivered message can bring the 4 back.
  const std::vector<std::uint8_t> bytes = StateOf(*mine);
  COrvaneRemoteMineInventoryItem::SetMineCount(0);
  Deliver(bytes);
  EXPECT_EQ(COrvaneRemoteMineInventoryItem::GetMineCount(), 4);
}

TEST_F(ItemStateMessagesTest, ACutRecordKeepsTheFieldsItDidNotReach)
{
  std::unique_ptr<CInventoryItem> sent(RecordCases()[9].make());
  const std::vector<std::uint8_t> whole = StateOf(*sent);
  // Type, index, enhance, delay, two flags, two overload times, setting, energy.
  const std::size_t fieldEnds[] = {1, 5, 9, 13, 14, 15, 19, 23, 27, 31};
  // The whole message has 31 bytes, so the cuts run from the type byte alone up to one byte short
  // of the end.
  for (std::size_t cut = 1; cut < whole.size(); ++cut) {
    // Without this, the copy from the previous cut would be reused and its values taken for ones
    // received now.
    m_game.GetRoles().GetInfoItemSide().SetInfoItem(nullptr);
    Deliver(std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut)));
    auto* copy = dynamic_cast<COrvaneEnergyWeaponInventoryItem*>(m_game.GetRoles().GetInfoItemSide().GetInfoItem());
    ASSERT_NE(copy, nullptr) << cut;
    // Counts the fields that fit whole, the type included. A cut at 13 gives 4, so the delay has
    // arrived; at 12 it gives 3, and the delay stays 0.
    std::size_t complete = 0;
    while (complete < std::size(fieldEnds) && fieldEnds[complete] <= cut) {
      ++complete;
    }
    // Fields read keep the host's values; the rest keep the new copy's defaults.
    EXPECT_EQ(copy->GetDefinitionIndex(), complete > 1 ? 2 : 0) << cut;
    EXPECT_EQ(copy->GetReuseDelay(), complete > 3 ? 0.75f : 0.0f) << cut;
    // The overload flag is the sixth entry and ends at byte 15, so it counts as read from a cut of
    // 15 on.
    EXPECT_EQ(copy->IsOnOverload(), complete > 5) << cut;
    EXPECT_EQ(copy->GetWeaponSetting(), complete > 8 ? 0 : 1) << cut;
    // Sent value and default are both 100, so this holds whether or not the energy was reached.
    EXPECT_EQ(copy->GetCharge(), 100.0f) << cut;
  }
}

TEST_F(ItemStateMessagesTest, ValuesThatCannotBeKeptLeaveTheirFields)
{
  // Each row overwrites one four-byte field of an otherwise whole message. The value is the raw
  // bit pattern, which is why the floats go through bit_cast.
  struct SDamage {
    const char* name;
    std::size_t offset; // into the message, after the type byte
    std::uint32_t value;
  };
  const SDamage damages[] = {
      {"definition past the list", 1, 3},
      {"negative definition", 1, 0xFFFFFFFFu},
      {"enhance time not a number", 5, std::bit_cast<std::uint32_t>(std::numeric_limits<float>::quiet_NaN())},
      {"infinite delay", 9, std::bit_cast<std::uint32_t>(std::numeric_limits<float>::infinity())},
      {"weapon setting 5", 23, 5},
      {"energy not a number", 27, std::bit_cast<std::uint32_t>(std::numeric_limits<float>::quiet_NaN())},
  };
  std::unique_ptr<CInventoryItem> sent(RecordCases()[9].make());
  const std::vector<std::uint8_t> whole = StateOf(*sent);
  for (const SDamage& d : damages) {
    // Starts each row from a new copy, so a refused field shows its default and not the value of
    // the row before.
    m_game.GetRoles().GetInfoItemSide().SetInfoItem(nullptr);
    std::vector<std::uint8_t> bytes = whole;
    for (int i = 0; i < 4; ++i) {
      // Lowest byte first, as the record stores it: setting 5 at offset 23 becomes 05 00 00 00.
      bytes[d.offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(d.value >> (8 * i));
    }
    Deliver(bytes);
    auto* copy = dynamic_cast<COrvaneEnergyWeaponInventoryItem*>(m_game.GetRoles().GetInfoItemSide().GetInfoItem());
    ASSERT_NE(copy, nullptr) << d.name;
    // Supplies the index an untouched item has, for comparison where the sent one was refused.
    COrvaneEnergyWeaponInventoryItem fresh;
    fresh.ResetProperties();
    const bool definitionHit = d.offset == 1;
    EXPECT_EQ(copy->GetDefinitionIndex(), definitionHit ? fresh.GetDefinitionIndex() : 2) << d.name;
    // Only the damaged field falls back to its default; the others must still arrive, so a refused
    // value doesn't end the reading of the record. With the enhance time damaged, for example, it
    // stays 0 while the delay after it becomes 0.75.
    EXPECT_EQ(copy->GetEnhanceTime(), d.offset == 5 ? 0.0f : 2.5f) << d.name;
    EXPECT_EQ(copy->GetReuseDelay(), d.offset == 9 ? 0.0f : 0.75f) << d.name;
    // A setting of 5 is not taken over or cut down to a valid one: the copy keeps its starting 1.
    EXPECT_EQ(copy->GetWeaponSetting(), d.offset == 23 ? 1 : 0) << d.name;
    EXPECT_EQ(copy->GetCharge(), 100.0f) << d.name;
    EXPECT_TRUE(std::isfinite(copy->GetCharge())) << d.name;
  }
}
} // namespace
