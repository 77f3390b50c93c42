#pragma once
// The player commands: player-to-host messages 3 to 29 (CPlayerReadyMessage
// and CRequestObjectivesMessage live in net/). Every command is written into
// the local player's player-to-host packet (record 0) on a host and a client
// alike; the host reads it for the sender, checks every value a peer chose
// (indices against the game's limits, floats finite, texts cleaned) and calls
// the sender's operation of IPlayerCommandHandler. A message whose values are
// out of range is read whole and ignored, so the rest of the packet still
// applies; one cut short fails and drops the rest.
//
// Each writer answers whether it wrote; a packet that does not know the type
// gets nothing.

#include "net/NetPacket.h"

#include <cstddef>
#include <cstdint>
#include <string>

struct CGamePlayerRecord;
class IPlayerCommandHandler;

// Chat lines are cut to this many characters on receipt.
inline constexpr std::size_t kMaxChatLength = 255;
// The one part name a player may set off (the remote-mine panel's).
inline constexpr const char* kRemoteMineName = "Remote Mine";

// Base of the commands: the sender must be a player of the table and a
// handler must be set, else the message is read and dropped.
class CPlayerCommandMessage : public CNetMessage
{
public:
  bool Receive(CNetPacket& packet, int player) override;

protected:
  // Reads the payload and applies it; false when it was cut short. The
  // handler is null when nothing is to be applied.
  virtual bool ReadAndApply(CNetPacket& packet, IPlayerCommandHandler* handler, int player) = 0;
  // Writes the type; false when the packet does not know it.
  bool WriteType(CNetPacket& packet) const;
};

// No payload.
class CSimpleCommandMessage : public CPlayerCommandMessage
{
public:
  bool Write(CNetPacket& packet) const { return WriteType(packet); }

protected:
  bool ReadAndApply(CNetPacket& packet, IPlayerCommandHandler* handler, int player) override;
  virtual void Apply(IPlayerCommandHandler& handler, int player) = 0;
};

// One byte.
class CByteCommandMessage : public CPlayerCommandMessage
{
public:
  bool Write(CNetPacket& packet, std::uint8_t value) const;

protected:
  bool ReadAndApply(CNetPacket& packet, IPlayerCommandHandler* handler, int player) override;
  virtual void Apply(IPlayerCommandHandler& handler, std::uint8_t value, int player) = 0;
};

// One bool.
class CBoolCommandMessage : public CPlayerCommandMessage
{
public:
  bool Write(CNetPacket& packet, bool value) const;

protected:
  bool ReadAndApply(CNetPacket& packet, IPlayerCommandHandler* handler, int player) override;
  virtual void Apply(IPlayerCommandHandler& handler, bool value, int player) = 0;
};

// 4: short x, short y; written only when the point differs from the record's
// cursor, which then keeps it.
class CMouseMoveMessage : public CPlayerCommandMessage
{
public:
  const char* GetName() const override { return "CMouseMoveMessage"; }
  static CMouseMoveMessage& GetInstance();
  bool Write(CNetPacket& packet, CGamePlayerRecord& record, int x, int y) const;

protected:
  bool ReadAndApply(CNetPacket& packet, IPlayerCommandHandler* handler, int player) override;
};

// 5: byte button + 32 pressed + 64 double click, short x, short y.
class CMouseButtonMessage : public CPlayerCommandMessage
{
public:
  const char* GetName() const override { return "CMouseButtonMessage"; }
  static CMouseButtonMessage& GetInstance();
  static constexpr std::uint8_t kPressedBit = 32;
  static constexpr std::uint8_t kDoubleBit = 64;
  bool Write(CNetPacket& packet, int button, int x, int y, bool pressed, bool doubleClick) const;

protected:
  bool ReadAndApply(CNetPacket& packet, IPlayerCommandHandler* handler, int player) override;
};

// 6: item definition index, 255 none.
class CSelectItemMessage : public CByteCommandMessage
{
public:
  const char* GetName() const override { return "CSelectItemMessage"; }
  static CSelectItemMessage& GetInstance();
  // -1 (or any index beyond a byte) is written as 255.
  bool Write(CNetPacket& packet, int item) const;

protected:
  void Apply(IPlayerCommandHandler& handler, std::uint8_t value, int player) override;
};

