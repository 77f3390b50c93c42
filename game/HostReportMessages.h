#pragma once
// The host's reports to a player: host-to-player messages 17 to 47 (those
// not listed here live in their own files: CGameEventMessage,
// COmnivexTextMessage and, in net/, the objective-line, menu-text,
// ready-query, noise and minimap-point messages). The host writes them into
// the player's host-to-player packet, its own player's included; the player's
// game takes them only from the host, checks every index and count against
// what it holds and the bytes left, and calls one operation of
// IHostReportHandler. A message whose values are out of range is read whole
// and ignored; one cut short fails and drops the rest of the packet.
//
// Each writer answers whether it wrote; a packet that does not know the type
// gets nothing.

#include "game/HostReportHandler.h"
#include "net/NetPacket.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct CGamePlayerRecord;
struct CRect;

// Base of the reports: only the host's are applied.
class CHostReportMessage : public CNetMessage
{
public:
  bool Receive(CNetPacket& packet, int player) override;

protected:
  // Reads the payload and applies it; false when it was cut short. The
  // handler is null when nothing is to be applied.
  virtual bool ReadAndApply(CNetPacket& packet, IHostReportHandler* handler) = 0;
  bool WriteType(CNetPacket& packet) const;
};

// No payload.
class CSimpleReportMessage : public CHostReportMessage
{
public:
  bool Write(CNetPacket& packet) const { return WriteType(packet); }

protected:
  bool ReadAndApply(CNetPacket& packet, IHostReportHandler* handler) override;
  virtual void Apply(IHostReportHandler& handler) = 0;
};

// One byte.
class CByteReportMessage : public CHostReportMessage
{
public:
  bool Write(CNetPacket& packet, std::uint8_t value) const;

protected:
  bool ReadAndApply(CNetPacket& packet, IHostReportHandler* handler) override;
  virtual void Apply(IHostReportHandler& handler, std::uint8_t value) = 0;
};

// One bool.
class CBoolReportMessage : public CHostReportMessage
{
public:
  bool Write(CNetPacket& packet, bool value) const;

protected:
  bool ReadAndApply(CNetPacket& packet, IHostReportHandler* handler) override;
  virtual void Apply(IHostReportHandler& handler, bool value) = 0;
};

// 17: byte cursor index (255 none), string name; written only when either
// differs from what the record last sent.
class CSetCursorMessage : public CHostReportMessage
{
public:
  const char* GetName() const override { return "CSetCursorMessage"; }
  static CSetCursorMessage& GetInstance();
  bool Write(CNetPacket& packet, CGamePlayerRecord& record, int index, const char* name) const;

protected:
  bool ReadAndApply(CNetPacket& packet, IHostReportHandler* handler) override;
};

// 18: byte 0 (hide), or byte 1 and four shorts left, top, right, bottom; a
// rectangle is written only when it differs from the last sent.
class CSelectionBoxMessage : public CHostReportMessage
{
public:
  const char* GetName() const override { return "CSelectionBoxMessage"; }
  static CSelectionBoxMessage& GetInstance();
  // Null hides the box and forgets the last rectangle.
  bool Write(CNetPacket& packet, CGamePlayerRecord& record, const CRect* rect) const;

protected:
  bool ReadAndApply(CNetPacket& packet, IHostReportHandler* handler) override;
};

// 19: byte n, n × (byte definition, short quantity, 65535 = not counted),
// byte show flag, byte selected definition (255 none).
class CInventoryListMessage : public CHostReportMessage
{
public:
  const char* GetName() const override { return "CInventoryListMessage"; }
  static CInventoryListMessage& GetInstance();
  // At most 255 entries travel.
  bool Write(CNetPacket& packet, const std::vector<SInventoryEntry>& items, bool show, int selected) const;

protected:
  bool ReadAndApply(CNetPacket& packet, IHostReportHandler* handler) override;

private:
  // The received entries: one list for the whole run.
  std::vector<SInventoryEntry> m_items;
};

// 20: item definition index, 255 none.
class CSetCurrentItemMessage : public CByteReportMessage
{
public:
  const char* GetName() const override { return "CSetCurrentItemMessage"; }
  static CSetCurrentItemMessage& GetInstance();

protected:
  void Apply(IHostReportHandler& handler, std::uint8_t value) override;
};

