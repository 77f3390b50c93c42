// A host and a client in one process on a small squad map: the client's
// commands reach the host's selection and item use, and the host's reports
// reach the players. Three members stand on the map; player 1 is the client.

#include "game/Orvane.h"
#include "game/interface/GameCursorTable.h"
#include "game/messages/DestroyByNameMessage.h"
#include "game/messages/JumpToControlledMessage.h"
#include "game/messages/MemberOrderMessage.h"
#include "game/messages/SelectItemMessage.h"
#include "game/messages/SelectedItemActionMessage.h"
#include "game/messages/SetWeaponOverloadMessage.h"
#include "game/messages/SetWeaponSettingMessage.h"
#include "game/players/EntityOrvaneTeamMember.h"
#include "game/players/GamePlayerTable.h"

#include "ai/combat/ShootWeaponAI.h"
#include "ai/devices/SecurityCameraAI.h"
#include "core/FileList.h"
#include "core/TextObjectFile.h"
#include "entities/EntityCharacter.h"
#include "entities/EntityDestructable.h"
#include "graphics/ScreenFrame.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "items/Process.h"
#include "items/ProcessListAI.h"
#include "items/ProcessTypeListHolder.h"
#include "items/orvane/OrvaneChargeInventoryItem.h"
#include "items/orvane/OrvaneHandWeaponInventoryItem.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"
#include "items/orvane/OrvaneRemoteMineInventoryItem.h"
#include "kernel/ActionQueue.h"
#include "kernel/Layer.h"
#include "kernel/PlayerViewTable.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/messages/CanInterruptMessage.h"
#include "missions/OrvaneSaveData.h"
#include "missions/orvane/OrvanePsycheDisplacementInventoryItem.h"
#include "ui/ClickTracker.h"

#include "kit/game/KitEmptyMap.h"
#include "kit/game/KitLoopbackGames.h"
#include "kit/game/KitRecordingHandlers.h"
#include "kit/graphics/ModelTestSupport.h"
#include "kit/items/KitInventoryTypes.h"
#include "kit/kernel/KitLayer.h"
#include "kit/missions/KitInterfaceMarkers.h"
#include "kit/missions/KitSelectableBit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Item definitions by entry (the table sorts them by name): 0 "!None", 1
// "Badge" and 2 "Key" (engine items), 3 "Medkit" (50 pixels, usable on
// oneself), 4 "Pulvar" (a game weapon reaching 100 pixels), 5 "Scanner" (no
// range), 6 "Scope" (no range, needs the line, shows no obscured cursor), 7
// "Zapper" (below).
constexpr int kBadge = 1;
constexpr int kKey = 2;
constexpr int kMedkit = 3;
constexpr int kPulvar = 4;
constexpr int kScanner = 5;
constexpr int kScope = 6;
constexpr int kZapper = 7;
// Process types.
constexpr int kScanType = 2;
// The value is the position in the list that SetUp hands to the process type table: "Scan" stands
// at index 2 and "Use" at index 3. Changing the order of that list without these constants would
// make the offered parts carry the wrong type.
constexpr int kUseType = 3;

// One list serves every member and every test in the process, so it outlives a test. SetUp empties
// it, and the tests that compare it empty it again before each case, because a single leftover
// name would spoil the exact comparison.
std::vector<std::string>& AskedMembers()
{
  static std::vector<std::string> asked;
  return asked;
}

// A squad member that notes each time it is asked whether it may take a new
// order (the first step of every item use), and may refuse.
class CNotingMember : public CEntityOrvaneTeamMember
{
public:
  bool HandleMessage(CAIMessage& message) override
  {
    // The question ends here and does not reach the base class, so the member's real state has no
    // say in the answer. With busy unset the answer keeps the value the message came with; only a
    // refusal is written into it.
    if (auto* interrupt = dynamic_cast<CCanInterruptMessage*>(&message)) {
      AskedMembers().push_back(GetName());
      if (busy) {
        interrupt->SetAnswer(false);
      }
      return true;
    }
    return CEntityOrvaneTeamMember::HandleMessage(message);
  }
  bool busy = false;
};

// Each time a weapon was asked for its state: the packet, and whether its
// message type was to lead.
struct SStateWrite {
  // Kept for comparing addresses only: tests check which member's item was asked and whose
  // outgoing packet it was given.
  const CInventoryItem* item;
  const CNetPacket* packet;
  bool withType;
};

// Shared by all weapons like the list of asked members, and emptied by SetUp. Tests count its
// entries to tell how often a state was requested, since the weapon below leaves no trace in the
// packet.
std::vector<SStateWrite>& StateWrites()
{
  static std::vector<SStateWrite> writes;
  return writes;
}

// A weapon whose setting is kept, for the setting vote, and that notes when
// it is asked for its state.
class CSettingWeapon : public COrvaneHandWeaponInventoryItem
{
public:
  int GetWeaponSetting() const override { return setting; }
  void SetWeaponSetting(int value) override { setting = value; }
  bool WriteNetState(CNetPacket& packet, bool withType) const override
  {
    // Success is reported although nothing goes into the packet. That is why a test can find a new
    // entry here while the player's reports for the same step stay empty.
    StateWrites().push_back(SStateWrite{this, &packet, withType});
    return true;
  }
  // Open to the tests, so that a starting value can be set without passing through the calls under
  // test.
  int setting = 0;
};

class SquadCommandsMapTest : public ModelTest::ModelFiles
{
protected:
  // The order matters. The model, definitions and map are written as files before the calls that
  // load them, the tables are filled before the games start, and the members come last because
  // they need the host's layer. The fatal assertions stop the set-up at the first step that fails,
  // before a null layer could be used.
  void SetUp() override
  {
    ModelTest::ModelFiles::SetUp();
    ASSERT_TRUE(ModelTest::WriteSquadMemberModel());
    Kit::ListInterfaceMarkers();
    FillKitInventoryTypes();
    // The order of writing has no bearing on the indices: "Key" is written before "Badge", yet
    // Badge is 1 and Key is 2, because the table sorts by name. Adding a definition means
    // adjusting the constants at the top for every name that sorts after it, and the count of 8
    // below.
    WriteDefinition("!None", "CInventoryItemDefinition", "");
    WriteDefinition("Key", "CInventoryItemDefinition", "");
    WriteDefinition("Badge", "CInventoryItemDefinition", "");
    WriteDefinition("Pulvar", "COrvaneInventoryItemDefinition", "Inventory Type=Primary\nItem Range=100\n");
    WriteDefinition("Medkit", "COrvaneInventoryItemDefinition", "Item Range=50\nCan Use On Self=1\n");
    WriteDefinition("Scanner", "COrvaneInventoryItemDefinition", "Item Range=-1\n");
    WriteDefinition("Scope", "COrvaneInventoryItemDefinition", "Item Range=-1\nNeed LOS=1\nShow Obscured Cursor=0\n");
    // "Zapper" (7) may not be aimed at the squad and acts only on a part.
    WriteDefinition("Zapper", "COrvaneInventoryItemDefinition",
                    "Item Range=-1\nCan Target Players=0\nOnly Execute If Hovering=1\n");
    ASSERT_EQ(LoadInventoryDefinitions(), 8);
    // A type's number is its place in this list, which kScanType and kUseType repeat.
    const char* processTypes[] = {"!None", "Item Use", "Scan", "Use"};
    GetProcessTypeTable().SetEntries(processTypes, 4);

    // SetUp runs after the fixture has been fully constructed, so a derived fixture's MapSize is
    // the one that is called. The map file is written at that size before either game starts.
    const SIntPair size = MapSize();
    ASSERT_NO_FATAL_FAILURE(Kit::WriteEmptyMap("Squad", size.x, size.y));
    ASSERT_NO_FATAL_FAILURE(Kit::StartLoopbackGames(m_host, m_client, "Squad"));
    // The host's layer for player 0 becomes the shared map. The loop then puts both players' views
    // on it and enters their network ids in the host's save data, so that player 1, the client,
    // gives orders on the same map as player 0.
    m_map = m_host->GetPlayerLayer(0);
    ASSERT_NE(m_map, nullptr);
    for (int p = 0; p < 2; ++p) {
      state().AddNetPlayer(m_host->GetPlayerViewTable()->GetAt(p)->networkId);
      m_host->SetPlayerLayer(m_map, p);
    }
    // The mask and the flags in AddMember use the same bit, and the two have to agree for a member
    // to fall into the selectable category.
    m_host->GetRoles().GetTuning().SetSelectableCategoryMask(kSelectableBit);
    // The index here is also the team index that the click calls and messages use: A is 0, B is 1
    // and C is 2. All stand at y 100, one hundred pixels apart, and many expected distances and
    // rectangles below are worked out from these places.
    m_members = {AddMember("A", 100, 100), AddMember("B", 200, 100), AddMember("C", 300, 100)};
    state().GetTeam().SetCurrentTeam({m_members[0], m_members[1], m_members[2]});
    // Whatever the set-up itself caused is thrown away, both in the two static lists and in the
    // players' outgoing packets, so that a test's first look shows only what the test did.
    AskedMembers().clear();
    StateWrites().clear();
    TakeReports(0);
    TakeReports(1);
  }

  // Virtual so that a derived fixture can run the same set-up on a map of another size.
  virtual SIntPair MapSize() const { return SIntPair{640, 480}; }