// 7: member index (bits 0 to 3) and the add, Shift, Ctrl and double flags
// (bits 4 to 7).
class CMemberOrderMessage : public CByteCommandMessage
{
public:
  const char* GetName() const override { return "CMemberOrderMessage"; }
  static CMemberOrderMessage& GetInstance();
  bool Write(CNetPacket& packet, int member, bool add, bool shift, bool ctrl, bool doubleClick) const;

protected:
  void Apply(IPlayerCommandHandler& handler, std::uint8_t value, int player) override;
};

// 8
class CSelectEntireTeamMessage : public CSimpleCommandMessage
{
public:
  const char* GetName() const override { return "CSelectEntireTeamMessage"; }
  static CSelectEntireTeamMessage& GetInstance();

protected:
  void Apply(IPlayerCommandHandler& handler, int player) override;
};

// Selection groups 0 to 5.
inline constexpr int kSelectionGroupCount = 6;

// 9
class CStoreSelectionGroupMessage : public CByteCommandMessage
{
public:
  const char* GetName() const override { return "CStoreSelectionGroupMessage"; }
  static CStoreSelectionGroupMessage& GetInstance();

protected:
  void Apply(IPlayerCommandHandler& handler, std::uint8_t value, int player) override;
};

// 10
class CRecallSelectionGroupMessage : public CByteCommandMessage
{
public:
  const char* GetName() const override { return "CRecallSelectionGroupMessage"; }
  static CRecallSelectionGroupMessage& GetInstance();

protected:
  void Apply(IPlayerCommandHandler& handler, std::uint8_t value, int player) override;
};

// 11: 0 crouch, 1 walk, 2 run, 3 run and then back to the previous mode.
class CSetMovementModeMessage : public CByteCommandMessage
{
public:
  const char* GetName() const override { return "CSetMovementModeMessage"; }
  static CSetMovementModeMessage& GetInstance();
  static constexpr int kModeCount = 4;

protected:
  void Apply(IPlayerCommandHandler& handler, std::uint8_t value, int player) override;
};

// 12: 0 switches the selection's charge items off, anything else on.
class CSelectedItemActionMessage : public CByteCommandMessage
{
public:
  const char* GetName() const override { return "CSelectedItemActionMessage"; }
  static CSelectedItemActionMessage& GetInstance();

protected:
  void Apply(IPlayerCommandHandler& handler, std::uint8_t value, int player) override;
};

// 13: an entry of the weapon-setting list.
class CSetWeaponSettingMessage : public CByteCommandMessage
{
public:
  const char* GetName() const override { return "CSetWeaponSettingMessage"; }
  static CSetWeaponSettingMessage& GetInstance();

protected:
  void Apply(IPlayerCommandHandler& handler, std::uint8_t value, int player) override;
};

// 14: byte on, float seconds (the weapon window sends 10).
class CSetWeaponOverloadMessage : public CPlayerCommandMessage
{
public:
  const char* GetName() const override { return "CSetWeaponOverloadMessage"; }
  static CSetWeaponOverloadMessage& GetInstance();
  bool Write(CNetPacket& packet, bool on, float seconds) const;

protected:
  bool ReadAndApply(CNetPacket& packet, IPlayerCommandHandler* handler, int player) override;
};

// 15: member index.
class CCenterOnMemberMessage : public CByteCommandMessage
{
public:
  const char* GetName() const override { return "CCenterOnMemberMessage"; }
  static CCenterOnMemberMessage& GetInstance();

protected:
  void Apply(IPlayerCommandHandler& handler, std::uint8_t value, int player) override;
};

// 16
class CRequestPendingMessage : public CSimpleCommandMessage
{
public:
  const char* GetName() const override { return "CRequestPendingMessage"; }
  static CRequestPendingMessage& GetInstance();

protected:
  void Apply(IPlayerCommandHandler& handler, int player) override;
};

// 17: float x, float y, a map point.
class CSetViewCenterMessage : public CPlayerCommandMessage
{
public:
  const char* GetName() const override { return "CSetViewCenterMessage"; }
  static CSetViewCenterMessage& GetInstance();
  bool Write(CNetPacket& packet, float x, float y) const;

protected:
  bool ReadAndApply(CNetPacket& packet, IPlayerCommandHandler* handler, int player) override;
};

// 19: int x, int y.
class CJumpViewMessage : public CPlayerCommandMessage
{
public:
  const char* GetName() const override { return "CJumpViewMessage"; }
  static CJumpViewMessage& GetInstance();
  bool Write(CNetPacket& packet, int x, int y) const;

protected:
  bool ReadAndApply(CNetPacket& packet, IPlayerCommandHandler* handler, int player) override;
};