// 21
class CCloseMessageWindowMessage : public CSimpleReportMessage
{
public:
  const char* GetName() const override { return "CCloseMessageWindowMessage"; }
  static CCloseMessageWindowMessage& GetInstance();

protected:
  void Apply(IHostReportHandler& handler) override;
};

// 22: selected bits, voice bits; written only when either differs from the
// last sent (both 255 at first).
class CTeamBarFlagsMessage : public CHostReportMessage
{
public:
  const char* GetName() const override { return "CTeamBarFlagsMessage"; }
  static CTeamBarFlagsMessage& GetInstance();
  bool Write(CNetPacket& packet, CGamePlayerRecord& record, std::uint8_t selected, std::uint8_t voice) const;

protected:
  bool ReadAndApply(CNetPacket& packet, IHostReportHandler* handler) override;
};

// 23: roster member.
class CPreloadMemberMessage : public CByteReportMessage
{
public:
  const char* GetName() const override { return "CPreloadMemberMessage"; }
  static CPreloadMemberMessage& GetInstance();

protected:
  void Apply(IHostReportHandler& handler, std::uint8_t value) override;
};

// 24: roster member.
class CForgetPreloadedMemberMessage : public CByteReportMessage
{
public:
  const char* GetName() const override { return "CForgetPreloadedMemberMessage"; }
  static CForgetPreloadedMemberMessage& GetInstance();

protected:
  void Apply(IHostReportHandler& handler, std::uint8_t value) override;
};

// 25: byte member id, bool hovering.
class CTeamInfoFlagMessage : public CHostReportMessage
{
public:
  const char* GetName() const override { return "CTeamInfoFlagMessage"; }
  static CTeamInfoFlagMessage& GetInstance();
  bool Write(CNetPacket& packet, int member, bool flag) const;

protected:
  bool ReadAndApply(CNetPacket& packet, IHostReportHandler* handler) override;
};

// 26: byte member id, float health fraction, bool show (a hit shows).
class CTeamInfoValueMessage : public CHostReportMessage
{
public:
  const char* GetName() const override { return "CTeamInfoValueMessage"; }
  static CTeamInfoValueMessage& GetInstance();
  bool Write(CNetPacket& packet, int member, float fraction, bool show) const;

protected:
  bool ReadAndApply(CNetPacket& packet, IHostReportHandler* handler) override;
};

// 27 and 28: short n, n bytes of a map file name. Names longer than
// kMaxMapNameLength are never written nor taken.
class CMapNameMessage : public CHostReportMessage
{
public:
  static constexpr std::size_t kMaxMapNameLength = 255;
  bool Write(CNetPacket& packet, const char* name) const;

protected:
  bool ReadAndApply(CNetPacket& packet, IHostReportHandler* handler) override;
  virtual bool SwitchesMap() const = 0;
};

// 27: loads the map (or asks for a view of one already loaded).
class CLoadMapMessage : public CMapNameMessage
{
public:
  const char* GetName() const override { return "CLoadMapMessage"; }
  static CLoadMapMessage& GetInstance();

protected:
  bool SwitchesMap() const override { return false; }
};

// 28: as 27, and the map becomes the local player's.
class CSwitchMapMessage : public CMapNameMessage
{
public:
  const char* GetName() const override { return "CSwitchMapMessage"; }
  static CSwitchMapMessage& GetInstance();

protected:
  bool SwitchesMap() const override { return true; }
};

// 32 (and 62): a line for the received text-line queue.
class CChatToClientMessage : public CHostReportMessage
{
public:
  const char* GetName() const override { return "CChatToClientMessage"; }
  static CChatToClientMessage& GetInstance();
  // Relayed lines are the sender's name (16), ": " and a chat line.
  static constexpr std::size_t kMaxLineLength = 16 + 2 + 255;
  bool Write(CNetPacket& packet, const char* text) const;

protected:
  bool ReadAndApply(CNetPacket& packet, IHostReportHandler* handler) override;
};

// 34: int roster member.
class CPreloadMemberDataMessage : public CHostReportMessage
{
public:
  const char* GetName() const override { return "CPreloadMemberDataMessage"; }
  static CPreloadMemberDataMessage& GetInstance();
  bool Write(CNetPacket& packet, int member) const;

protected:
  bool ReadAndApply(CNetPacket& packet, IHostReportHandler* handler) override;
};

