// The local player's commands in play: the game's control mapper, what its
// active commands do each step, and the labels that name their keys.

#include "game/input/OrvaneKeyActions.h"

#include "game/Orvane.h"

#include "core/KeyboardState.h"
#include "core/LocalizedTextTable.h"
#include "core/NamedList.h"
#include "core/SettingsFile.h"
#include "frontend/hud/ButtonBox.h"
#include "frontend/hud/InfoBarWindow.h"
#include "frontend/hud/InventoryBar.h"
#include "frontend/screens/ControlsConfigWindow.h"
#include "game/messages/RequestPendingMessage.h"
#include "game/messages/SetScrollKeysMessage.h"
#include "game/messages/ToggleVisionConeMessage.h"
#include "game/players/GamePlayerTable.h"
#include "items/InventoryDefinitionTables.h"
#include "kernel/PlayerViewTable.h"
#include "missions/OrvaneSaveData.h"
#include "net/NetSession.h"
#include "ui/ControlMapper.h"
#include "ui/GameCommands.h"

namespace
{
// The values are the command indexes the mapper is asked for. Two of them open a run: scrolling
// takes 4 to 7, and the item keys take 17 to 41, one for each row of the table below. A 26th row
// would run into the chat command at 42.
enum EKeyCommand {
  KeyCommandPause = 0,
  KeyCommandScrollLeft = 4,
  KeyCommandSkipMovie = 10,
  KeyCommandCycleVisionCones = 16,
  KeyCommandFirstItem = 17,
  KeyCommandChat = 42,
  KeyCommandZoomIn = 45,
  KeyCommandZoomOut = 46,
  KeyCommandZoomReset = 47,
};

constexpr int kScrollKeyCommands = 4;

// The item definition each hot-key command selects, in command order from
// KeyCommandFirstItem. The names are the definitions' own, spelling included.
const char* const kHotKeyItems[] = {
    "Pulvar",
    "Concussion Grenade",
    "Phase Neural Disrupter",
    "Vialor",
    "Sniper Rifle",
    "Tolvan Neck Pinch",
    "Psychic Rack",
    "EM Pulse Grenade",
    "Personal Visual Dampening Band",
    "Medical Omnivex",
    "Omnivex",
    "Audio Decoy",
    "Holographic Projection",
    "Extractor",
    "Botanical Paralysis",
    "Botanical Healing",
    "Portable Containmnet Field",
    "Telportation Brig",
    "Telportation Brig Controller",
    "Pulvar Rifle Type III",
    "Proximity Mine",
    "Remote Mine",
    "Terminal Repair",
    "Computer Systems",
    "Security Doors & Systems",
};
// Taken from the table itself, so the dispatch loop and the range check in FindHotKeyItem follow
// when rows change.
constexpr int kHotKeyItemCount = static_cast<int>(sizeof(kHotKeyItems) / sizeof(kHotKeyItems[0]));

// Record 0's packet to the host; null without a record.
CNetPacket* LocalPlayerPacket(COrvane& game)
{
  CPlayerViewRecord* record = game.GetPlayerViewTable()->GetAt(0);
  return record != nullptr ? &record->playerToHost : nullptr;
}

// Bit 0 stands for the first scroll command, bit 3 for the fourth. Commands 4 and 6 active
// together give 1 + 4 = 5.
int ScrollKeyBits(const CControlMapper& mapper)
{
  int bits = 0;
  for (int i = 0; i < kScrollKeyCommands; ++i) {
    if (mapper.IsActive(KeyCommandScrollLeft + i)) {
      bits |= 1 << i;
    }
  }
  return bits;
}

// Zoom in is 1, out 2 and reset 4. Keys held together add up, and no choice between them is made
// here.
int ZoomFlags(const CControlMapper& mapper)
{
  return (mapper.IsActive(KeyCommandZoomReset) ? 4 : 0) | (mapper.IsActive(KeyCommandZoomIn) ? 1 : 0) |
         (mapper.IsActive(KeyCommandZoomOut) ? 2 : 0);
}
} // namespace

CControlMapper* COrvaneKeyActions::DefineKeyActions()
{
  // The mapper is not kept here; the caller receives the only pointer to it.
  auto* mapper = new CControlMapper(0, 0, kGameCommandCount);
  // The list sets the order of definition, while each command keeps its own index, so the order
  // can change without renumbering commands.
  for (int index : kGameCommandDefineOrder) {
    const SGameCommand& command = kGameCommands[index];
    mapper->DefineCommand(index, command.group, command.name, command.kind, 0);
    mapper->Bind(index, command.key, 0, 0, command.mouseMask);
  }
  // The undo copy must be taken before the stored bindings are read, so that it holds the default
  // keys. Taken afterwards, it would hold the player's own.
  mapper->SaveUndo();
  mapper->ReadBindings(mapper->GetSectionName().c_str());
  m_game.GetRoles().GetOptions().SetControlScheme(
      ReadSettingInt(GetSettingsFileName(), "Options", "Control Scheme", 0));
  return mapper;
}

