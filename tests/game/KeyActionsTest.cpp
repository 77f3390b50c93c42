// The local player's key actions in play: the game's mapper, the commands'
// effects in their order, the typed game keys and the typed debug words.

#include "kit/core/FileTestSupport.h"
#include "kit/entities/LayerGameTestSupport.h"
#include "kit/game/KitLoopbackGames.h"
#include "kit/game/KitPlayAfterStartUp.h"
#include "kit/game/KitPreloadedGame.h"
#include "kit/game/KitRecordingHandlers.h"
#include "kit/missions/KitInterfaceMarkers.h"
#include "kit/ui/KitBindings.h"

#include "core/KeyboardState.h"
#include "core/SettingsFile.h"
#include "entities/EntityDestructable.h"
#include "frontend/screens/KeyConfigScreen.h"
#include "frontend/screens/LoadGameScreen.h"
#include "frontend/screens/SaveGameScreen.h"
#include "game/Orvane.h"
#include "game/input/OrvaneTypedWords.h"
#include "game/input/TypedWordList.h"
#include "graphics/Frame.h"
#include "graphics/InterfaceFrameTable.h"
#include "items/InventoryDefinitionTables.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"
#include "kernel/PlayerViewTable.h"
#include "missions/OrvaneSaveData.h"
#include "ui/ControlMapper.h"
#include "ui/JWindow.h"
#include "ui/ToolkitState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
using SKeyCalls = std::vector<std::string>;

// Drives a real game object from the input end and checks what comes out. Active commands are set
// in the mapper and run by DispatchKeyActions or UpdateControls, typed keys go straight to
// HandleGameKey, and letters go into the shared keyboard, where the typed words pick them up.
// Results are read from the messages in player record 0, the status text, or the window and cheat
// state. StartPlay has to come before Mapper or TakeSent, which use m_game unchecked. Later
// fixtures reuse this one with case tables, or swap in a game preloaded with project data.
class KeyActions : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    WriteTestMap("Keys");
    Kit::ListInterfaceMarkers();
  }
  void TearDown() override
  {
    // The game goes while the frame table and the base's set-up are still in place. The table is
    // shared by the whole program, so emptying it keeps one test's names out of the next.
    m_game.reset();
    GetInterfaceFrameTable().SetEntries(nullptr, 0);
    CFileTest::TearDown();
  }

  // The one picture the key configuration screen cannot open without.
  static void ListKeyConfigBackground()
  {
    CFrame frame;
    frame.Create(640, 480, 16);
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_TRUE(frame.SaveFrameFile("Cache/Key Config/Background.frm16", kOpenMakeFolders));
    const char* names[] = {"Key Config/Background"};
    GetInterfaceFrameTable().SetEntries(names, 1);
  }

  // A new game object in play (the old one gone first: the words reach the newest).
  void StartPlay()
  {
    // Assigning alone would build the new game before freeing the old one, so two would exist for
    // a moment.
    m_game.reset();
    m_game = std::make_unique<COrvane>();
    // This is the record that TakeSent reads back with GetAt(0).
    m_game->GetPlayerViewTable()->AddPlayer(0);
    m_game->GetRoles().GetGameFlow().SetupNewGame();
    ASSERT_TRUE(m_game->StartNewGame(0, "Keys", "$0,0", nullptr));
    ASSERT_TRUE(m_game->IsPlayingInGame());
    // Starting a game may leave commands active and messages queued. Dropping both means a test's
    // first TakeSent returns what the test itself caused.
    Mapper().GetActiveCommands().ClearAll();
    TakeSent();
  }

  CControlMapper& Mapper() { return *m_game->GetControlMapper(0); }
  void Activate(std::initializer_list<int> commands)
  {
    // Adds to the commands already active; a test that wants a fresh set calls ClearAll first.
    for (int command : commands) {
      Mapper().GetActiveCommands().Set(command, true);
    }
  }
  // What record 0 sent the host since the last call, as the host hears it.
  SKeyCalls TakeSent()
  {
    // The recorder is not passed to DispatchAll: it has to exist before the dispatch for the
    // messages to land in its calls.
    Kit::CRecordingHandlers handlers;
    CNetPacket& packet = m_game->GetPlayerViewTable()->GetAt(0)->playerToHost;
    m_game->DispatchAll(packet, 0);
    // Without the reset the next call would start from messages that were already reported.
    packet.Reset();
    return handlers.calls;
  }
  static void Type(const char* text)
  {
    for (const char* c = text; *c != '\0'; ++c) {
      // The cast keeps a character above 127 from turning negative where char is signed.
      GetKeyboardState().PutChar(static_cast<unsigned char>(*c));
    }
  }

  std::unique_ptr<COrvane> m_game;
};