// 20
class CJumpToControlledMessage : public CSimpleCommandMessage
{
public:
  const char* GetName() const override { return "CJumpToControlledMessage"; }
  static CJumpToControlledMessage& GetInstance();

protected:
  void Apply(IPlayerCommandHandler& handler, int player) override;
};

// 21 (and 30): one string; nothing is written for a null text. The host
// keeps the line cut to kMaxChatLength characters without control
// characters.
class CChatMessage : public CPlayerCommandMessage
{
public:
  const char* GetName() const override { return "CChatMessage"; }
  static CChatMessage& GetInstance();
  bool Write(CNetPacket& packet, const char* text) const;

protected:
  bool ReadAndApply(CNetPacket& packet, IPlayerCommandHandler* handler, int player) override;
};

// 22: member index (bits 0 to 6), flag bit 7.
class CMemberClickMessage : public CByteCommandMessage
{
public:
  const char* GetName() const override { return "CMemberClickMessage"; }
  static CMemberClickMessage& GetInstance();
  bool Write(CNetPacket& packet, int member, bool flag) const;

protected:
  void Apply(IPlayerCommandHandler& handler, std::uint8_t value, int player) override;
};

// 23: team-bar slot, 255 none; written only when it differs from the last
// slot the record sent.
class CTeamBarHoverMessage : public CByteCommandMessage
{
public:
  const char* GetName() const override { return "CTeamBarHoverMessage"; }
  static CTeamBarHoverMessage& GetInstance();
  bool Write(CNetPacket& packet, CGamePlayerRecord& record, int slot) const;

protected:
  void Apply(IPlayerCommandHandler& handler, std::uint8_t value, int player) override;
};

// Vision states: 0 off, 1 choosing the part to watch, 2 watching it.
inline constexpr int kVisionStateCount = 3;

// 24: always written; the record keeps the state.
class CSetVisionStateMessage : public CByteCommandMessage
{
public:
  const char* GetName() const override { return "CSetVisionStateMessage"; }
  static CSetVisionStateMessage& GetInstance();
  bool Write(CNetPacket& packet, CGamePlayerRecord& record, int state) const;

protected:
  void Apply(IPlayerCommandHandler& handler, std::uint8_t value, int player) override;
};

// 25: scroll-key bits (1 left, 2 right, 4 up, 8 down); written only when
// they differ from the last the record sent.
class CSetScrollKeysMessage : public CByteCommandMessage
{
public:
  const char* GetName() const override { return "CSetScrollKeysMessage"; }
  static CSetScrollKeysMessage& GetInstance();
  static constexpr int kAllScrollBits = 15;
  bool Write(CNetPacket& packet, CGamePlayerRecord& record, int direction) const;

protected:
  void Apply(IPlayerCommandHandler& handler, std::uint8_t value, int player) override;
};

// 26
class CToggleVisionConeMessage : public CBoolCommandMessage
{
public:
  const char* GetName() const override { return "CToggleVisionConeMessage"; }
  static CToggleVisionConeMessage& GetInstance();

protected:
  void Apply(IPlayerCommandHandler& handler, bool value, int player) override;
};

// 27: a part name. The wire takes any string, but the host acts only on
// kRemoteMineName (see IPlayerCommandHandler::DestroyByName).
class CDestroyByNameMessage : public CPlayerCommandMessage
{
public:
  const char* GetName() const override { return "CDestroyByNameMessage"; }
  static CDestroyByNameMessage& GetInstance();
  bool Write(CNetPacket& packet, const char* name) const;

protected:
  bool ReadAndApply(CNetPacket& packet, IPlayerCommandHandler* handler, int player) override;
};

// 28
class CCancelOrdersMessage : public CSimpleCommandMessage
{
public:
  const char* GetName() const override { return "CCancelOrdersMessage"; }
  static CCancelOrdersMessage& GetInstance();

protected:
  void Apply(IPlayerCommandHandler& handler, int player) override;
};

// 29: leaving play sends false.
class CSetViewRefreshMessage : public CBoolCommandMessage
{
public:
  const char* GetName() const override { return "CSetViewRefreshMessage"; }
  static CSetViewRefreshMessage& GetInstance();

protected:
  void Apply(IPlayerCommandHandler& handler, bool value, int player) override;
};

// A received text made safe to keep and show: control characters removed,
// cut to at most maxLength characters.
std::string CleanChatText(const char* text, std::size_t maxLength);