  // The games are destroyed while the process type and model tables are still filled, and only
  // then are the tables emptied. m_map and m_members point into the host's map and must not be
  // used after the host has gone.
  void TearDown() override
  {
    m_client.reset();
    m_host.reset();
    GetProcessTypeTable().SetEntries(nullptr, 0);
    GetModelTable().SetEntries(nullptr, 0);
    ModelTest::ModelFiles::TearDown();
  }

  // Builds the text of one definition: the class name, then a block in braces holding each line of
  // the body with a tab before it and CR LF after it. "Item Range=50\nCan Use On Self=1\n" gives
  // two such lines and an empty body gives an empty block. Every line of the body must end in
  // '\n', since the loop finds the next line from that character.
  static void WriteDefinition(const std::string& name, const std::string& className, const std::string& body)
  {
    std::string lines;
    for (std::size_t at = 0; at < body.size();) {
      const std::size_t end = body.find('\n', at);
      lines += "\t" + body.substr(at, end - at) + "\r\n";
      at = end + 1;
    }
    WriteFile("Inventory/Item Definitions/" + name + ".txt", className + "\r\n{\r\n" + lines + "}\r\n");
  }

  // The host's data, never the client's: selections, team and vision state are checked where the
  // commands take effect.
  COrvaneSaveData& state() { return m_host->GetOrvaneSaveData(); }
  // This too is the host's copy. Because it is a reference, a test can set the chosen item or the
  // pointer position directly and the next input step will read it.
  CGamePlayerRecord& record(int player)
  {
    return *m_host->GetRoles().GetPlayers().GetPlayerTable()->GetGameRecord(player);
  }

  // The member is created here and handed to the map by a plain pointer. The position is not to be
  // taken for the centre: tests that check a reach or a view jump ask GetCenter. A failure to add
  // is reported but does not stop the test, because a fatal assertion cannot be used in a function
  // that returns a value.
  CNotingMember* AddMember(const char* name, float x, float y)
  {
    auto* member = new CNotingMember();
    member->ResetProperties();
    member->SetName(name);
    member->SetModel(1);
    member->SetPosition(x, y);
    member->AssignFlags(LayerPartActive | LayerPartVisible | LayerPartCollideable | LayerPartHasHitPoints |
                        kSelectableBit);
    EXPECT_TRUE(m_map->AddPart(member));
    return member;
  }

  // A weapon for the pulvar, a plain game item for the others.
  static void Give(CLayerPart* member, int definition)
  {
    // Items enter the inventory in the order of the calls, so the first one given to an empty
    // inventory has index 0. The pulvar is always a CSettingWeapon, which is what makes the static
    // casts in later tests valid. The fatal assertion only leaves this function, so callers wrap
    // it in ASSERT_NO_FATAL_FAILURE to stop as well.
    COrvaneInventoryItem* item = definition == kPulvar ? new CSettingWeapon() : new COrvaneInventoryItem();
    item->ResetProperties();
    item->SetDefinitionIndex(definition);
    ASSERT_TRUE(member->GetInventory()->AddItem(item));
  }

  // The order of the result is the order in the host's selection, and comparisons with it are
  // exact: C clicked before A gives {C, A}, not the team's order.
  std::vector<CLayerPart*> Selection(int player)
  {
    std::vector<CLayerPart*> parts;
    for (int i = 0; i < state().GetSelections().GetSelectedCount(player); ++i) {
      parts.push_back(state().GetSelections().GetSelected(i, player));
    }
    return parts;
  }

  // The client's command, carried over the loopback and run by the host's
  // own handler for player 1.
  void SendFromClient(const std::function<void(CNetPacket&, CGamePlayerRecord&)>& write)
  {
    // The same person has two numbers: on the client's own machine the local player is 0, while
    // the host knows that player as 1. The command is therefore written with index 0 here and
    // dispatched with index 1 below.
    write(m_client->GetPlayerViewTable()->GetAt(0)->playerToHost,
          *m_client->GetRoles().GetPlayers().GetPlayerTable()->GetGameRecord(0));
    // The client has to exchange first, to put the command on the loopback, and the host second,
    // to take it off. Only then does the host's packet for player 1 hold something to dispatch.
    m_client->ExchangeNetworkPackets();
    m_host->ExchangeNetworkPackets();
    m_host->DispatchAll(m_host->GetPlayerViewTable()->GetAt(1)->playerToHost, 1);
  }

  // The reports the host wrote for the player since the last call, as the
  // player's machine receives them.
  std::string TakeReports(int player)
  {
    // The host's outgoing packet is read in place and does not travel over the loopback. The
    // recorder is created before the dispatch so that it is there to note the calls, which come
    // back as one text with "; " between them. Resetting the packet makes the next call start
    // afresh, so a call whose result is ignored simply drops older reports.
    CNetPacket& packet = m_host->GetPlayerViewTable()->GetAt(player)->hostToPlayer;
    Kit::CRecordingHandlers handlers;
    m_client->DispatchAll(packet, 0);
    packet.Reset();
    return handlers.Take();
  }

  // A drag of command button 1 by the player between two map points, one
  // step of the host's input processing per move.
  void Drag(int player, SUiPoint from, SUiPoint to, bool shift, bool ctrl)
  {
    // The button stays down for the first two input steps and is up for the third, so a drag is
    // seen starting, continuing over an unchanged rectangle, and ending. The repeated step matters
    // for a ctrl drag: inverting the result of the step before, instead of the selection at the
    // start, would flip the same members again. The points are map points and are converted with
    // the player's current view.
    CClickTracker& tracker = record(player).clickTrackers[1];
    tracker.ButtonDown(ToScreen(from, player), player);
    ASSERT_TRUE(tracker.UpdateDrag(ToScreen(to, player), player));
    m_host->GetRoles().GetPlayerInput().ProcessSelectionInput(player, nullptr, shift, ctrl);
    m_host->GetRoles().GetPlayerInput().ProcessSelectionInput(player, nullptr, shift, ctrl);
    tracker.ButtonUp(ToScreen(to, player));
    m_host->GetRoles().GetPlayerInput().ProcessSelectionInput(player, nullptr, shift, ctrl);
  }

  // A part offering a process of each type, each with one activity.
  CLayerPart* AddOfferingPart(const char* name, float x, float y, std::initializer_list<int> types)
  {
    // Each object is handed to the next one up, activity to process, process to list, list to part
    // and part to map, and none is deleted here. FindProcessForPart can later fetch a process from
    // the part by its type.
    CLayerPart* part = CKitLayer::MakePart(name, x, y);
    auto* list = new CProcessListAI();
    for (int type : types) {
      auto* process = new CProcess();
      process->SetProcessType(type);
      auto* activity = new CShootWeaponAI();
      activity->ResetProperties();
      process->AddActivity(activity);
      list->AddProcess(process);
    }
    part->AddAI(list);
    EXPECT_TRUE(m_map->AddPart(part));
    return part;
  }

  // A click of command button 0 with the part under the cursor at the map
  // point, then the host's orders of that step.
  void ClickActionButton(int player, CLayerPart* part, const SFloatPair& point)
  {
    // Pressing and releasing at the same point makes this a click and not a drag. The part and the
    // map point are passed to the input step directly, so what the test names as being under the
    // cursor does not depend on where the part was drawn. The screen point is cut to whole pixels,
    // while the order receives the point unrounded.
    CClickTracker& tracker = record(player).clickTrackers[0];
    const SUiPoint screen = ToScreen(SUiPoint{static_cast<int>(point.x), static_cast<int>(point.y)}, player);
    tracker.ButtonDown(screen, player);
    tracker.ButtonUp(screen);
    m_host->GetRoles().GetPlayerInput().ProcessOrderInput(player, part, point);
  }

  SUiPoint ToScreen(SUiPoint map, int player)
  {
    // The map point shown at the screen's corner is the offset between the two systems. If that
    // corner shows (1180, 860), the map point (1500, 1100) lies at (320, 240) on the screen. This
    // holds at a scale of one to one, and only until the view moves, so the conversion has to be
    // made after any change of the view.
    const SUiPoint origin = ScreenToMapPoint(SUiPoint{0, 0}, player);
    return SUiPoint{map.x - origin.x, map.y - origin.y};
  }

  std::unique_ptr<COrvane> m_host;
  std::unique_ptr<COrvane> m_client;
  // Belongs to the host and is valid only as long as m_host is.
  CLayer* m_map = nullptr;
  std::vector<CNotingMember*> m_members;
};

// --- Selection ---

TEST_F(SquadCommandsMapTest, TheClientsTeamBarClickSelectsOnTheHostAndADoubleClickCentresTheOnlyMember)
{
  CLayerPart* b = m_members[1];
  // The last argument marks the double click. The same message is sent twice: the first finds B
  // unselected and only selects it, the second finds B as the sole selected member and asks for
  // the view jump as well.
  SendFromClient([](CNetPacket& packet, CGamePlayerRecord&) {
    CMemberOrderMessage::GetInstance().Write(packet, 1, true, false, false, true);
  });
  EXPECT_EQ(Selection(1), std::vector<CLayerPart*>{b});
  EXPECT_EQ(record(1).viewJumpRequest, 0) << "B was not the only selected member yet";
  EXPECT_NE(TakeReports(1).find("SetTeamBarFlags(2,2)"), std::string::npos) << "bit 1 is B's team-bar slot";

  SendFromClient([](CNetPacket& packet, CGamePlayerRecord&) {
    CMemberOrderMessage::GetInstance().Write(packet, 1, true, false, false, true);
  });
  EXPECT_EQ(Selection(1), std::vector<CLayerPart*>{b});
  // The jump target is kept in whole numbers, so the centre is cut down in the same way before the
  // comparison.
  SFloatPair centre{0, 0};
  b->GetCenter(centre);
  EXPECT_EQ(record(1).viewJumpRequest, 1);
  EXPECT_EQ(record(1).viewJumpX, static_cast<int>(centre.x));
  EXPECT_EQ(record(1).viewJumpY, static_cast<int>(centre.y));
  EXPECT_EQ(record(1).viewJumpMap, m_map);
}