TEST_F(KeyActions, TheGameKeepsOneMapperWithItsCommandsBindingsAndScheme)
{
  // Written before the game is constructed, because the check below reads the scheme without any
  // further loading step.
  ASSERT_TRUE(WriteSettingInt(GetSettingsFileName(), "Options", "Control Scheme", 1));
  COrvane game;
  CControlMapper* mapper = game.GetControlMapper(0);
  ASSERT_NE(mapper, nullptr);
  EXPECT_EQ(game.GetControlMapper(3), mapper) << "every player index answers player 0's mapper";
  EXPECT_EQ(game.GetControlMappers().size(), 1u);
  // Valid commands are therefore 0 to 47, which makes 48, used below, the first index past the
  // end.
  EXPECT_EQ(mapper->GetCommandCount(), 48);
  EXPECT_STREQ(mapper->GetCommandName(0), "Pause");
  EXPECT_STREQ(mapper->GetCommandGroup(44), "General");
  EXPECT_EQ(game.GetRoles().GetOptions().GetControlScheme(), 1);
  std::string label;
  game.GetRoles().GetKeyActions().GetKeyActionLabel(0, label);
  std::string binding;
  mapper->DescribeBinding(0, binding);
  EXPECT_EQ(label, "Pause (" + binding + ")");
  // The label still holds the text for command 0, so an empty result shows that an unknown command
  // clears the string rather than leaving it alone.
  game.GetRoles().GetKeyActions().GetKeyActionLabel(48, label);
  EXPECT_EQ(label, "");
}

TEST_F(KeyActions, StoredBindingsReplaceTheDefaults)
{
  {
    // The inner scope destroys the first game before the second is made, so the binding can reach
    // the second one through storage alone.
    COrvane first;
    CControlMapper* mapper = first.GetControlMapper(0);
    // 59 + 3 is 62, the key the second game must report for command 0.
    mapper->Bind(0, 59 + 3, 0, 0, 0);
    mapper->WriteBindings(nullptr);
  }
  COrvane game;
  EXPECT_EQ(BoundKeyOf(*game.GetControlMapper(0), 0), 62);
}

TEST_F(KeyActions, TheCommandsSendTheirMessagesInOrder)
{
  StartPlay();
  GetKeyboardState().OnKeyDown(54);
  // The commands are flags, so the order of this list has no effect: 16 is named first, yet the
  // message of command 10 is sent first. Commands 4 and 7 together make the single scroll
  // direction 9.
  Activate({16, 10, 4, 7});
  m_game->GetRoles().GetKeyActions().DispatchKeyActions(Mapper());
  EXPECT_EQ(TakeSent(), (SKeyCalls{"RequestJumpToEvent(0)", "SetScrollDirection(9,0)", "ToggleMemberVisionCone(1,0)"}));
  Mapper().GetActiveCommands().ClearAll();
  // Just the scroll commands are set again. Their direction is still 9, the value last sent, so
  // nothing goes out.
  Activate({4, 7});
  m_game->GetRoles().GetKeyActions().DispatchKeyActions(Mapper());
  EXPECT_EQ(TakeSent(), SKeyCalls{}) << "unchanged scroll keys are not sent again";
}

TEST_F(KeyActions, ZoomCommandsSetTheInputFlagsInSinglePlayer)
{
  StartPlay();
  Activate({45, 47});
  m_game->GetRoles().GetKeyActions().DispatchKeyActions(Mapper());
  // The two commands set one bit each: 4 + 1 = 5.
  EXPECT_EQ(m_game->GetPlayerViewTable()->GetAt(0)->inputFlags, 5);
  Mapper().GetActiveCommands().ClearAll();
  // A dispatch with no zoom command active must take the bits away again, not merely stop adding
  // them.
  m_game->GetRoles().GetKeyActions().DispatchKeyActions(Mapper());
  EXPECT_EQ(m_game->GetPlayerViewTable()->GetAt(0)->inputFlags, 0);
}

