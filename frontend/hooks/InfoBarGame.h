#pragma once
// What the info bar and its item renderers need of the game: the info item
// (the local copy of the selected member's current item, kept by the host's
// item messages), the scanner text, and the commands their buttons send to
// the host. One of the game's roles implements it and the game registers it
// while it lives (CGameHooks); without one the renderers show their empty state and a click sends
// nothing.

class CInventoryItem;

class CInfoBarGame
{
public:
  virtual ~CInfoBarGame() = default;
  // None when the player has no chosen item.
  virtual CInventoryItem* GetInfoItem() const = 0;
  virtual const char* GetOmnivexText() const = 0;
  virtual void SetOmnivexText(const char* text) = 0;
  // Switches the selected members' charge items on (not 0) or off.
  virtual void SendChargeItemSwitch(int value) = 0;
  virtual void SendWeaponSetting(int setting) = 0;
  // The overload form: on or off, for that many seconds.
  virtual void SendWeaponSettingPair(bool flag, float value) = 0;
  // Moves the player's view to the character a displacement item controls.
  virtual void SendJumpToControlledEntity() = 0;
  // Sets off the parts of that name (the placed remote mines).
  virtual void SendTriggerByName(const char* name) = 0;
};

void SetInfoBarGame(CInfoBarGame* game);
// Null when no game registered one.
CInfoBarGame* GetInfoBarGame();
