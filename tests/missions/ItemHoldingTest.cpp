// Who holds an item for the team selection: the same discovered item, each
// side followed through its replacements as far as they are discovered.

#include "missions/ItemHolding.h"

#include "items/InventoryDefinitionTables.h"
#include "kit/core/FileTestSupport.h"
#include "kit/items/KitItemDefinitions.h"
#include "kit/missions/KitLiveStateGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Definitions: 0 "!None", 1 "Blaster" (replaced by 2), 2 "Blaster Mk2" (not
// discovered at first), 3 "Medkit". Members: 0 holds a Blaster, 1 a Blaster
// Mk2, 2 a Medkit, 3 nothing.
class ItemHoldingTest : public CFileTest
{
protected:
  // These indexes must agree with the order in which the definitions load, "!None" taking index 0.
  static constexpr int kBlaster = 1;
  static constexpr int kMk2 = 2;
  static constexpr int kMedkit = 3;

  // The definitions are loaded before the discovery state is reset and the roster filled, since
  // both refer to items by their index in that table.
  void SetUp() override
  {
    CFileTest::SetUp();
    WriteKitItemDefinition("!None", "CInventoryItemDefinition", "");
    WriteKitItemDefinition("Blaster", "COrvaneInventoryItemDefinition", "\tOverridden By=Blaster Mk2\r\n");
    WriteKitItemDefinition("Blaster Mk2", "COrvaneInventoryItemDefinition", "\tStarts Discovered=0\r\n");
    WriteKitItemDefinition("Medkit", "COrvaneInventoryItemDefinition", "");
    ASSERT_EQ(LoadInventoryDefinitions(), 4);
    m_game.state.GetDiscovery().ResetDiscoveredItems();
    for (int item : {kBlaster, kMk2, kMedkit}) {
      GiveKitRosterItem(*AppendKitRosterMember(m_game.state), item, 1);
    }
    // Member 3 is added without an item, to show that empty hands match no query.
    AppendKitRosterMember(m_game.state);
  }

  void TearDown() override
  {
    // The definition table is shared by the whole program and would otherwise carry these items
    // into the next test.
    GetInventoryDefinitionTable().DeleteObjects();
    CFileTest::TearDown();
  }

  // Asks for members -1 to 4 although the roster has only 0 to 3, so each case also checks that an
  // index off either end holds nothing.
  std::vector<int> Holders(int item) const
  {
    std::vector<int> holders;
    for (int member = -1; member <= 4; ++member) {
      if (DoesMemberHoldItem(m_game.state, member, item)) {
        holders.push_back(member);
      }
    }
    return holders;
  }

  CKitLiveStateGame m_game;
};

TEST_F(ItemHoldingTest, HoldersHaveTheSameDiscoveredItem)
{
  struct SCase {
    bool mk2Discovered;
    int item;
    std::vector<int> holders;
  };
  // Once Mk2 is discovered, a Blaster on either side of the comparison counts as a Mk2, so asking
  // for either one finds members 0 and 1. Before that the Blaster stands for itself, and Mk2 has
  // no holder even though member 1 carries it. Item 0 and the unknown 99 match nobody, not even
  // the empty-handed member 3.
  const SCase cases[] = {
      {false, kBlaster, {0}}, {false, kMk2, {}},    {false, kMedkit, {2}}, {true, kBlaster, {0, 1}},
      {true, kMk2, {0, 1}},   {true, kMedkit, {2}}, {true, 0, {}},         {true, 99, {}},
  };
  for (const SCase& c : cases) {
    // Set for every case, in both directions, because the cases share one game state.
    m_game.state.GetDiscovery().SetItemDiscovered(kMk2, c.mk2Discovered);
    EXPECT_EQ(Holders(c.item), c.holders) << "item " << c.item << (c.mk2Discovered ? " with" : " without") << " Mk2";
  }
}

TEST_F(ItemHoldingTest, ATeamHoldsWhatOneOfItsMembersHolds)
{
  // One holder is enough: member 3 has nothing, but member 2 has the Medkit. An empty team holds
  // nothing.
  EXPECT_TRUE(DoesTeamHoldItem(m_game.state, {3, 2}, kMedkit));
  EXPECT_FALSE(DoesTeamHoldItem(m_game.state, {3, 0}, kMedkit));
  EXPECT_FALSE(DoesTeamHoldItem(m_game.state, {}, kBlaster));
}
} // namespace