// Player 0 tries for B in three ways, by a click, by a rectangle and by taking the whole team,
// while B stays selected by player 1. Each way passes over B and still takes the members that are
// free.
TEST_F(SquadCommandsMapTest, AMemberPlayerOneSelectedIsNeverPlayerZeros)
{
  CLayerPart* a = m_members[0];
  CLayerPart* b = m_members[1];
  CLayerPart* c = m_members[2];
  SendFromClient([](CNetPacket& packet, CGamePlayerRecord&) {
    CMemberOrderMessage::GetInstance().Write(packet, 1, true, false, false, false);
  });
  ASSERT_EQ(Selection(1), std::vector<CLayerPart*>{b});

  m_host->GetRoles().GetPlayers().ClickTeamMember(1, true, false, false, false, 0);
  EXPECT_TRUE(Selection(0).empty()) << "a click";
  // The rectangle runs from x 50 to 350 and y 50 to 150, so it covers all three members at x 100,
  // 200 and 300. B is left out only because it is taken.
  Drag(0, SUiPoint{50, 50}, SUiPoint{350, 150}, false, false);
  EXPECT_EQ(Selection(0), (std::vector<CLayerPart*>{a, c})) << "a rectangle";
  // Without this the selection made by the rectangle would already be the expected one, and the
  // next check would prove nothing about SelectWholeTeam.
  m_host->GetRoles().GetPlayers().ClearSelection(0);
  m_host->GetRoles().GetPlayers().SelectWholeTeam(0);
  EXPECT_EQ(Selection(0), (std::vector<CLayerPart*>{a, c})) << "the whole team";
  EXPECT_EQ(Selection(1), std::vector<CLayerPart*>{b});
}

TEST_F(SquadCommandsMapTest, ACtrlDragInvertsAgainstItsStartAndAnEmptyDragKeepsIt)
{
  CLayerPart* a = m_members[0];
  CLayerPart* b = m_members[1];
  m_host->GetRoles().GetPlayers().ClickTeamMember(0, true, false, false, false, 0);
  ASSERT_EQ(Selection(0), std::vector<CLayerPart*>{a});
  TakeReports(0);

  // The rectangle reaches to x 250, so it holds A at 100 and B at 200 but not C at 300. Against
  // the starting selection {A}, inversion drops A and adds B.
  Drag(0, SUiPoint{50, 50}, SUiPoint{250, 150}, false, true);
  EXPECT_EQ(Selection(0), std::vector<CLayerPart*>{b}) << "A was selected at the start and goes; B comes";
  const std::string reports = TakeReports(0);
  EXPECT_NE(reports.find("ShowSelectionBox("), std::string::npos);
  EXPECT_NE(reports.find("HideSelectionBox()"), std::string::npos) << "the box goes when the drag ends";
  EXPECT_FALSE(record(0).dragInProgress);

  // A plain drag would replace the selection by what it encloses. No member stands between (400,
  // 300) and (500, 400), and then the old selection stays.
  Drag(0, SUiPoint{400, 300}, SUiPoint{500, 400}, false, false);
  EXPECT_EQ(Selection(0), std::vector<CLayerPart*>{b}) << "nothing in the rectangle";
}

TEST_F(SquadCommandsMapTest, ADoubleClickOnTheGroundRunsThereRememberingTheWalk)
{
  auto* a = m_members[0];
  // State 1 is the walk that must be remembered. It differs from the run, state 3, so the check
  // can tell a remembered state from the new one.
  a->SetMoveState(1);
  m_host->GetRoles().GetPlayers().ClickTeamMember(0, true, false, false, false, 0);
  CClickTracker& tracker = record(0).clickTrackers[1];
  // The tracker is told of the double click directly, with no button press before it. One input
  // step then has to both act on it and use it up.
  tracker.DoubleClick(ToScreen(SUiPoint{400, 300}, 0));
  m_host->GetRoles().GetPlayerInput().ProcessSelectionInput(0, nullptr, false, false);
  EXPECT_EQ(a->GetMoveState(), 3);
  EXPECT_EQ(a->GetRememberedMoveState(), 1) << "the walk comes back when the run ends";
  EXPECT_FLOAT_EQ(a->GetTargetingPoint()->x, 400.0f);
  EXPECT_FLOAT_EQ(a->GetTargetingPoint()->y, 300.0f);
  EXPECT_FALSE(tracker.IsDoubleClicked()) << "the click is used up";
}

class SquadCommandsLargeMapTest : public SquadCommandsMapTest
{
protected:
  SIntPair MapSize() const override { return SIntPair{2048, 1536}; }
};

// A click of command button 1 on the ground of a map larger than the view,
// with the view wherever the player scrolled it (up to the clamped far
// corner): for the host's own player and for the client's alike, the
// selected member is sent to the map point under the pointer.
TEST_F(SquadCommandsLargeMapTest, AGroundClickFarOutSendsTheSelectionToThePointUnderThePointer)
{
  // The player's number also serves as the member's index, so player 0 sends A and player 1 sends
  // B. Two different members are needed because one that a player has selected cannot be selected
  // by the other.
  for (int player : {0, 1}) {
    // With a view of 640 by 480, the centre on this map can go no further than (1728, 1296). The
    // last target would then be 172 pixels right of the centre and 104 below it, so a click that
    // was read as the middle of the view would miss it.
    for (const SUiPoint target : {SUiPoint{400, 300}, SUiPoint{1500, 1100}, SUiPoint{1900, 1400}}) {
      SCOPED_TRACE(testing::Message() << "player " << player << " at " << target.x << ", " << target.y);
      CLayerPart* member = m_members[static_cast<std::size_t>(player)];
      // ScreenToMapPoint, which ToScreen relies on, is a free function that is told only the
      // player. The step therefore runs with the host as the current game, so that the host's view
      // is the one used.
      m_host->RunAsCurrentGame([&] {
        m_host->GetRoles().GetPlayers().ClickTeamMember(player, true, false, false, false, player);
        m_host->SetViewCenter(static_cast<float>(target.x), static_cast<float>(target.y), 0, player);
        // Must follow SetViewCenter, because the screen position of the target depends on where
        // the view ended up after clamping.
        const SUiPoint screen = ToScreen(target, player);
        CClickTracker& tracker = record(player).clickTrackers[1];
        record(player).cursorX = screen.x;
        record(player).cursorY = screen.y;
        tracker.ButtonDown(screen, player);
        tracker.ButtonUp(screen);
        // The input step's scrolling, still, before the click is read.
        m_host->GetRoles().GetScrolling().ScrollView(1.0f / 30.0f, player);
        // The map point passed in is (0, 0), so the expected aim can come only from the pointer's
        // screen position combined with the player's view.
        m_host->GetRoles().GetPlayerInput().ProcessOrderInput(player, nullptr, SFloatPair{0, 0});
      });
      const SFloatPair* aim = member->GetTargetingPoint();
      ASSERT_NE(aim, nullptr);
      EXPECT_FLOAT_EQ(aim->x, static_cast<float>(target.x));
      EXPECT_FLOAT_EQ(aim->y, static_cast<float>(target.y));
    }
  }
}

// The input step scrolls the view by the player's scrolling only: standing
// still, zoomed in or out, the view stays where it is.
TEST_F(SquadCommandsLargeMapTest, AViewNotScrolledStaysPutAtAnyZoom)
{
  // Scrolling here needs a screen frame. One is created only when none exists yet, and it is owned
  // by the test so that it lives through all the zoom steps. The assertion after it confirms that
  // GetScreenFrame now finds one.
  std::unique_ptr<CScreenFrame> owned;
  if (GetScreenFrame() == nullptr) {
    owned = std::make_unique<CScreenFrame>();
    owned->Create(640, 480, 16);
  }
  ASSERT_NE(GetScreenFrame(), nullptr);
  for (float zoom : {1.0f, 2.0f, 0.5f}) {
    SCOPED_TRACE(testing::Message() << "zoom " << zoom);
    m_host->RunAsCurrentGame([&] {
      m_host->SetZoom(zoom, 0);
      m_host->SetViewCenter(1000.0f, 700.0f, 0, 0);
      // Taken after the centring, and as a copy, so any clamping is already included and later
      // scrolling cannot change the value compared against.
      const SFloatPair before = m_host->GetPlayerViewTable()->GetAt(0)->viewPosition;
      // Ten steps of a thirtieth of a second let a small drift per step add up to something the
      // comparison would catch.
      for (int step = 0; step < 10; ++step) {
        m_host->GetRoles().GetScrolling().ScrollView(1.0f / 30.0f, 0);
      }
      const SFloatPair after = m_host->GetPlayerViewTable()->GetAt(0)->viewPosition;
      EXPECT_FLOAT_EQ(after.x, before.x);
      EXPECT_FLOAT_EQ(after.y, before.y);
    });
  }
}

