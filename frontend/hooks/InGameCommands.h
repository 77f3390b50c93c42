#pragma once
// What the in-game bars ask of the game: the player commands they send to the
// host (team-bar clicks, hovers and item uses, the chosen inventory item),
// the info pop-up they close, whether an item waits for its target, the
// cursor of the playfield, the dialog window that shows the members'
// responses as text, and what the dialog and chat windows send and receive.
// One of the game's roles implements it and the game registers it
// (CGameHooks); without one the bars send nothing.

#include <functional>

class CDialogLine;
class CSequence;

class CInGameCommands
{
public:
  virtual ~CInGameCommands() = default;
  virtual void SendTeamBarClick(int slot, bool add, bool shift, bool ctrl, bool doubleClick) = 0;
  virtual void SendViewJumpToMember(int slot) = 0;
  virtual void SendUseItemOnMember(int slot, bool doubleClick) = 0;
  // -1 for no slot.
  virtual void SendTeamBarHover(int slot) = 0;
  // -1 for no item.
  virtual void SendSelectItem(int definition) = 0;
  virtual void CloseInfoPopup() = 0;
  // Whether an item or process waits for a target (the bars' clicks then do nothing).
  virtual bool HasActiveProcess() const = 0;
  // The cursor shown over the playfield; null for the toolkit's own.
  virtual CSequence* GetPlayfieldCursor() const = 0;
  // A member's spoken response shown as its dialog-script line with the
  // member's icon, when voice-overs are off; no line lets the window close.
  virtual void ShowDialogText(const CDialogLine* line, const char* voicePath, int icon) = 0;
  // The dialog window's click: the view jumps to the last event (or the
  // active process is cancelled).
  virtual void SendJumpToEvent() {}
  // The chat input's line, sent to the host as the local player's chat message.
  virtual void SendChatText(const char* /*text*/) {}
  // Where the received chat lines go; an empty function drops them.
  virtual void SetTextLineHandler(std::function<void(const char*)> /*handler*/) {}
};

void SetInGameCommands(CInGameCommands* commands);
// Null when no game registered one.
CInGameCommands* GetInGameCommands();
