#pragma once
// CRunningGameScope: makes a layer game the one whose messages are being
// dispatched or whose saved game is being read, for the scope's life; the
// game before it comes back at the end. Two games can live in one process (a
// host and a client joined over the loopback); the message handlers must
// reach the one they belong to.

class CLayerGame;

class CRunningGameScope
{
public:
  explicit CRunningGameScope(CLayerGame* game) : m_previous(s_game) { s_game = game; }
  ~CRunningGameScope() { s_game = m_previous; }
  CRunningGameScope(const CRunningGameScope&) = delete;
  CRunningGameScope& operator=(const CRunningGameScope&) = delete;

  // The game of the innermost scope; null outside every scope. In line: the
  // player commands' handler compares it for every message to keep the
  // sender it found for the packet.
  static CLayerGame* GetGame() { return s_game; }

private:
  static inline CLayerGame* s_game = nullptr;
  CLayerGame* m_previous;
};