TEST_F(KeyActions, TheStepRunsNoKeyActionsWhileLockedOrChatting)
{
  StartPlay();
  Activate({10});
  m_game->GetRoles().GetPause().LockControls();
  m_game->UpdateControls(0.1f);
  EXPECT_FALSE(Mapper().IsActive(10)) << "the locked step clears the active commands";
  EXPECT_EQ(TakeSent(), SKeyCalls{});
  m_game->GetRoles().GetPause().UnlockControls();

  CJWindow chatLine(nullptr);
  m_game->GetRoles().GetBars().SetChatInputLine(&chatLine);
  // Set once for both steps below. Unlike the locked step, the step with a visible chat line
  // leaves the command active, so it is sent as soon as the line is hidden.
  Activate({10});
  m_game->UpdateControls(0.1f);
  EXPECT_EQ(TakeSent(), SKeyCalls{});
  chatLine.Show(false);
  m_game->UpdateControls(0.1f);
  EXPECT_EQ(TakeSent(), SKeyCalls{"RequestJumpToEvent(0)"});
  // chatLine is a local and the game lives until TearDown, so the pointer is withdrawn before the
  // window goes out of scope.
  m_game->GetRoles().GetBars().SetChatInputLine(nullptr);
}

TEST_F(KeyActions, AnItemHotKeyWithoutItsDefinitionSelectsNone)
{
  StartPlay();
  // 17 is an item hot key, but this test loads no inventory definitions, so there is no item to
  // find.
  EXPECT_EQ(m_game->GetRoles().GetKeyActions().FindHotKeyItem(17), -1);
  EXPECT_EQ(m_game->GetRoles().GetKeyActions().FindHotKeyItem(16), -1) << "not a hot-key command";
  EXPECT_EQ(m_game->GetRoles().GetKeyActions().FindHotKeyItem(42), -1);
}

// Adds up the repair amounts instead of applying them, so a test can tell both that Repair ran and
// how much it was given.
class CRepairCounter : public CEntityDestructable
{
public:
  void Repair(float amount) override { repaired += amount; }
  float repaired = 0.0f;
};

TEST_F(KeyActions, TheRepairWordActsOnlyWhileCheatsAreOn)
{
  StartPlay();
  CRepairCounter member;
  m_game->GetOrvaneSaveData().GetTeam().SetCurrentTeam({&member});
  Type("TRAZO");
  EXPECT_EQ(member.repaired, 0.0f) << "cheats are off";
  Type("PLOVKUN");
  Type("trazo");
  // Exactly one repair: the word typed while cheats were off is not made up for later. The
  // lower-case spelling matches as well.
  EXPECT_EQ(member.repaired, 100000.0f);
  // The team holds a pointer to the local member, and the game outlives it.
  m_game->GetOrvaneSaveData().GetTeam().SetCurrentTeam({});
}

TEST_F(KeyActions, TheWinWordNeedsCheatsAndACurrentMission)
{
  StartPlay();
  // This first try meets cheats off; the one after PLOVKUN meets cheats on but no mission. The
  // single check at the end covers both.
  Type("ZAFQ");
  Type("PLOVKUN");
  Type("ZAFQ");
  EXPECT_TRUE(m_game->IsPlayingInGame()) << "no current mission: nothing runs";
}

TEST_F(KeyActions, AnItemHotKeySelectsTheDiscoveredSuccessor)
{
  for (const char* name : {"Pulvar", "Pulvar Mk2"}) {
    WriteFile(std::string("Inventory/Item Definitions/") + name + ".txt",
              "COrvaneInventoryItemDefinition\r\n{\r\n}\r\n");
  }
  ASSERT_EQ(LoadInventoryDefinitions(), 2);
  const int pulvar = GetInventoryDefinitionList()->Find("Pulvar");
  const int successor = GetInventoryDefinitionList()->Find("Pulvar Mk2");
  // The cast result is used unchecked, which holds because the files written above name this
  // class.
  dynamic_cast<COrvaneInventoryItemDefinition*>(GetInventoryDefinitionTable().GetEntry(pulvar))
      ->SetOverriddenBy(successor);
  StartPlay();
  COrvaneSaveData& state = m_game->GetOrvaneSaveData();
  state.GetDiscovery().ResetDiscoveredItems();
  state.GetDiscovery().SetItemDiscovered(pulvar, true);
  // The override link alone is not enough: while the successor is undiscovered the hot key still
  // gives the original item.
  state.GetDiscovery().SetItemDiscovered(successor, false);
  EXPECT_EQ(m_game->GetRoles().GetKeyActions().FindHotKeyItem(17), pulvar);
  state.GetDiscovery().SetItemDiscovered(successor, true);
  EXPECT_EQ(m_game->GetRoles().GetKeyActions().FindHotKeyItem(17), successor);
  // The game goes before the definitions its discovery state refers to. The table is shared, so
  // leaving its objects behind would give later tests items they do not expect.
  m_game.reset();
  GetInventoryDefinitionTable().DeleteObjects();
}