TEST_F(SquadCommandsMapTest, RefreshingEveryPlayersSelectionRefreshesEachOnce)
{
  // Each player needs a selection of their own, and the reports of these clicks are dropped before
  // the refresh. Otherwise the ShowInventory calls of the clicks would be counted too.
  m_host->GetRoles().GetPlayers().ClickTeamMember(0, true, false, false, false, 0);
  m_host->GetRoles().GetPlayers().ClickTeamMember(1, true, false, false, false, 1);
  TakeReports(0);
  TakeReports(1);
  // The player number -1 stands for every player. Each player's reports are then searched for a
  // first ShowInventory and for the absence of a second.
  m_host->GetRoles().GetPlayers().RefreshSelection(-1);
  for (int player : {0, 1}) {
    const std::string reports = TakeReports(player);
    const auto first = reports.find("ShowInventory(");
    ASSERT_NE(first, std::string::npos) << player;
    EXPECT_EQ(reports.find("ShowInventory(", first + 1), std::string::npos) << player << ": " << reports;
  }
}

TEST_F(SquadCommandsMapTest, TheFocusGoesToTheItemMostOfTheSelectionHoldsAndItsWeaponsVote)
{
  struct SCase {
    const char* name;
    std::vector<int> current;
    std::vector<int> settings;
    int focus;
    std::vector<int> settingsAfter;
  };
  // In the first row the scanner is held once and the pulvar twice, so the focus is the pulvar;
  // its weapons hold 0 and 1, a tie, and both end at 1. In the second, 0, 0 and 1 give 0 for all.
  // In the third every item is held once, so the first member's scanner wins and the pulvar's
  // setting is not voted on. A setting listed for a member without a pulvar has no meaning.
  const std::vector<SCase> cases = {
      {"two of three hold the pulvar; a tie votes 1", {kScanner, kPulvar, kPulvar}, {0, 0, 1}, kPulvar, {0, 1, 1}},
      {"two zeros outvote a one", {kPulvar, kPulvar, kPulvar}, {0, 0, 1}, kPulvar, {0, 0, 0}},
      {"no item held twice: the first member's", {kScanner, kPulvar, kKey}, {0, 0, 0}, kScanner, {0, 0, 0}},
  };
  for (const SCase& row : cases) {
    std::vector<CSettingWeapon*> weapons;
    for (std::size_t i = 0; i < m_members.size(); ++i) {
      // The rows reuse the same members. Emptying the inventory leaves the newly given item at
      // index 0, where it is fetched next.
      m_members[i]->GetInventory()->Clear();
      ASSERT_NO_FATAL_FAILURE(Give(m_members[i], row.current[i]));
      auto* weapon = dynamic_cast<CSettingWeapon*>(m_members[i]->GetInventory()->GetItem(0));
      if (weapon != nullptr) {
        weapon->setting = row.settings[i];
      }
      // A null entry is stored for a member without a setting weapon, which keeps the positions in
      // this list equal to the member indices used in the check below.
      weapons.push_back(weapon);
    }
    m_host->GetRoles().GetPlayers().SelectWholeTeam(0);
    EXPECT_EQ(m_host->GetRoles().GetPlayers().GetInventoryFocus(0), row.focus) << row.name;
    for (std::size_t i = 0; i < weapons.size(); ++i) {
      if (weapons[i] != nullptr) {
        EXPECT_EQ(weapons[i]->setting, row.settingsAfter[i]) << row.name << ", member " << i;
      }
    }
    // The next row must start with nobody selected, so that SelectWholeTeam works out the focus
    // and the vote anew from the new inventories.
    m_host->GetRoles().GetPlayers().ClearSelection(0);
  }
}

TEST_F(SquadCommandsMapTest, ASelectedHoldersInventoryKeepsTheFocusedItemCurrentAfterAPickUp)
{
  CNotingMember* a = m_members[0];
  CNotingMember* b = m_members[1];
  // Both members get the scanner at index 0 and the pulvar at index 1, so the medkit picked up
  // later lands at index 2. The same pick-up should then leave A, who is selected, at 1 and B, who
  // is not, at 2.
  for (CNotingMember* member : {a, b}) {
    ASSERT_NO_FATAL_FAILURE(Give(member, kScanner));
    ASSERT_NO_FATAL_FAILURE(Give(member, kPulvar));
  }
  m_host->GetRoles().GetPlayers().ClickTeamMember(0, true, false, false, false, 0);
  ASSERT_EQ(m_host->GetRoles().GetPlayers().GetInventoryFocus(0), kPulvar);
  COrvaneInventoryItem medkit;
  medkit.ResetProperties();
  medkit.SetDefinitionIndex(kMedkit);
  // The selected member's current item goes back to the focused pulvar.
  medkit.AddTo(nullptr, a);
  ASSERT_EQ(a->GetInventory()->GetItemCount(), 3u);
  EXPECT_EQ(a->GetInventory()->GetCurrentIndex(), 1);
  EXPECT_EQ(m_host->GetRoles().GetPlayers().GetInventoryFocus(0), kPulvar);
  // A member no player selected keeps what the inventory chose.
  medkit.AddTo(nullptr, b);
  EXPECT_EQ(b->GetInventory()->GetCurrentIndex(), 2);
  // Once the focused item has gone, neither the item nor the bar has a focus.
  a->GetInventory()->GetItem(1)->RemoveFromOwner(a);
  EXPECT_EQ(a->GetInventory()->GetCurrentIndex(), -1);
  EXPECT_EQ(m_host->GetRoles().GetPlayers().GetInventoryFocus(0), -1);
}

TEST_F(SquadCommandsMapTest, TheHostsTeamReportsReachThePlayer)
{
  // The player number -1 addresses everyone, so both players receive this one. The second call
  // repeats the same values for player 1 and must add nothing. As the bits are team-bar slots, 5
  // stands for slots 0 and 2.
  m_host->GetRoles().GetNetMessages().SendTeamBarFlags(5, 1, -1);
  m_host->GetRoles().GetNetMessages().SendTeamBarFlags(5, 1, 1);
  EXPECT_EQ(TakeReports(1), "SetTeamBarFlags(5,1)") << "sent again only when changed";
  EXPECT_EQ(TakeReports(0), "SetTeamBarFlags(5,1)");

  m_host->GetRoles().GetNetMessages().SendMemberDamage(3, 0.25f, true, 1);
  EXPECT_EQ(TakeReports(1), "ShowMemberDamage(3,0.25,1)");

  // Both members walk in state 2, so the display shows 2 with the second number 0. Once B is set
  // to 0, the state shown is still that of the first member, A, and the second number turns to 1
  // for a mixed selection. Player 0 has no one selected and gets no report at all.
  m_members[0]->SetMoveState(2);
  m_members[1]->SetMoveState(2);
  m_host->GetRoles().GetPlayers().ClickTeamMember(0, true, false, false, false, 1);
  m_host->GetRoles().GetPlayers().ClickTeamMember(1, true, false, true, false, 1);
  TakeReports(1);
  m_host->GetRoles().GetNetMessages().RefreshMoveStateDisplay(1);
  EXPECT_EQ(TakeReports(1), "SetButtonState(2,0)");
  m_members[1]->SetMoveState(0);
  m_host->GetRoles().GetNetMessages().RefreshMoveStateDisplay(1);
  EXPECT_EQ(TakeReports(1), "SetButtonState(2,1)") << "the first walker's state, mixed";
  m_host->GetRoles().GetNetMessages().RefreshMoveStateDisplay(0);
  EXPECT_EQ(TakeReports(0), "") << "nothing without a walker selected";
}

// --- Item use ---

TEST_F(SquadCommandsMapTest, TheMemberWhoPerformsAProcessFollowsItsItems)
{
  CNotingMember* a = m_members[0];
  CNotingMember* b = m_members[1];
  CNotingMember* c = m_members[2];
  ASSERT_NO_FATAL_FAILURE(Give(c, kBadge));
  ASSERT_NO_FATAL_FAILURE(Give(b, kKey));
  // Player 0 has C and A selected, in that order; B is not selected.
  m_host->GetRoles().GetPlayers().ClickTeamMember(2, true, false, false, false, 0);
  m_host->GetRoles().GetPlayers().ClickTeamMember(0, true, false, true, false, 0);
  ASSERT_EQ(Selection(0), (std::vector<CLayerPart*>{c, a}));
  CLayerPart* crate = CKitLayer::MakePart("Crate", 150, 100);
  ASSERT_TRUE(m_map->AddPart(crate));

  struct SCase {
    const char* name;
    int selectedItem;
    int inventoryItem;
    int hintItem;
    bool many;
    std::vector<std::string> asked;
  };
  // An item number of 0 is the "!None" entry and means no requirement. B is found as a carrier
  // although player 0 has not selected B, because the search for an item goes on to the whole team
  // when no selected member has it.
  const std::vector<SCase> cases = {
      {"a selected carrier of the selected item", kBadge, 0, 0, false, {"C"}},
      {"else a team carrier of it", kKey, 0, 0, false, {"B"}},
      {"a team carrier of the inventory item", 0, kKey, 0, false, {"B"}},
      {"a team carrier of the hint item", 0, 0, kKey, false, {"B"}},
      {"else the first team member selected", 0, 0, 0, false, {"A"}},
      {"every selected member when several may", 0, 0, 0, true, {"C", "A"}},
  };
  for (const SCase& row : cases) {
    // A new process for each row keeps one row's requirements out of the next. It has no activity,
    // since only the question to the members, the first step of a use, is checked and not its
    // outcome.
    CProcess process;
    process.SetRequiredSelectedItem(row.selectedItem);
    process.SetRequiredInventoryItem(row.inventoryItem);
    process.SetHintItem(row.hintItem);
    process.SetPropertyFromText("Allow Multiple Members", row.many ? "1" : "0", nullptr);
    AskedMembers().clear();
    m_host->GetRoles().GetItemUse().UseItemOnTarget(&process, -1, crate, SFloatPair{150, 100}, 0, false, false);
    EXPECT_EQ(AskedMembers(), row.asked) << row.name;
  }
}

