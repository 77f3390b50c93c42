#pragma once
// CLobbyMessage: the network lobby's four host-to-player messages, one
// object each, told apart by their kind:
//   CLobbySelectMissionMessage  i32 mission index (-1 none)
//   CLobbyStartMessage          i32 mission index
//   CLobbyCountdownMessage      i32 seconds, i32 mission index
//   CLobbyStateMessage          i32 mission mask, i32 mission index
// They act on the lobby open for the game that receives them, and only when
// they come from the host (the packet of record 0, which on the host holds
// its own copies); with no lobby open they are read and dropped.

#include "net/NetPacket.h"

#include <cstdint>

class CLobbyMessage : public CNetMessage
{
public:
  enum EKind { SelectMission, Start, Countdown, State, KindCount };

  static CLobbyMessage& Get(EKind kind);
  const char* GetName() const override;
  EKind GetKind() const { return m_kind; }
  // How many ints the payload holds (1 or 2).
  int GetValueCount() const { return m_kind == SelectMission || m_kind == Start ? 1 : 2; }

  // The type number, then the first value and (for the two-value kinds) the second.
  void Write(CNetPacket& packet, std::int32_t first, std::int32_t second = 0) const;
  bool Receive(CNetPacket& packet, int player) override;

private:
  explicit CLobbyMessage(EKind kind) : m_kind(kind) {}

  EKind m_kind;
};