// One typed key and its outcome. taken is what HandleGameKey returns, where false means the key is
// left to the layer game; sent lists the messages expected in record 0. name becomes part of the
// test's name, so it must be unique and made of letters and digits.
struct SGameKeyCase {
  const char* name;
  int key;
  bool ctrl;
  bool taken;
  SKeyCalls sent;
};

class GameKeys : public KeyActions, public testing::WithParamInterface<SGameKeyCase>
{
};

TEST_P(GameKeys, InPlayTheKeyIsHandledAsListed)
{
  const SGameKeyCase& key = GetParam();
  StartPlay();
  if (key.ctrl) {
    // The digit arrives as '3' with or without Ctrl; the held key in the keyboard state is what
    // turns an order into storing a group.
    GetKeyboardState().OnKeyDown(285);
  }
  EXPECT_EQ(m_game->HandleGameKey(key.key), key.taken);
  EXPECT_EQ(TakeSent(), key.sent);
}

// Digits count from 1 and the messages from 0: '1' orders member 0 and '6' member 5. Ctrl with '3'
// stores group 2, and '#', the shifted 3 of a US keyboard, recalls that same group 2. '7' lies
// past the last squad key.
const SGameKeyCase kGameKeyCases[] = {
    {"DigitOrdersTheMember", '1', false, true, {"ClickTeamMember(0,1,0,0,1,0)"}},
    {"SixthDigit", '6', false, true, {"ClickTeamMember(5,1,0,0,1,0)"}},
    {"CtrlDigitStoresTheGroup", '3', true, true, {"StoreSelectionGroup(2,0)"}},
    {"ShiftedDigitRecallsTheGroup", '#', false, true, {"RecallSelectionGroup(2,0)"}},
    {"LastShiftedDigit", '^', false, true, {"RecallSelectionGroup(5,0)"}},
    {"SeventhDigitIsNotASquadKey", '7', false, false, {}},
    {"QuickSaveKeyIsTaken", 26, false, true, {}},
    {"OtherKeysGoToTheLayerGame", 'a', false, false, {}},
};
INSTANTIATE_TEST_SUITE_P(KeyActions, GameKeys, testing::ValuesIn(kGameKeyCases),
                         [](const testing::TestParamInfo<SGameKeyCase>& info) { return info.param.name; });

TEST_F(KeyActions, ADigitWhileChattingGoesToTheLayerGame)
{
  StartPlay();
  CJWindow chatLine(nullptr);
  m_game->GetRoles().GetBars().SetChatInputLine(&chatLine);
  // The same key sends an order in GameKeys; here the visible chat line makes the game pass it on.
  EXPECT_FALSE(m_game->HandleGameKey('1'));
  EXPECT_FALSE(m_game->HandleGameKey('!'));
  EXPECT_EQ(TakeSent(), SKeyCalls{});
  m_game->GetRoles().GetBars().SetChatInputLine(nullptr);
}