TEST_F(SquadCommandsMapTest, AnItemReachesWithinItsRangeCountingVerticalDistanceMore)
{
  CNotingMember* a = m_members[0];
  COrvaneItemUse::SUseReach reach;
  struct SCase {
    const char* name;
    float range;
    SFloatPair target;
    bool reached;
  };
  // Offsets from A's centre; 71 x 1.4029851 = 99.6 and 72 x 1.4029851 = 101.0.
  const std::vector<SCase> cases = {
      {"no range reaches anywhere", -1.0f, {5000, 4000}, true}, {"just inside", 100.0f, {99, 0}, true},
      {"exactly at the range is out", 100.0f, {100, 0}, false}, {"vertical 71 is inside", 100.0f, {0, 71}, true},
      {"vertical 72 is out", 100.0f, {0, -72}, false},
  };
  SFloatPair centre{0, 0};
  a->GetCenter(centre);
  for (const SCase& row : cases) {
    // A negative range is passed on unsquared. Squaring -1 would give 1, a very short range, and
    // the sign that means "no limit" would be lost.
    reach.rangeSquared = row.range < 0.0f ? row.range : row.range * row.range;
    bool obscured = true;
    const SFloatPair target{centre.x + row.target.x, centre.y + row.target.y};
    EXPECT_EQ(m_host->GetRoles().GetItemUse().CheckUseReach(a, nullptr, target, reach, obscured), row.reached)
        << row.name;
  }
}

TEST_F(SquadCommandsMapTest, UsingAnItemOnOneselfNeedsTheItemToAllowIt)
{
  CNotingMember* a = m_members[0];
  ASSERT_NO_FATAL_FAILURE(Give(a, kMedkit));
  ASSERT_NO_FATAL_FAILURE(Give(a, kScanner));
  m_host->GetRoles().GetPlayers().ClickTeamMember(0, true, false, false, false, 0);
  // The member is both the user and the target in each round, and the process is built in the same
  // way, so the item's definition is the only difference. Only the medkit's has "Can Use On Self"
  // set.
  for (int definition : {kMedkit, kScanner}) {
    CProcess use;
    auto* activity = new CShootWeaponAI();
    activity->ResetProperties();
    use.AddActivity(activity);
    SFloatPair centre{0, 0};
    a->GetCenter(centre);
    const bool used =
        m_host->GetRoles().GetItemUse().PerformProcessForMember(a, &use, definition, a, centre, 0, false, false);
    EXPECT_EQ(used, definition == kMedkit) << "only the medkit may be used on oneself";
  }
}

TEST_F(SquadCommandsMapTest, AnItemThatNeedsTheLineTestsItEvenWithoutTheObscuredCursor)
{
  CNotingMember* a = m_members[0];
  ASSERT_NO_FATAL_FAILURE(Give(a, kScope));
  m_host->GetRoles().GetPlayers().ClickTeamMember(0, true, false, false, false, 0);
  // The crate at x 150 is seen from A at x 100 until the wall is placed at x 125 between them. The
  // scope has no range limit, so the refusal after that cannot come from the distance, and
  // everything else in the two calls is the same.
  CLayerPart* crate = CKitLayer::MakePart("Crate", 150, 100);
  ASSERT_TRUE(m_map->AddPart(crate));
  CProcess use;
  auto* activity = new CShootWeaponAI();
  activity->ResetProperties();
  use.AddActivity(activity);
  EXPECT_TRUE(m_host->GetRoles().GetItemUse().PerformProcessForMember(a, &use, kScope, crate, SFloatPair{150, 100}, 0,
                                                                      false, false))
      << "a clear line";
  CLayerPart* wall = CKitLayer::MakePart("Wall", 125, 100);
  ASSERT_TRUE(m_map->AddPart(wall));
  EXPECT_FALSE(m_host->GetRoles().GetItemUse().PerformProcessForMember(a, &use, kScope, crate, SFloatPair{150, 100}, 0,
                                                                       false, false))
      << "a wall in the line";
}

TEST_F(SquadCommandsMapTest, TheChosenItemIsTheOneThatIsNotEnhanced)
{
  CNotingMember* a = m_members[0];
  CNotingMember* b = m_members[1];
  ASSERT_NO_FATAL_FAILURE(Give(a, kPulvar));
  ASSERT_NO_FATAL_FAILURE(Give(b, kPulvar));
  auto* enhanced = static_cast<COrvaneInventoryItem*>(a->GetInventory()->GetItem(0));
  // While the enhance time runs, A's pulvar is passed over in favour of B's, although A comes
  // first. Setting the time back to zero makes A's the choice again. The last check names an item
  // that no selected member carries, and the answer is null.
  enhanced->SetEnhanceTime(a, 5.0f);
  m_host->GetRoles().GetPlayers().ClickTeamMember(0, true, false, false, false, 0);
  m_host->GetRoles().GetPlayers().ClickTeamMember(1, true, false, true, false, 0);
  record(0).selectedItem = kPulvar;
  EXPECT_EQ(m_host->GetRoles().GetItemUse().GetChosenItem(0), b->GetInventory()->GetItem(0));
  enhanced->SetEnhanceTime(a, 0.0f);
  EXPECT_EQ(m_host->GetRoles().GetItemUse().GetChosenItem(0), enhanced);
  record(0).selectedItem = kScanner;
  EXPECT_EQ(m_host->GetRoles().GetItemUse().GetChosenItem(0), nullptr);
}

// --- Command button 0 ---

TEST_F(SquadCommandsMapTest, AnActionClickRunsTheUseOfWhatLiesUnderTheCursorWithTheChosenItem)
{
  CNotingMember* a = m_members[0];
  CNotingMember* b = m_members[1];
  ASSERT_NO_FATAL_FAILURE(Give(a, kPulvar));
  ASSERT_NO_FATAL_FAILURE(Give(a, kZapper));
  const auto* zapper =
      dynamic_cast<const COrvaneInventoryItemDefinition*>(GetInventoryDefinitionTable().GetEntry(kZapper));
  // Makes sure that the two switches were really read from the definition's text, since the last
  // two cases would otherwise rest on default values.
  ASSERT_TRUE(zapper != nullptr && !zapper->CanTargetPlayers() && zapper->OnlyExecutesIfHovering());
  CLayerPart* console = AddOfferingPart("Console", 150, 140, {kUseType});
  m_host->GetRoles().GetPlayers().ClickTeamMember(0, true, false, false, false, 0);

  // An aim that no click here could produce. Finding it unchanged shows that the use left the
  // member's aim alone, while (160, 150) shows that it was set by the click.
  const SFloatPair kept{1, 2};
  const SFloatPair clicked{160, 150};
  struct SCase {
    const char* name;
    CLayerPart* part;
    int item;
    bool used;
    bool aimed;
    CLayerPart* target;
  };
  // For the zapper over member B, "Can Target Players=0" makes B count as no part, and "Only
  // Execute If Hovering=1" then leaves nothing to run. Over the console the same item does run.
  // With no item chosen (-1), only the part's own use can run, and it does not touch the aim or
  // the target.
  const std::vector<SCase> cases = {
      {"a part alone: its use, the aim kept", console, -1, true, false, nullptr},
      {"a part and an item: the members aim at the part", b, kPulvar, true, true, b},
      {"an item alone: its own use at the point", nullptr, kPulvar, true, true, nullptr},
      {"neither: nothing", nullptr, -1, false, false, nullptr},
      {"a member is no part for an item that spares the squad", b, kZapper, false, false, nullptr},
      {"and such an item still works on a part", console, kZapper, true, true, nullptr},
  };
  for (const SCase& row : cases) {
    // The aim and the target are set back for every row, because the row before may have changed
    // them and some rows expect them untouched.
    a->SetTargetingPoint(kept);
    a->SetCurrentTarget(nullptr);
    record(0).selectedItem = row.item;
    AskedMembers().clear();
    ClickActionButton(0, row.part, clicked);
    EXPECT_EQ(AskedMembers(), row.used ? std::vector<std::string>{"A"} : std::vector<std::string>{}) << row.name;
    const SFloatPair expected = row.aimed ? clicked : kept;
    EXPECT_EQ(a->GetTargetingPoint()->x, expected.x) << row.name;
    EXPECT_EQ(a->GetTargetingPoint()->y, expected.y) << row.name;
    EXPECT_EQ(a->GetCurrentTarget(), row.target) << row.name;
    EXPECT_FALSE(record(0).clickTrackers[0].IsClicked()) << row.name << ": the click is used up";
  }
}

