// The typed keys the game handles itself in play: the key configuration,
// the squad digits and their selection groups, and the save and load keys.

#include "game/input/OrvaneKeyActions.h"

#include "game/Orvane.h"

#include "core/KeyboardState.h"
#include "frontend/screens/KeyConfigScreen.h"
#include "game/messages/MemberOrderMessage.h"
#include "game/messages/RecallSelectionGroupMessage.h"
#include "game/messages/StoreSelectionGroupMessage.h"
#include "kernel/PlayerViewTable.h"
#include "net/NetSession.h"
#include "platform/KeyCodes.h"

#include <cstring>

namespace
{
// The shifted digits 1 to 6 recall the selection groups 0 to 5.
constexpr char kRecallGroupKeys[] = "!@#$%^";
// Must agree with the length of kRecallGroupKeys, so that the digits and their shifted forms cover
// the same groups.
constexpr int kSquadKeyCount = 6;

// The squad slot or group 0 to 5 of the key; -1 for another key.
int SquadDigitOf(int key)
{
  // Key '4' gives slot 3, while '7' and '0' give -1.
  return key >= '1' && key < '1' + kSquadKeyCount ? key - '1' : -1;
}

int RecallGroupOf(int key)
{
  // strchr also finds the terminating zero, so key 0 would yield group 6. It converts its argument
  // to char as well, so 0x121 could pass for '!', which is 0x21.
  if (key <= 0 || key > 0xFF) {
    return -1;
  }
  const char* found = std::strchr(kRecallGroupKeys, key);
  return found != nullptr ? static_cast<int>(found - kRecallGroupKeys) : -1;
}

CNetPacket* SquadKeyPacket(COrvane& game)
{
  CPlayerViewRecord* record = game.GetPlayerViewTable()->GetAt(0);
  return record != nullptr ? &record->playerToHost : nullptr;
}
} // namespace

// True means the key was consumed, false leaves it to the caller. The squad keys are tested before
// the network client check, so they work on clients too.
bool COrvaneKeyActions::HandleGameKey(int key)
{
  if (!m_game.IsPlayingInGame() || m_game.GetRoles().GetPause().AreControlsLocked()) {
    return false;
  }
  if (key == KeyCharacter::F1) {
    // F1 is consumed even when the screen is already open or could not be created; the test keeps
    // a second one from being stacked on it.
    if (GetKeyConfigScreen() == nullptr) {
      if (CJWindow* screen = CreateKeyConfigScreen(nullptr, m_game.GetControlMapper(0))) {
        m_game.SetTopWindow(screen, false);
      }
    }
    return true;
  }
  // While chat input is shown or a process is active, digits and their shifted forms are reported
  // as unhandled.
  const bool squadKeysFree =
      !m_game.GetRoles().GetBars().IsChatInputShown() && m_game.GetRoles().GetProcessRunner().GetActive() == nullptr;
  if (const int slot = SquadDigitOf(key); slot >= 0) {
    CNetPacket* packet = SquadKeyPacket(m_game);
    if (!squadKeysFree || packet == nullptr) {
      return false;
    }
    const CKeyboardState& keyboard = GetKeyboardState();
    // Ctrl with 3 stores the selection as group 2; 3 alone orders the member in slot 2. Both only
    // write to the packet for the host.
    if (keyboard.IsCtrlDown()) {
      CStoreSelectionGroupMessage::GetInstance().Write(*packet, static_cast<std::uint8_t>(slot));
    } else {
      CMemberOrderMessage::GetInstance().Write(*packet, slot, true, false, false, true);
    }
    return true;
  }
  if (const int group = RecallGroupOf(key); group >= 0) {
    CNetPacket* packet = SquadKeyPacket(m_game);
    if (!squadKeysFree || packet == nullptr) {
      return false;
    }
    CRecallSelectionGroupMessage::GetInstance().Write(*packet, static_cast<std::uint8_t>(group));
    return true;
  }
  // Clients stop here, so the save and load keys below come back unhandled for them.
  if (m_game.IsNetworkClient()) {
    return false;
  }
  for (const int saveKey : {COrvaneSaveGames::kLoadScreenKey, COrvaneSaveGames::kSaveScreenKey,
                            COrvaneSaveGames::kQuickSaveKey, COrvaneSaveGames::kQuickLoadKey}) {
    if (saveKey == key) {
      // In a running network game the key is refused but still counts as consumed.
      if (m_game.IsNetworkGameRunning()) {
        m_game.GetRoles().GetSaveGames().RefuseSaveKey(key);
      } else {
        m_game.GetRoles().GetSaveGames().RunSaveKey(key);
      }
      return true;
    }
  }
  return false;
}