TEST_F(KeyActions, OutsidePlayOrLockedTheKeysGoToTheLayerGame)
{
  m_game = std::make_unique<COrvane>();
  m_game->GetPlayerViewTable()->AddPlayer(0);
  // A player record exists but no game was started, so being in play is the condition that fails.
  EXPECT_FALSE(m_game->HandleGameKey('1'));
  EXPECT_FALSE(m_game->HandleGameKey(19));
  StartPlay();
  m_game->GetRoles().GetPause().LockControls();
  EXPECT_FALSE(m_game->HandleGameKey('1'));
  m_game->GetRoles().GetPause().UnlockControls();
  // The screen needs this picture to open, so it is listed before the key is sent.
  ListKeyConfigBackground();
  EXPECT_TRUE(m_game->HandleGameKey(19)) << "F1 is taken in play";
  CKeyConfigScreen* screen = GetKeyConfigScreen();
  ASSERT_NE(screen, nullptr) << "and opens the key configuration screen";
  EXPECT_EQ(screen->GetMapper(), &Mapper());
  EXPECT_TRUE(m_game->GetRoles().GetPause().AreControlsLocked());
  // A second press while the screen is open must keep the same window rather than stack another on
  // top.
  m_game->HandleGameKey(19);
  EXPECT_EQ(GetKeyConfigScreen(), screen) << "one at a time";
  screen->Close();
  // Close leaves the window waiting to be freed; this call frees it, and after it both the screen
  // pointer and the control lock must be gone.
  DeleteClosedWindows();
  EXPECT_EQ(GetKeyConfigScreen(), nullptr);
  EXPECT_FALSE(m_game->GetRoles().GetPause().AreControlsLocked());
}

TEST_F(KeyActions, QuickLoadWithoutAQuickSaveSaysSo)
{
  StartPlay();
  // The key counts as taken even though there is nothing to load.
  EXPECT_TRUE(m_game->HandleGameKey(30));
  EXPECT_STREQ(m_game->GetRoles().GetOverlays().GetStatusText(), "No Quicksave");
}