TEST_F(SquadCommandsMapTest, HoveringANewPartRunsOnlyTheUsesMeantForHovering)
{
  CNotingMember* a = m_members[0];
  ASSERT_NO_FATAL_FAILURE(Give(a, kScanner));
  auto* scanner = dynamic_cast<COrvaneInventoryItemDefinition*>(GetInventoryDefinitionTable().GetEntry(kScanner));
  ASSERT_NE(scanner, nullptr);
  // This gives the scanner's use the same type as the one the relic offers. The console offers
  // another type, so the scanner's use does not match it.
  scanner->GetProcess().SetProcessType(kScanType);
  CLayerPart* relic = AddOfferingPart("Relic", 150, 140, {kScanType});
  CLayerPart* console = AddOfferingPart("Console", 250, 140, {kUseType});
  m_host->GetRoles().GetPlayers().ClickTeamMember(0, true, false, false, false, 0);
  record(0).selectedItem = kScanner;

  struct SCase {
    const char* name;
    CLayerPart* hovered;
    bool used;
  };
  // The rows form one sequence and depend on their order. The relic acts when it comes under the
  // cursor, not when it stays there, and it acts again in the last row only because the ground and
  // the console came in between.
  const std::vector<SCase> cases = {
      {"a relic to scan, newly under the cursor", relic, true},
      {"the same relic a step later", relic, false},
      {"the ground", nullptr, false},
      {"a console, whose use waits for a click", console, false},
      {"the relic again", relic, true},
  };
  for (const SCase& row : cases) {
    AskedMembers().clear();
    m_host->GetRoles().GetPlayerInput().ProcessOrderInput(0, row.hovered, SFloatPair{150, 140});
    EXPECT_EQ(AskedMembers(), row.used ? std::vector<std::string>{"A"} : std::vector<std::string>{}) << row.name;
  }
}

// The cursor over the map: that of the use a click would run, as the
// selected members' items allow, the chosen item's own, or the vision cursor
// while the player picks whose vision cone to show.
TEST_F(SquadCommandsMapTest, TheHoverCursorShowsWhatAClickWouldDo)
{
  // A cursor's index is its place in this list, which is in name order with the empty entry first.
  // Expected values are looked up by name further down, so the rows need no numbers.
  const char* const cursorNames[] = {"!None", "Can't Use", "Hand", "Scan", "Target", "Vision Cursor", "Zap"};
  CSequenceTable& cursors = GetGameCursorTable();
  cursors.SetEntries(cursorNames, 7);
  // Has to be done before any cursor property is set from text, since those properties find their
  // cursor by name through the list registered here.
  GetNamedListRegistry().Add("Mouse Cursors", &cursors, 0);
  m_host->GetRoles().GetPreload().SetVisionCursorIndex(cursors.Find("Vision Cursor"));

  CNotingMember* a = m_members[0];
  CNotingMember* c = m_members[2];
  // A and C both carry the pulvar and the scanner, but only A has the key. The first two rows
  // therefore differ in nothing but the key that the console's use requires.
  for (int item : {kKey, kPulvar, kScanner}) {
    ASSERT_NO_FATAL_FAILURE(Give(a, item));
  }
  for (int item : {kPulvar, kScanner}) {
    ASSERT_NO_FATAL_FAILURE(Give(c, item));
  }
  auto& definitions = GetInventoryDefinitionTable();
  auto* scanner = dynamic_cast<COrvaneInventoryItemDefinition*>(definitions.GetEntry(kScanner));
  auto* pulvar = dynamic_cast<COrvaneInventoryItemDefinition*>(definitions.GetEntry(kPulvar));
  ASSERT_TRUE(scanner != nullptr && pulvar != nullptr);
  // The scanner's own use gets the type that the relic offers. Over the relic the part's cursor
  // "Target" is then shown, and over the open ground the scanner's own "Scan".
  scanner->GetProcess().SetProcessType(kScanType);
  scanner->GetProcess().SetPropertyFromText("Process Cursor", "Scan", nullptr);
  pulvar->SetPropertyFromText("Entity Hovering Cursor", "Zap", nullptr);

  CLayerPart* console = AddOfferingPart("Console", 150, 140, {kUseType});
  CProcess* use = FindProcessForPart(console, kUseType);
  ASSERT_NE(use, nullptr);
  use->SetPropertyFromText("Process Cursor", "Hand", nullptr);
  use->SetPropertyFromText("Can't Use Cursor", "Can't Use", nullptr);
  ASSERT_EQ(use->GetProcessCursor(), cursors.Find("Hand")) << "the cursors are read by name from the list";
  use->SetRequiredInventoryItem(kKey);
  CLayerPart* relic = AddOfferingPart("Relic", 250, 140, {kScanType});
  FindProcessForPart(relic, kScanType)->SetPropertyFromText("Process Cursor", "Target", nullptr);
  CLayerPart* guard = CKitLayer::MakePart("Guard", 350, 140);
  // This gives the guard something that sees, and so makes it a valid pick while a vision cone is
  // being chosen. The console has no such thing and keeps its normal cursor then.
  auto* vision = new CSecurityCameraAI();
  vision->ResetProperties();
  guard->AddAI(vision);
  ASSERT_TRUE(m_map->AddPart(guard));

  struct SCase {
    const char* name;
    CLayerPart* hovered;
    CLayerPart* selected;
    int item;
    std::uint32_t visionState;
    const char* cursor; // null: the default pointer
  };
  // While a vision cone is being chosen, an item no longer counts over the ground: the scanner
  // shows "Scan" in the sixth row and the default pointer in the last. A part with a use of its
  // own, such as the console, keeps its cursor in both states.
  const std::vector<SCase> cases = {
      {"a console whose key a selected member carries", console, a, -1, 0, "Hand"},
      {"the same console without the key", console, c, -1, 0, "Can't Use"},
      {"the console with no member selected", console, nullptr, -1, 0, nullptr},
      {"a relic offering the chosen scanner's kind of use", relic, a, kScanner, 0, "Target"},
      {"a member, offering nothing, with the pulvar chosen", m_members[1], a, kPulvar, 0, "Zap"},
      {"the ground with the scanner: its own use", nullptr, a, kScanner, 0, "Scan"},
      {"the ground with nothing chosen", nullptr, a, -1, 0, nullptr},
      {"a guard while choosing a vision cone", guard, a, -1, 1, "Vision Cursor"},
      {"the guard otherwise", guard, a, -1, 0, nullptr},
      {"the console while choosing a vision cone", console, a, -1, 1, "Hand"},
      {"the ground with an item while choosing a vision cone", nullptr, a, kScanner, 1, nullptr},
  };
  for (const SCase& row : cases) {
    m_host->GetRoles().GetPlayers().ClearSelection(0);
    if (row.selected != nullptr) {
      m_host->GetRoles().GetPlayers().ClickTeamMember(row.selected == a ? 0 : 2, true, false, false, false, 0);
    }
    // Set after the clearing and the click, so that nothing those do to the player's chosen item
    // can replace the one the row asks for.
    record(0).selectedItem = row.item;
    state().GetAlertsAndVision().SetVisionState(row.visionState, 0);
    // The default pointer is reported as -1, which is not an index into the cursor table.
    const int expected = row.cursor != nullptr ? cursors.Find(row.cursor) : -1;
    EXPECT_EQ(m_host->GetRoles().GetPlayerInput().ChooseHoverCursor(row.hovered, 0), expected) << row.name;
  }
  cursors.SetEntries(nullptr, 0);
}

// Over a part that the chosen item cannot reach from any selected carrier,
// or that none of them sees, the item's own cursors for those states come
// first; an item that names none shows what a click would do (here nothing:
// the crate offers no use).
TEST_F(SquadCommandsMapTest, TheHoverCursorTellsATargetOutOfRangeOrObscured)
{
  const char* const cursorNames[] = {"!None", "Far", "Hidden"};
  CSequenceTable& cursors = GetGameCursorTable();
  cursors.SetEntries(cursorNames, 3);
  GetNamedListRegistry().Add("Mouse Cursors", &cursors, 0);
  CNotingMember* a = m_members[0];
  ASSERT_NO_FATAL_FAILURE(Give(a, kPulvar));
  ASSERT_NO_FATAL_FAILURE(Give(a, kScanner));
  auto* pulvar = dynamic_cast<COrvaneInventoryItemDefinition*>(GetInventoryDefinitionTable().GetEntry(kPulvar));
  ASSERT_NE(pulvar, nullptr);
  pulvar->SetPropertyFromText("Obscured Cursor", "Hidden", nullptr);
  m_host->GetRoles().GetPlayers().ClickTeamMember(0, true, false, false, false, 0);
  CLayerPart* crate = CKitLayer::MakePart("Crate", 150, 100);
  ASSERT_TRUE(m_map->AddPart(crate));
  CLayerPart* wall = nullptr;

  struct SCase {
    const char* name;
    float crateX;  // A stands at (100, 100); the pulvar reaches 100
    bool withWall; // a wall at (125, 100)
    bool showObscured;
    int outOfRangeCursor;
    int item;
    const char* cursor; // null: the default pointer
  };
  // With A at x 100, a crate at 150 is 50 pixels away and within the pulvar's 100, while one at
  // 200 is exactly at the limit and counts as out. When the crate is both too far and behind the
  // wall, the out-of-range cursor comes first. The scanner has no range and names no cursors, so
  // nothing is shown for it.
  const std::vector<SCase> cases = {
      {"within reach and seen", 150, false, true, 1, kPulvar, nullptr},
      {"exactly at the range", 200, false, true, 1, kPulvar, "Far"},
      {"out of range without an out-of-range cursor", 200, false, true, 0, kPulvar, nullptr},
      {"behind a wall", 150, true, true, 1, kPulvar, "Hidden"},
      {"behind a wall, the obscured state not shown", 150, true, false, 1, kPulvar, nullptr},
      {"behind a wall and out of range", 200, true, true, 1, kPulvar, "Far"},
      {"an item without a range limit, behind a wall", 200, true, true, 1, kScanner, nullptr},
  };
  for (const SCase& row : cases) {
    crate->SetPosition(row.crateX, 100);
    // The wall is added once and stays for all later rows, so every row without a wall has to come
    // before the first one with it.
    if (row.withWall && wall == nullptr) {
      wall = CKitLayer::MakePart("Wall", 125, 100);
      ASSERT_TRUE(m_map->AddPart(wall));
    }
    pulvar->SetPropertyFromText("Show Obscured Cursor", row.showObscured ? "1" : "0", nullptr);
    CTextObjectFile unused;
    // This key takes the cursor as a number: 1 is "Far" in the list above and 0 stands for no
    // cursor.
    pulvar->ReadUnknownKey("Out Of Range Cursor", std::to_string(row.outOfRangeCursor).c_str(), unused);
    record(0).selectedItem = row.item;
    const int expected = row.cursor != nullptr ? cursors.Find(row.cursor) : -1;
    EXPECT_EQ(m_host->GetRoles().GetPlayerInput().ChooseHoverCursor(crate, 0), expected) << row.name;
  }
  cursors.SetEntries(nullptr, 0);
}