// 35: string map, string spawn point, int n, n ints roster members.
class CStartMissionMessage : public CHostReportMessage
{
public:
  const char* GetName() const override { return "CStartMissionMessage"; }
  static CStartMissionMessage& GetInstance();
  bool Write(CNetPacket& packet, const char* map, const char* spawn, const std::vector<int>& members) const;

protected:
  bool ReadAndApply(CNetPacket& packet, IHostReportHandler* handler) override;
};

// 36: int n, n bytes roster members (the low byte of each); nothing is
// written for no members.
class CPreloadTeamMessage : public CHostReportMessage
{
public:
  const char* GetName() const override { return "CPreloadTeamMessage"; }
  static CPreloadTeamMessage& GetInstance();
  bool Write(CNetPacket& packet, const std::vector<int>& members) const;

protected:
  bool ReadAndApply(CNetPacket& packet, IHostReportHandler* handler) override;
};

// Two ints of a member id and a value.
class CMemberValueReportMessage : public CHostReportMessage
{
public:
  bool Write(CNetPacket& packet, int member, int value) const;

protected:
  bool ReadAndApply(CNetPacket& packet, IHostReportHandler* handler) override;
  virtual void Apply(IHostReportHandler& handler, int member, int value) = 0;
};

// 37: int member id, int fail-response field (-1 the generic response).
class CMemberResponseMessage : public CMemberValueReportMessage
{
public:
  const char* GetName() const override { return "CMemberResponseMessage"; }
  static CMemberResponseMessage& GetInstance();

protected:
  void Apply(IHostReportHandler& handler, int member, int value) override;
};

// 38: int member id, int item definition whose voice is played.
class CTeamInfoVoiceMessage : public CMemberValueReportMessage
{
public:
  const char* GetName() const override { return "CTeamInfoVoiceMessage"; }
  static CTeamInfoVoiceMessage& GetInstance();

protected:
  void Apply(IHostReportHandler& handler, int member, int value) override;
};

// 39: float mission time in seconds.
class CSetGameValueMessage : public CHostReportMessage
{
public:
  const char* GetName() const override { return "CSetGameValueMessage"; }
  static CSetGameValueMessage& GetInstance();
  bool Write(CNetPacket& packet, float seconds) const;

protected:
  bool ReadAndApply(CNetPacket& packet, IHostReportHandler* handler) override;
};

// 40: bool paused by the host.
class CSetGameFlagMessage : public CBoolReportMessage
{
public:
  const char* GetName() const override { return "CSetGameFlagMessage"; }
  static CSetGameFlagMessage& GetInstance();

protected:
  void Apply(IHostReportHandler& handler, bool value) override;
};

// 41: the echo of the player's vision state.
class CVisionStateMessage : public CByteReportMessage
{
public:
  const char* GetName() const override { return "CVisionStateMessage"; }
  static CVisionStateMessage& GetInstance();

protected:
  void Apply(IHostReportHandler& handler, std::uint8_t value) override;
};

// 42: bool enabled.
class CRefreshInventoryBarMessage : public CBoolReportMessage
{
public:
  const char* GetName() const override { return "CRefreshInventoryBarMessage"; }
  static CRefreshInventoryBarMessage& GetInstance();

protected:
  void Apply(IHostReportHandler& handler, bool value) override;
};

// 44: int n, n bytes of minimap markers, two a marker; nothing is written
// for n = 0.
class CMinimapMarkersMessage : public CHostReportMessage
{
public:
  const char* GetName() const override { return "CMinimapMarkersMessage"; }
  static CMinimapMarkersMessage& GetInstance();
  bool Write(CNetPacket& packet, const std::uint8_t* bytes, std::size_t count) const;
  // The host's own player: the bytes go straight to its minimap.
  void CopyLocal(const std::uint8_t* bytes, std::size_t count) const;

protected:
  bool ReadAndApply(CNetPacket& packet, IHostReportHandler* handler) override;
};

// 46: int button kind, bool multi-move flag.
class CButtonStateMessage : public CHostReportMessage
{
public:
  const char* GetName() const override { return "CButtonStateMessage"; }
  static CButtonStateMessage& GetInstance();
  bool Write(CNetPacket& packet, int kind, bool flag) const;

protected:
  bool ReadAndApply(CNetPacket& packet, IHostReportHandler* handler) override;
};

// Whether a map name from a peer may be loaded: not empty, at most
// CMapNameMessage::kMaxMapNameLength characters, no control character, not
// absolute and no ".." part.
bool IsSafeMapName(const char* name);