TEST_F(KeyActions, SaveKeysRefuseOnANetworkHostAndPassOnAClient)
{
  std::unique_ptr<COrvane> host;
  std::unique_ptr<COrvane> client;
  // Passes a failure inside the helper on to this test, which would otherwise go on to use null
  // games.
  ASSERT_NO_FATAL_FAILURE(Kit::MakeLoopbackGames(host, client));
  for (COrvane* game : {host.get(), client.get()}) {
    game->GetRoles().GetGameFlow().SetupNewGame();
    ASSERT_TRUE(game->StartNewGame(0, "Keys", "$0,0", nullptr));
    ASSERT_TRUE(game->IsPlayingInGame());
  }
  struct {
    const char* key;
    int code;
    const char* refusal;
  } cases[] = {
      {"F9", COrvaneSaveGames::kSaveScreenKey, "Save game not available in multi-player."},
      {"F10", COrvaneSaveGames::kLoadScreenKey, "Load game not available in multi-player."},
      {"F11", COrvaneSaveGames::kQuickSaveKey, "Quicksave not available in multi-player."},
      {"F12", COrvaneSaveGames::kQuickLoadKey, "Quickload not available in multi-player."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // Clears text and time, so that the refusal and its 5 seconds must come from this key and not
    // from the case before.
    host->GetRoles().GetOverlays().ShowStatusText("", 0.0f);
    EXPECT_TRUE(host->HandleGameKey(c.code));
    EXPECT_STREQ(host->GetRoles().GetOverlays().GetStatusText(), c.refusal);
    EXPECT_FLOAT_EQ(host->GetRoles().GetOverlays().GetStatusTime(), 5.0f);
    EXPECT_FALSE(client->HandleGameKey(c.code)) << "a client's save keys are the layer game's";
    EXPECT_STREQ(client->GetRoles().GetOverlays().GetStatusText(), "");
  }
  EXPECT_FALSE(std::filesystem::exists("Save Game/QuickSave.sav")) << "nothing was saved";
  client.reset();
  host.reset();
}

// The save keys in single play on the project's data: F9 and F10 open their
// screens in front (their key presses taken from the keyboard), F11 saves
// quickly and F12 loads that save.
class SaveKeysInPlay : public CKitPreloadedGame
{
protected:
  SaveKeysInPlay() : CKitPreloadedGame("tavrel-save-keys-") {}

  // The root's frontmost child as the window class, or null.
  template <class TWindow> TWindow* InFront() const
  {
    auto* root = dynamic_cast<CJWindow*>(m_game->GetRootWindow());
    return root != nullptr && !root->GetChildren().empty() ? dynamic_cast<TWindow*>(root->GetChildren().front())
                                                           : nullptr;
  }
};

TEST_F(SaveKeysInPlay, F9AndF10OpenTheirScreensF11SavesAndF12LoadsTheSave)
{
  ASSERT_TRUE(StartKitPlayAfterStartUp(*m_game));
  ASSERT_TRUE(m_game->IsPlayingInGame());
  struct {
    const char* key;
    int code;
    int scanCode;
    bool saveScreen;
  } screens[] = {{"F9", COrvaneSaveGames::kSaveScreenKey, 67, true},
                 {"F10", COrvaneSaveGames::kLoadScreenKey, 68, false}};
  for (const auto& c : screens) {
    SCOPED_TRACE(c.key);
    // Queues the press a real key would have left; without it the check that the press was taken
    // would pass for nothing.
    GetKeyboardState().OnKeyDown(c.scanCode);
    EXPECT_TRUE(m_game->HandleGameKey(c.code));
    // Both branches are cast to the base class because the conditional needs one common type.
    CJWindow* screen = c.saveScreen ? static_cast<CJWindow*>(InFront<CSaveGameScreen>())
                                    : static_cast<CJWindow*>(InFront<CLoadGameScreen>());
    ASSERT_NE(screen, nullptr) << "the screen opens in front";
    EXPECT_EQ(GetKeyboardState().TakeNextPressed(), 0) << "the key's press is taken";
    // The save screen has to be gone before F10, or it could still be the window in front.
    screen->Destroy();
    DeleteClosedWindows();
  }

  // Tried before saving, to show that no quick save exists yet and that the later load uses the
  // one made here.
  EXPECT_TRUE(m_game->HandleGameKey(COrvaneSaveGames::kQuickLoadKey));
  EXPECT_STREQ(m_game->GetRoles().GetOverlays().GetStatusText(), "No Quicksave");
  EXPECT_TRUE(m_game->HandleGameKey(COrvaneSaveGames::kQuickSaveKey));
  EXPECT_STREQ(m_game->GetRoles().GetOverlays().GetStatusText(), "Game Saving...");
  EXPECT_TRUE(std::filesystem::exists("Save Game/QuickSave.sav")) << "beside the program";
  EXPECT_FALSE(std::filesystem::exists("Data/Save Game/QuickSave.sav")) << "not among the data";
  // Removes "Game Saving...", so an empty text after the load means that no refusal was shown.
  m_game->GetRoles().GetOverlays().ShowStatusText("", 0.0f);
  EXPECT_TRUE(m_game->HandleGameKey(COrvaneSaveGames::kQuickLoadKey));
  EXPECT_STREQ(m_game->GetRoles().GetOverlays().GetStatusText(), "") << "the quick save loads";
  EXPECT_TRUE(m_game->IsPlayingInGame());
}

// The game goes (the program closed) while the key configuration screen
// shows its control mapper: open, or closed in this step and not yet freed.
// The screen lets go of the mapper as it goes, so the mapper must still be
// there then.
class KeyConfigScreenAtTheEnd : public SaveKeysInPlay
{
protected:
  CKeyConfigScreen* OpenInPlay()
  {
    // ASSERT cannot be used in a function that returns a value. A failure here is recorded and the
    // callers check the pointer for null.
    EXPECT_TRUE(StartKitPlayAfterStartUp(*m_game));
    EXPECT_TRUE(m_game->HandleGameKey(19));
    return InFront<CKeyConfigScreen>();
  }
};

TEST_F(KeyConfigScreenAtTheEnd, GoesWithTheGameBeforeItsMapper)
{
  ASSERT_NE(OpenInPlay(), nullptr);
  // The screen is still open, so destroying the game has to free it too.
  m_game.reset();
  EXPECT_EQ(GetKeyConfigScreen(), nullptr);
}

TEST_F(KeyConfigScreenAtTheEnd, ClosedButNotYetFreedGoesWithTheGameBeforeItsMapper)
{
  CKeyConfigScreen* screen = OpenInPlay();
  ASSERT_NE(screen, nullptr);
  // DeleteClosedWindows is deliberately not called, which leaves the closed screen to be freed
  // while the game is destroyed. The pointer must not be used after that.
  screen->Close();
  m_game.reset();
  EXPECT_EQ(GetKeyConfigScreen(), nullptr);
}

TEST_F(KeyActions, TheChatCommandOpensTheChatLineOnlyInANetworkGame)
{
  StartPlay();
  CJWindow chatLine(nullptr);
  // Hidden first, so that being visible later can be put down to the command.
  chatLine.Show(false);
  m_game->GetRoles().GetBars().SetChatInputLine(&chatLine);
  Activate({42});
  m_game->GetRoles().GetKeyActions().DispatchKeyActions(Mapper());
  EXPECT_FALSE(chatLine.IsVisible()) << "single player";
  m_game->GetRoles().GetBars().SetChatInputLine(nullptr);

  std::unique_ptr<COrvane> host;
  std::unique_ptr<COrvane> client;
  ASSERT_NO_FATAL_FAILURE(Kit::MakeLoopbackGames(host, client));
  host->GetRoles().GetBars().SetChatInputLine(&chatLine);
  CControlMapper& mapper = *host->GetControlMapper(0);
  mapper.GetActiveCommands().Set(42, true);
  // Stands for the key press that triggered the command. The dispatch must clear it, or its letter
  // would end up in the chat line.
  GetKeyboardState().OnKeyDown(20);
  host->GetRoles().GetKeyActions().DispatchKeyActions(mapper);
  EXPECT_TRUE(chatLine.IsVisible());
  EXPECT_FALSE(GetKeyboardState().IsDown(20)) << "the key that opened it does not type into it";
  host->GetRoles().GetBars().SetChatInputLine(nullptr);
  client.reset();
  host.reset();
}

// enabled is the cheat state after the whole text was typed, starting from cheats off.
struct STypedWordCase {
  const char* name;
  const char* typed;
  bool enabled;
};

class TypedWords : public KeyActions, public testing::WithParamInterface<STypedWordCase>
{
};

TEST_P(TypedWords, TheCheatWordSwitchesAsTyped)
{
  StartPlay();
  Type(GetParam().typed);
  EXPECT_EQ(AreCheatsEnabled(), GetParam().enabled);
}

// In "PPLOVKUN" the first P matches, the second is not the expected L and drops the match, and it
// is not tried as a new start, so LOVKUN leads nowhere. "Twice" ends off because the second word
// undoes the first.
const STypedWordCase kTypedWordCases[] = {
    {"Whole", "PLOVKUN", true},
    {"AnyCase", "pLoVkUn", true},
    {"AmongOtherLetters", "xxPLOVKUNyy", true},
    {"WrongLetterIsNotRetriedAsTheFirst", "PPLOVKUN", false},
    {"Cut", "PLOVKU", false},
    {"Twice", "PLOVKUNPLOVKUN", false},
};
INSTANTIATE_TEST_SUITE_P(KeyActions, TypedWords, testing::ValuesIn(kTypedWordCases),
                         [](const testing::TestParamInfo<STypedWordCase>& info) { return info.param.name; });

TEST_F(KeyActions, TheCheatWordShowsItsStateInPlayOnly)
{
  m_game = std::make_unique<COrvane>();
  Type("plovkun");
  EXPECT_FALSE(AreCheatsEnabled()) << "not in play";
  StartPlay();
  Type("plovkun");
  EXPECT_TRUE(AreCheatsEnabled());
  EXPECT_STREQ(m_game->GetRoles().GetOverlays().GetStatusText(), "Cheats Enabled");
  // Drops the letters typed so far, so the 'p' read at the end comes from the last word.
  GetKeyboardState().Clear(true);
  Type("plovkun");
  EXPECT_STREQ(m_game->GetRoles().GetOverlays().GetStatusText(), "Cheats Disabled");
  EXPECT_EQ(GetKeyboardState().GetChar(), static_cast<unsigned>('p')) << "the letters still reach the keyboard";
}

TEST_F(KeyActions, TheListHoldsTheWordsOnceInReverseOrder)
{
  // Two games are made one after the other and StartPlay makes a third. If each added its own
  // PLOVKUN, one typing could switch the cheats more than once and leave them off.
  m_game = std::make_unique<COrvane>();
  m_game.reset();
  m_game = std::make_unique<COrvane>();
  const CTypedWordList& words = CTypedWordList::GetInstance();
  EXPECT_TRUE(words.Contains("PLOVKUN"));
  EXPECT_TRUE(words.Contains("TRAZO"));
  EXPECT_TRUE(words.Contains("ZAFQ"));
  StartPlay();
  Type("PLOVKUN");
  EXPECT_TRUE(AreCheatsEnabled()) << "a second game object adds no second PLOVKUN";
}
} // namespace