TEST_F(SquadCommandsMapTest, UsingFromTheSelectionAnswersReachAndTheSharedObscuredFlag)
{
  CNotingMember* a = m_members[0];
  CNotingMember* c = m_members[2];
  ASSERT_NO_FATAL_FAILURE(Give(a, kPulvar));
  ASSERT_NO_FATAL_FAILURE(Give(c, kPulvar));
  ASSERT_NO_FATAL_FAILURE(Give(a, kScanner));
  auto* pulvar = dynamic_cast<COrvaneInventoryItemDefinition*>(GetInventoryDefinitionTable().GetEntry(kPulvar));
  ASSERT_NE(pulvar, nullptr);
  pulvar->SetPropertyFromText("Show Obscured Cursor", "1", nullptr);
  // A (at 100, 100) and C selected; a wall at 150 hides the crate at 180
  // from A only.
  m_host->GetRoles().GetPlayers().ClickTeamMember(0, true, false, false, false, 0);
  // The third argument adds C to the selection here, where other tests use the fourth. Either way
  // A stays selected.
  m_host->GetRoles().GetPlayers().ClickTeamMember(2, true, true, false, false, 0);
  CLayerPart* crate = CKitLayer::MakePart("Crate", 180, 100);
  CLayerPart* wall = CKitLayer::MakePart("Wall", 150, 100);
  ASSERT_TRUE(m_map->AddPart(crate));
  ASSERT_TRUE(m_map->AddPart(wall));

  struct SCase {
    const char* name;
    float cX; // C's place
    int item;
    bool reached;
    bool obscured;
    bool unreachable;
  };
  // A at 100 is 80 pixels from the crate at 180, within range but behind the wall. C at 260 is
  // also 80 away, on the open side, and clears the flag for both. At 300, C is 120 away and out of
  // range, so only A's blocked view counts. The scanner has no limit; the use is answered as
  // reached, with the last flag set.
  const std::vector<SCase> cases = {
      {"C in range and in sight: one sees for both", 260, kPulvar, true, false, false},
      {"C out of range, A behind the wall: in range but unseen", 300, kPulvar, true, true, false},
      {"no range limit", 300, kScanner, true, false, true},
  };
  for (const SCase& row : cases) {
    c->SetPosition(row.cX, 100);
    record(0).selectedItem = row.item;
    // Both results start as the opposite of what is expected, so a call that failed to write one
    // of them would be noticed.
    bool obscured = !row.obscured;
    bool unreachable = !row.unreachable;
    EXPECT_EQ(m_host->GetRoles().GetItemUse().UseItemFromSelected(
                  crate, SFloatPair{0, 0}, m_host->GetRoles().GetItemUse().GetChosenItem(0), obscured, 0, unreachable),
              row.reached)
        << row.name;
    EXPECT_EQ(obscured, row.obscured) << row.name;
    EXPECT_EQ(unreachable, row.unreachable) << row.name;
  }
}

// --- The chosen item ---

TEST_F(SquadCommandsMapTest, TheClientsItemChoiceBecomesTheCurrentItemAndItsStateGoesBack)
{
  CNotingMember* a = m_members[0];
  CNotingMember* b = m_members[1];
  // The pulvar goes in before the scanner, so it is not the item picked up last. The client's
  // choice then has to make it current in both inventories.
  for (CNotingMember* member : {a, b}) {
    ASSERT_NO_FATAL_FAILURE(Give(member, kPulvar));
    ASSERT_NO_FATAL_FAILURE(Give(member, kScanner));
  }
  // B is clicked before A, yet the state sent back must be that of A's weapon. The pick follows
  // the team's order and not the order of selection.
  m_host->GetRoles().GetPlayers().ClickTeamMember(1, true, false, false, false, 1);
  m_host->GetRoles().GetPlayers().ClickTeamMember(0, true, false, true, false, 1);
  TakeReports(1);
  StateWrites().clear();

  SendFromClient(
      [](CNetPacket& packet, CGamePlayerRecord&) { CSelectItemMessage::GetInstance().Write(packet, kPulvar); });
  for (CNotingMember* member : {a, b}) {
    const CInventory* inventory = member->GetInventory();
    EXPECT_EQ(inventory->GetItem(inventory->GetCurrentIndex())->GetDefinitionIndex(), kPulvar) << member->GetName();
  }
  EXPECT_EQ(record(1).selectedItem, kPulvar);
  // The state is asked for once, not once for each carrier, and with its message type in front,
  // straight into the packet for player 1. It does not show up in the report text below because
  // CSettingWeapon writes nothing.
  ASSERT_EQ(StateWrites().size(), 1u);
  EXPECT_EQ(StateWrites()[0].item, a->GetInventory()->FindItemByDefinition(kPulvar)) << "the first team member's";
  EXPECT_EQ(StateWrites()[0].packet, &m_host->GetPlayerViewTable()->GetAt(1)->hostToPlayer);
  EXPECT_TRUE(StateWrites()[0].withType);
  EXPECT_EQ(TakeReports(1), "SetSelectedItemIndex(4); RefreshInventoryBar(1)");

  // The index -1 takes the choice back, and the player's message window is closed along with it.
  SendFromClient([](CNetPacket& packet, CGamePlayerRecord&) { CSelectItemMessage::GetInstance().Write(packet, -1); });
  EXPECT_EQ(record(1).selectedItem, -1);
  EXPECT_EQ(TakeReports(1), "CloseMessageWindow(); SetSelectedItemIndex(-1); RefreshInventoryBar(0)");

  // The table holds 8 definitions, so 200 lies outside it. The message is passed over and the
  // choice stays at -1.
  SendFromClient([](CNetPacket& packet, CGamePlayerRecord&) { CSelectItemMessage::GetInstance().Write(packet, 200); });
  EXPECT_EQ(record(1).selectedItem, -1) << "an index the table does not hold";
}

TEST_F(SquadCommandsMapTest, TheChosenItemsStateGoesToThePlayerEveryStepWhileCarried)
{
  CNotingMember* a = m_members[0];
  ASSERT_NO_FATAL_FAILURE(Give(a, kPulvar));
  ASSERT_NO_FATAL_FAILURE(Give(a, kKey));
  m_host->GetRoles().GetPlayers().ClickTeamMember(0, true, false, false, false, 0);
  TakeReports(0);
  StateWrites().clear();
  const SFloatPair ground{400, 300};

  record(0).selectedItem = kPulvar;
  // Two input steps with nothing clicked ask for the state twice, which shows that it is sent at
  // every step and not only when it changes.
  m_host->GetRoles().GetPlayerInput().ProcessOrderInput(0, nullptr, ground);
  m_host->GetRoles().GetPlayerInput().ProcessOrderInput(0, nullptr, ground);
  EXPECT_EQ(StateWrites().size(), 2u);
  EXPECT_EQ(TakeReports(0), "");

  record(0).selectedItem = kKey;
  m_host->GetRoles().GetPlayerInput().ProcessOrderInput(0, nullptr, ground);
  // Only CSettingWeapon adds to this list, so the count proves just that the pulvar was not asked.
  // That nothing was sent for the key is shown by the empty reports on the next check.
  EXPECT_EQ(StateWrites().size(), 2u) << "an engine item has no state";
  EXPECT_EQ(TakeReports(0), "");

  record(0).selectedItem = kPulvar;
  m_host->GetRoles().GetPlayers().ClearSelection(0);
  // Drops what the clearing of the selection reported, so that the closing of the message window
  // can be put down to the input step that follows.
  TakeReports(0);
  m_host->GetRoles().GetPlayerInput().ProcessOrderInput(0, nullptr, ground);
  EXPECT_EQ(StateWrites().size(), 2u);
  EXPECT_EQ(TakeReports(0), "CloseMessageWindow()") << "no selected member carries it";
}

