#pragma once
// IPlayerCommandHandler: what the host does for the sender of a player
// command (the player-to-host messages). The messages read and check their
// payload, then call one operation with the sender's player index; the game
// sets the one handler at start-up, and it serves whichever game is
// dispatching (one process may run a host and a client). Tests put a
// recording handler in its place.

class IPlayerCommandHandler
{
public:
  virtual ~IPlayerCommandHandler() = default;

  // --- Limits of the receiving game, for checking a peer's indices ---
  // Whether the index names a record of the game player table.
  virtual bool IsPlayer(int player) = 0;
  // Members of the current team (member indices and team-bar slots below it).
  virtual int GetTeamSize() = 0;
  // Entries of the weapon-setting list.
  virtual int GetWeaponSettingCount() = 0;

  // --- Operations for the sender ---
  // The cursor moved to (x, y); the sender's click trackers follow it.
  virtual void MoveCursor(int x, int y, int player) = 0;
  // Command button 0, 1 or 2 was pressed, released or double clicked at (x, y).
  enum class EButtonEvent { Down, Up, DoubleClick };
  virtual void PressButton(int button, EButtonEvent event, int x, int y, int player) = 0;
  // Item definition index, -1 none.
  virtual void SelectItemForPlayer(int item, int player) = 0;
  virtual void ClickTeamMember(int member, bool add, bool shift, bool ctrl, bool doubleClick, int player) = 0;
  virtual void SelectWholeTeam(int player) = 0;
  virtual void StoreSelectionGroup(int group, int player) = 0;
  virtual void RecallSelectionGroup(int group, int player) = 0;
  virtual void SetSelectedMovementMode(int mode, int player) = 0;
  virtual void SwitchSelectedChargeItems(bool on, int player) = 0;
  virtual void SetWeaponSetting(int setting, int player) = 0;
  virtual void SetWeaponSettingPair(bool on, float seconds, int player) = 0;
  virtual void RequestViewJumpToMember(int member, int player) = 0;
  virtual void RequestJumpToEvent(int player) = 0;
  virtual void CenterViewAt(float x, float y, int player) = 0;
  virtual void RequestViewJump(int x, int y, int player) = 0;
  virtual void JumpToControlledEntity(int player) = 0;
  // A cleaned chat line (printable, at most kMaxChatLength characters).
  virtual void QueueChatLine(const char* text, int player) = 0;
  virtual void UseItemOnMember(int member, bool flag, int player) = 0;
  // Team-bar slot, -1 none.
  virtual void SetHoveredMember(int slot, int player) = 0;
  virtual void SetVisionCones(int state, int player) = 0;
  virtual void SetScrollDirection(int direction, int player) = 0;
  virtual void ToggleMemberVisionCone(bool flag, int player) = 0;
  // The remote-mine panel's request to set off the sender's mines by name.
  virtual void DestroyByName(const char* name, int player) = 0;
  virtual void CancelOrders(int player) = 0;
  virtual void SetViewRefresh(bool refresh, int player) = 0;
};

// The handler the commands call; null until the game sets it, and commands
// arriving without one are read and dropped. Read in line: every command of
// every packet asks for it.
inline IPlayerCommandHandler* g_playerCommandHandler = nullptr;

inline void SetPlayerCommandHandler(IPlayerCommandHandler* handler)
{
  g_playerCommandHandler = handler;
}
inline IPlayerCommandHandler* GetPlayerCommandHandler()
{
  return g_playerCommandHandler;
}