void COrvaneKeyActions::UpdateControls()
{
  if (!m_game.IsPlayingInGame() || !m_game.IsPlaying()) {
    return;
  }
  CControlMapper* mapper = m_game.GetControlMapper(0);
  // Tested before the chat line, so locked controls drop the active commands even while chat is
  // open. The chat case below returns without clearing them.
  if (m_game.GetRoles().GetPause().AreControlsLocked()) {
    mapper->GetActiveCommands().ClearAll();
    return;
  }
  if (m_game.GetRoles().GetBars().IsChatInputShown()) {
    return;
  }
  // The game acts first; the bars then get the same set of active commands. Each bar may be absent
  // and is skipped then.
  DispatchKeyActions(*mapper);
  if (CInventoryBar* bar = GetGameInventoryBar()) {
    bar->HandleCommands(mapper->GetActiveCommands());
  }
  if (auto* infoBar = dynamic_cast<CInfoBarWindow*>(m_game.GetRoles().GetBars().GetInfoBar())) {
    infoBar->HandleCommands(mapper->GetActiveCommands());
  }
  if (CButtonBox* buttonBox = m_game.GetRoles().GetBars().GetButtonBox()) {
    buttonBox->HandleCommands(mapper->GetActiveCommands());
  }
}

// Without a packet to the host the message commands are skipped, while pause, zoom and the item
// keys still work.
void COrvaneKeyActions::DispatchKeyActions(CControlMapper& mapper)
{
  if (mapper.IsActive(KeyCommandPause)) {
    m_game.GetRoles().GetPause().RequestPauseToggle();
  }
  CNetPacket* packet = LocalPlayerPacket(m_game);
  if (packet != nullptr && mapper.IsActive(KeyCommandSkipMovie)) {
    CRequestPendingMessage::GetInstance().Write(*packet);
  }
  CGamePlayerRecord* record = m_game.GetRoles().GetPlayers().GetPlayerTable()->GetGameRecord(0);
  if (packet != nullptr && record != nullptr) {
    // Sent at each call, also with no key down: the 0 is what tells the host that scrolling has
    // ended.
    CSetScrollKeysMessage::GetInstance().Write(*packet, *record, ScrollKeyBits(mapper));
  }
  // Zoom keys have no effect in a network game, where the flags are always sent as 0.
  m_game.SendToPlayer0(m_game.IsNetworkGameRunning() ? 0 : ZoomFlags(mapper));
  if (CInventoryBar* bar = GetGameInventoryBar()) {
    for (int row = 0; row < kHotKeyItemCount; ++row) {
      if (mapper.IsActive(KeyCommandFirstItem + row)) {
        // Several item keys active in one step are all passed on, in table order.
        bar->SelectItem(FindHotKeyItem(KeyCommandFirstItem + row));
      }
    }
  }
  if (packet != nullptr && mapper.IsActive(KeyCommandCycleVisionCones)) {
    const CKeyboardState& keyboard = GetKeyboardState();
    // The same key gives two commands; the state of Shift at this moment tells the host which.
    CToggleVisionConeMessage::GetInstance().Write(*packet, keyboard.IsShiftDown());
  }
  if (mapper.IsActive(KeyCommandChat) && m_game.IsNetworkGameRunning() &&
      m_game.GetRoles().GetBars().GetChatInputLine() != nullptr) {
    // The keyboard state is cleared before the line opens, so the keys held for the command do not
    // linger in it.
    GetKeyboardState().Clear(true);
    m_game.GetRoles().GetBars().GetChatInputLine()->Show(true, true);
  }
}

int COrvaneKeyActions::FindHotKeyItem(int command)
{
  // Command 17 is row 0 and command 41 row 24; 16 and 42 fall outside and give -1.
  const int row = command - KeyCommandFirstItem;
  if (row < 0 || row >= kHotKeyItemCount) {
    return -1;
  }
  const int definition = GetInventoryDefinitionList()->Find(kHotKeyItems[row]);
  int discovered = definition;
  // A name missing from the list gives -1, which must not be looked up as a discovery and is
  // returned as it is.
  if (definition >= 0 && m_game.GetOrvaneSaveData().GetDiscoveredItem(definition, discovered)) {
    return discovered;
  }
  return definition;
}

void COrvaneKeyActions::GetKeyActionLabel(int command, std::string& out)
{
  // Cleared first, so an index out of range leaves an empty label and not the caller's old text.
  out.clear();
  CControlMapper* mapper = m_game.GetControlMapper(0);
  if (mapper == nullptr || command < 0 || command >= mapper->GetCommandCount()) {
    return;
  }
  std::string binding;
  mapper->DescribeBinding(command, binding);
  out = std::string(Translate(mapper->GetCommandName(command))) + " (" + binding + ")";
}