TEST_F(SquadCommandsMapTest, TheFocusOnAGameItemSendsTheCarriersState)
{
  // Neither a chosen item nor an input step is involved here. The click alone moves the focus to
  // the pulvar, and that is enough to have C's weapon asked for its state once.
  ASSERT_NO_FATAL_FAILURE(Give(m_members[2], kPulvar));
  m_host->GetRoles().GetPlayers().ClickTeamMember(2, true, false, false, false, 0);
  ASSERT_EQ(m_host->GetRoles().GetPlayers().GetInventoryFocus(0), kPulvar);
  ASSERT_EQ(StateWrites().size(), 1u);
  EXPECT_EQ(StateWrites()[0].item, m_members[2]->GetInventory()->GetItem(0));
}

TEST_F(SquadCommandsMapTest, TheClientsWeaponButtonsReachItsSelectedMembersWeapons)
{
  CNotingMember* b = m_members[1];
  CNotingMember* c = m_members[2];
  ASSERT_NO_FATAL_FAILURE(Give(b, kPulvar));
  ASSERT_NO_FATAL_FAILURE(Give(c, kPulvar));
  auto* selected = static_cast<CSettingWeapon*>(b->GetInventory()->GetItem(0));
  auto* other = static_cast<CSettingWeapon*>(c->GetInventory()->GetItem(0));
  // Both weapons start at 1, so a change to 0 can be seen on B's, and C's still being 1 shows that
  // the message kept to the client's own selection. Selecting B by itself leaves the 1 standing,
  // as a single vote decides for its own value.
  selected->setting = 1;
  other->setting = 1;
  m_host->GetRoles().GetPlayers().ClickTeamMember(1, true, false, false, false, 1);

  SendFromClient(
      [](CNetPacket& packet, CGamePlayerRecord&) { CSetWeaponSettingMessage::GetInstance().Write(packet, 0); });
  EXPECT_EQ(selected->setting, 0);
  EXPECT_EQ(other->setting, 1) << "not selected by the client";

  SendFromClient([](CNetPacket& packet, CGamePlayerRecord&) {
    CSetWeaponOverloadMessage::GetInstance().Write(packet, true, 10.0f);
  });
  EXPECT_TRUE(selected->IsOnOverload());
  EXPECT_FLOAT_EQ(selected->GetMaxOverloadTime(), 10.0f);
  EXPECT_FALSE(other->IsOnOverload());
}

TEST_F(SquadCommandsMapTest, TheClientsChargeSwitchReachesOnlyItsSelectedMembersChargeItems)
{
  // B and C each get a charge item, and only B is selected by the client. A is selected too but
  // carries just a medkit, so the command also has to pass over a selected member without a charge
  // item.
  std::vector<COrvaneChargeInventoryItem*> items;
  for (CNotingMember* member : {m_members[1], m_members[2]}) {
    auto* item = new COrvaneChargeInventoryItem();
    item->ResetProperties();
    item->SetDefinitionIndex(kScanner);
    ASSERT_TRUE(member->GetInventory()->AddItem(item));
    items.push_back(item);
  }
  ASSERT_NO_FATAL_FAILURE(Give(m_members[0], kMedkit));
  m_host->GetRoles().GetPlayers().ClickTeamMember(0, true, false, false, false, 1);
  m_host->GetRoles().GetPlayers().ClickTeamMember(1, true, false, true, false, 1);
  ASSERT_EQ(Selection(1).size(), 2u);

  for (const bool on : {true, false}) {
    SendFromClient([on](CNetPacket& packet, CGamePlayerRecord&) {
      // The action number 7 switches on and 0 switches off, so the value is not limited to 0 and
      // 1.
      CSelectedItemActionMessage::GetInstance().Write(packet, on ? 7 : 0);
    });
    EXPECT_EQ(items[0]->IsActive(), on);
    EXPECT_FALSE(items[1]->IsActive()) << "not selected by the client";
  }
}

TEST_F(SquadCommandsMapTest, AJumpToTheControlledCharacterNeedsASelectedMemberControllingOne)
{
  auto* item = new COrvanePsycheDisplacementInventoryItem();
  item->ResetProperties();
  item->SetDefinitionIndex(kScanner);
  ASSERT_TRUE(m_members[1]->GetInventory()->AddItem(item));
  m_host->GetRoles().GetPlayers().ClickTeamMember(1, true, false, false, false, 1);
  // The request counter is set to zero by hand, so that the checks on it depend only on the two
  // messages sent below.
  record(1).viewJumpRequest = 0;

  SendFromClient([](CNetPacket& packet, CGamePlayerRecord&) { CJumpToControlledMessage::GetInstance().Write(packet); });
  EXPECT_EQ(record(1).viewJumpRequest, 0) << "the item controls nobody";
  EXPECT_EQ(Selection(1), std::vector<CLayerPart*>{m_members[1]});

  auto* enemy = new CEntityCharacter();
  enemy->ResetProperties();
  enemy->SetName("Enemy");
  enemy->SetModel(1);
  enemy->SetPosition(500, 300);
  // The enemy belongs to no team and lacks the selectable bit that the members carry. It is
  // nevertheless expected to become the client's selection, because the jump selects it directly.
  enemy->AssignFlags(LayerPartActive | LayerPartVisible | LayerPartHasHitPoints);
  ASSERT_TRUE(m_map->AddPart(enemy));
  item->SetPropertyFromText("Controller Item", "Badge", nullptr);
  // The target has to be set before StartReuseDelay, which takes the member's current target as
  // the controlled character. The assertion after it confirms the link, so that a later failure
  // points to the jump and not to this preparation.
  m_members[1]->SetCurrentTarget(enemy);
  item->StartReuseDelay(m_members[1]);
  ASSERT_EQ(item->GetControlledCharacter(), enemy);

  SendFromClient([](CNetPacket& packet, CGamePlayerRecord&) { CJumpToControlledMessage::GetInstance().Write(packet); });
  SFloatPair centre{0, 0};
  enemy->GetCenter(centre);
  EXPECT_EQ(record(1).viewJumpRequest, 1);
  EXPECT_EQ(record(1).viewJumpX, static_cast<int>(centre.x));
  EXPECT_EQ(record(1).viewJumpY, static_cast<int>(centre.y));
  EXPECT_EQ(record(1).viewJumpMap, m_map);
  // The controlled character replaces B in the selection instead of joining it.
  EXPECT_EQ(Selection(1), std::vector<CLayerPart*>{enemy});
}

// --- Remote mines ---

TEST_F(SquadCommandsMapTest, OnlyAPlayerWithARemoteMineSelectedSetsOffTheRemoteMines)
{
  CNotingMember* b = m_members[1];
  auto* mine = new COrvaneRemoteMineInventoryItem();
  mine->ResetProperties();
  ASSERT_TRUE(b->GetInventory()->AddItem(mine));
  const auto addMine = [this](const char* name, float x, std::uint32_t flags) {
    auto* part = new CEntityDestructable();
    part->ResetProperties();
    part->SetName(name);
    part->SetPosition(x, 400);
    part->AssignFlags(flags);
    EXPECT_TRUE(m_map->AddPart(part));
  };
  // Of these five parts only the first two meet every condition. The third has the name but is not
  // visible, the fuel tank is visible and destructible but has another name, and the last "Remote
  // Mine" is a plain part, not a CEntityDestructable.
  addMine("Remote Mine", 100, LayerPartActive | LayerPartVisible);
  addMine("Remote Mine", 200, LayerPartActive | LayerPartVisible);
  addMine("Remote Mine", 300, LayerPartActive) /* hidden */;
  addMine("Fuel Tank", 400, LayerPartActive | LayerPartVisible);
  ASSERT_TRUE(m_map->AddPart(CKitLayer::MakePart("Remote Mine", 500, 400)));
  // Setting off a mine shows up as an entry in the action queue of the host's layer. The queue is
  // only counted here, so the mines are still on the map for the next row.
  CActionQueue* queue = CActionQueue::OfLayer(m_map);
  ASSERT_NE(queue, nullptr);

  struct SCase {
    const char* name;
    const char* part;
    bool carrierSelected;
    std::uint32_t queued;
  };
  const std::vector<SCase> cases = {
      {"not while the carrier is not selected", "Remote Mine", false, 0},
      {"another name is never taken", "Fuel Tank", true, 0},
      {"the two visible destructible mines", "Remote Mine", true, 2},
  };
  for (const SCase& row : cases) {
    m_host->GetRoles().GetPlayers().ClearSelection(1);
    if (row.carrierSelected) {
      m_host->GetRoles().GetPlayers().ClickTeamMember(1, true, false, false, false, 1);
    }
    // Entries from earlier rows or from the selection may still be queued, so each row looks at
    // the increase caused by its own message and not at the total.
    const std::uint32_t before = queue->GetItemCount();
    const std::string name = row.part;
    // The name can be captured by reference because SendFromClient calls the writer before it
    // returns.
    SendFromClient([&name](CNetPacket& packet, CGamePlayerRecord&) {
      CDestroyByNameMessage::GetInstance().Write(packet, name.c_str());
    });
    EXPECT_EQ(queue->GetItemCount() - before, row.queued) << row.name;
  }
}

} // namespace
