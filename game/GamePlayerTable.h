#pragma once
// CGamePlayerTable: the game's table of players. Beside each player-view
// record it keeps the player's CGamePlayerRecord (same count, same order),
// and as the session's listener it turns a player leaving into a chat line
// for the others and the loss of the host into one report.

#include "game/GamePlayerRecord.h"
#include "kernel/PlayerViewTable.h"

#include <memory>
#include <string>
#include <vector>

class COrvane;

class CGamePlayerTable : public CPlayerViewTable
{
public:
  explicit CGamePlayerTable(COrvane* game);
  ~CGamePlayerTable() override;

  // The base record and a new game record after it.
  CPlayerViewRecord* AddPlayer(std::int32_t slot) override;
  // Both records of the slot's player; the rest keep their order.
  void RemovePlayer(std::int32_t slot) override;
  // The player's records, then its record in the live state.
  void OnPlayerJoined(int slot) override;
  // "%s has left the game." with the player's name goes out as the host's
  // own chat line, so every remaining player sees it; then the player's
  // records go, the live state's last.
  void OnPlayerLeft(int slot) override;
  // Pauses the game and opens the host-lost report, once while it is open.
  void OnHostLost() override;

  // Null for an index out of range.
  CGamePlayerRecord* GetGameRecord(int index) const;
  bool IsHostLostOpen() const { return m_hostLostOpen; }
  // The report's button: forgets it and resumes the game.
  void CloseHostLostReport();

  // The line told to the others when a player leaves; the name is only ever
  // an argument, never a format.
  static std::string FormatLeftLine(const char* name);

private:
  COrvane* m_game;
  std::vector<std::unique_ptr<CGamePlayerRecord>> m_gameRecords;
  bool m_hostLostOpen = false;
};

// Declares the texts of the host-lost report and the player-left line for
// translation.
void RegisterServerExitTexts();
