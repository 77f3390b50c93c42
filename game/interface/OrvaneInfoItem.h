#pragma once
// The info item, as one role of the game object: this machine's copy of the
// item its player has chosen (which the item state messages replace or
// update), the scanner text, and the info bar's commands, written into the
// local player's packet to the host (the host changes the item and its item
// state message brings the result back). It is the side the front end's
// info bar reaches (SetInfoBarGame). COrvane owns it.

#include "frontend/hooks/InfoBarGame.h"

#include <memory>

class COrvane;

class COrvaneInfoItem : public CInfoBarGame
{
public:
  explicit COrvaneInfoItem(COrvane& game);
  ~COrvaneInfoItem() override;
  COrvaneInfoItem(const COrvaneInfoItem&) = delete;
  COrvaneInfoItem& operator=(const COrvaneInfoItem&) = delete;

  // None at first.
  CInventoryItem* GetInfoItem() const override { return m_infoItem.get(); }
  // Deletes the previous copy and keeps the item.
  void SetInfoItem(CInventoryItem* item);
  // The local scanner text (the live game state's "Omnivex String"); the
  // info bars' renderers hear of each change.
  const char* GetOmnivexText() const override;
  void SetOmnivexText(const char* text) override;
  void SendChargeItemSwitch(int value) override;
  void SendWeaponSetting(int setting) override;
  void SendWeaponSettingPair(bool flag, float value) override;
  void SendJumpToControlledEntity() override;
  void SendTriggerByName(const char* name) override;

private:
  COrvane& m_game;
  std::unique_ptr<CInventoryItem> m_infoItem;
};
