#pragma once
// CGamePlayerTable: the game's table of players. Beside each player-view
// record it keeps the player's CGamePlayerRecord (same count, same order),
// and as the session's listener it turns a player leaving into a chat line
// for the others and the loss of the host into one report.

#include "frontend/screens/HostLostDialog.h"
#include "game/players/GamePlayerRecord.h"
#include "kernel/PlayerViewTable.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class COrvane;

class CGamePlayerTable : public CPlayerViewTable, private CHostLostDialog::IOwner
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
  // Opens the host-lost report, once while it is open: the game paused, an
  // open escape menu resumed first, the report the top window.
  void OnHostLost() override;

  // Null for an index out of range.
  CGamePlayerRecord* GetGameRecord(int index) const
  {
    return index >= 0 && index < static_cast<int>(m_gameRecords.size()) ? m_gameRecords[index].get() : nullptr;
  }
  // Counts every change of the players of any table (one added or removed,
  // a table gone): a record found earlier for a player index stays that
  // player's while the count is the same, without a look-up per message.
  static std::uint64_t GetMembershipChanges() { return s_membershipChanges.load(std::memory_order_relaxed); }
  bool IsHostLostOpen() const { return m_hostLostDialog != nullptr; }
  // The open report; null when none is open.
  CHostLostDialog* GetHostLostDialog() const { return m_hostLostDialog; }
  // Closes the report without its button: the game resumes.
  void CloseHostLostReport();

  // The line told to the others when a player leaves; the name is only ever
  // an argument, never a format.
  static std::string FormatLeftLine(const char* name);

private:
  // The report's button: play ends, the interface windows close (newest
  // first) and the main menu becomes the top window.
  void OnHostLostExit() override;
  // The report forgotten, the game resumed.
  void OnHostLostClosed() override;

  static void CountMembershipChange() { s_membershipChanges.fetch_add(1, std::memory_order_relaxed); }

  // Atomic: a session's pump thread may add or remove players.
  static inline std::atomic<std::uint64_t> s_membershipChanges{0};
  COrvane* m_game;
  std::vector<std::unique_ptr<CGamePlayerRecord>> m_gameRecords;
  CHostLostDialog* m_hostLostDialog = nullptr;
};

// Declares the texts of the host-lost report and the player-left line for
// translation.
void RegisterServerExitTexts();
