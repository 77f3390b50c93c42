/*
 * Turns player commands into network messages and, on arrival, into calls on the command handler.
 * A Write puts the message type first and the payload after it; Receive finds the handler,
 * replaces it with null if the sender is no longer a player, and hands it to ReadAndApply. The
 * payload is read even without a handler, so that the packet stands at the next message. A failed
 * read returns false, while a value that fails its range check is ignored and still returns true.
 * Messages with no payload, one byte or one bool share their reading and add only what Apply does.
 */
#include "game/PlayerCommandMessages.h"

#include "core/StringUtil.h"
#include "game/GamePlayerRecord.h"
#include "game/PlayerCommandHandler.h"

#include <bit>
#include <cmath>
#include <memory>

namespace
{
// Not owned: it is only stored and handed out here, so whoever sets it must clear or replace it
// before the handler is destroyed. Null is a normal state, in which messages are read without
// effect.
IPlayerCommandHandler* g_handler = nullptr;

// A member index or team-bar slot the sender's game knows.
bool IsMemberIndex(IPlayerCommandHandler& handler, int index)
{
  // With a team of six, 0 to 5 pass and 6 does not.
  return index >= 0 && index < handler.GetTeamSize();
}

// Each message type gets its own static object, built on the first call and kept until the program
// ends. Callers share it, so what differs between players belongs in the player record and not in
// the message.
template <typename TMessage> TMessage& Singleton()
{
  static TMessage message;
  return message;
}
} // namespace

void SetPlayerCommandHandler(IPlayerCommandHandler* handler)
{
  g_handler = handler;
}

IPlayerCommandHandler* GetPlayerCommandHandler()
{
  return g_handler;
}

// Drops control characters and 127, and stops once maxLength characters are kept; dropped ones do
// not count, so "a", tab, "b" with a limit of 2 gives "ab". Null text gives an empty string.
std::string CleanChatText(const char* text, std::size_t maxLength)
{
  std::string clean;
  for (const char* c = text; c != nullptr && *c != '\0' && clean.size() < maxLength; ++c) {
    // Without the cast, bytes from 128 up would be negative where char is signed, and accented
    // letters would be dropped as control characters.
    if (static_cast<unsigned char>(*c) >= 32 && *c != 127) {
      clean.push_back(*c);
    }
  }
  return clean;
}

// --- Shapes ---

bool CPlayerCommandMessage::Receive(CNetPacket& packet, int player)
{
  IPlayerCommandHandler* handler = GetPlayerCommandHandler();
  if (handler != nullptr && !handler->IsPlayer(player)) {
    // A player who left between writing and this step: read and skipped.
    handler = nullptr;
  }
  return ReadAndApply(packet, handler, player);
}

// The packet's growth is the sign of success: if its length is unchanged, the type was not
// written. Callers must then write no payload, since the reader would take those bytes for
// something else.
bool CPlayerCommandMessage::WriteType(CNetPacket& packet) const
{
  const std::uint32_t before = packet.GetLength();
  packet.WriteMessageType(this);
  return packet.GetLength() != before;
}

// There is no payload to read, so this cannot fail, with or without a handler.
bool CSimpleCommandMessage::ReadAndApply(CNetPacket&, IPlayerCommandHandler* handler, int player)
{
  if (handler != nullptr) {
    Apply(*handler, player);
  }
  return true;
}

bool CByteCommandMessage::Write(CNetPacket& packet, std::uint8_t value) const
{
  if (!WriteType(packet)) {
    return false;
  }
  packet.WriteByte(value);
  return true;
}

// The byte is read before the handler is looked at; the other order would leave it in the packet
// when the sender is gone.
bool CByteCommandMessage::ReadAndApply(CNetPacket& packet, IPlayerCommandHandler* handler, int player)
{
  std::uint8_t value = 0;
  if (!packet.ReadByte(value)) {
    return false;
  }
  if (handler != nullptr) {
    Apply(*handler, value, player);
  }
  return true;
}

bool CBoolCommandMessage::Write(CNetPacket& packet, bool value) const
{
  if (!WriteType(packet)) {
    return false;
  }
  packet.WriteBool(value);
  return true;
}

// Mirrors Write: a value put in with WriteBool has to be taken out with ReadBool, not ReadByte.
bool CBoolCommandMessage::ReadAndApply(CNetPacket& packet, IPlayerCommandHandler* handler, int player)
{
  bool value = false;
  if (!packet.ReadBool(value)) {
    return false;
  }
  if (handler != nullptr) {
    Apply(*handler, value, player);
  }
  return true;
}

// --- Pointer ---

CMouseMoveMessage& CMouseMoveMessage::GetInstance()
{
  return Singleton<CMouseMoveMessage>();
}

// Sends only when the cursor has moved from the position last recorded for this player, so false
// means either no movement or a type that was not written. The record changes only after the type
// is in; after a failure the same position is therefore tried again.
bool CMouseMoveMessage::Write(CNetPacket& packet, CGamePlayerRecord& record, int x, int y) const
{
  if ((x == record.cursorX && y == record.cursorY) || !WriteType(packet)) {
    return false;
  }
  record.cursorX = x;
  record.cursorY = y;
  // Only the low 16 bits travel: 0 to 65535 arrive unchanged, while -1 would be read back as
  // 65535.
  packet.WriteShort(static_cast<std::uint16_t>(x));
  packet.WriteShort(static_cast<std::uint16_t>(y));
  return true;
}

bool CMouseMoveMessage::ReadAndApply(CNetPacket& packet, IPlayerCommandHandler* handler, int player)
{
  std::uint16_t x = 0;
  std::uint16_t y = 0;
  if (!packet.ReadShort(x) || !packet.ReadShort(y)) {
    return false;
  }
  if (handler != nullptr) {
    handler->MoveCursor(x, y, player);
  }
  return true;
}

CMouseButtonMessage& CMouseButtonMessage::GetInstance()
{
  return Singleton<CMouseButtonMessage>();
}

bool CMouseButtonMessage::Write(CNetPacket& packet, int button, int x, int y, bool pressed, bool doubleClick) const
{
  if (!WriteType(packet)) {
    return false;
  }
  // The button takes the low four bits and the flags are added on top, which works only while
  // kPressedBit and kDoubleBit are separate bits above those four.
  packet.WriteByte(
      static_cast<std::uint8_t>((button & 15) + (pressed ? kPressedBit : 0) + (doubleClick ? kDoubleBit : 0)));
  packet.WriteShort(static_cast<std::uint16_t>(x));
  packet.WriteShort(static_cast<std::uint16_t>(y));
  return true;
}

bool CMouseButtonMessage::ReadAndApply(CNetPacket& packet, IPlayerCommandHandler* handler, int player)
{
  std::uint8_t value = 0;
  std::uint16_t x = 0;
  std::uint16_t y = 0;
  if (!packet.ReadByte(value) || !packet.ReadShort(x) || !packet.ReadShort(y)) {
    return false;
  }
  const int button = value & 15;
  // Four bits can hold 0 to 15, but only buttons 0 to 2 are acted on. The message has been read in
  // full by now, so the result is true.
  if (handler == nullptr || button > 2) {
    return true;
  }
  // A double click also carries the pressed bit; the double click wins.
  using EButtonEvent = IPlayerCommandHandler::EButtonEvent;
  const EButtonEvent event = (value & kDoubleBit) != 0    ? EButtonEvent::DoubleClick
                             : (value & kPressedBit) != 0 ? EButtonEvent::Down
                                                          : EButtonEvent::Up;
  handler->PressButton(button, event, x, y, player);
  return true;
}

// --- Selection and items ---

CSelectItemMessage& CSelectItemMessage::GetInstance()
{
  return Singleton<CSelectItemMessage>();
}

// 255 stands for no item. Items 0 to 254 travel as they are; -1 or 300 is sent as 255, which Apply
// turns back into -1.
bool CSelectItemMessage::Write(CNetPacket& packet, int item) const
{
  return CByteCommandMessage::Write(packet, static_cast<std::uint8_t>(item >= 0 && item < 255 ? item : 255));
}

void CSelectItemMessage::Apply(IPlayerCommandHandler& handler, std::uint8_t value, int player)
{
  handler.SelectItemForPlayer(value == 255 ? -1 : value, player);
}

CMemberOrderMessage& CMemberOrderMessage::GetInstance()
{
  return Singleton<CMemberOrderMessage>();
}

// Packs the click into one byte: the member in the low four bits, hence the limit of 15, and one
// bit for each flag. Member 3 with shift and ctrl is 3 + 32 + 64 = 99, from which Apply takes 99 &
// 15 = 3 and finds only the bits 32 and 64 set.
bool CMemberOrderMessage::Write(CNetPacket& packet, int member, bool add, bool shift, bool ctrl, bool doubleClick) const
{
  if (member < 0 || member > 15) {
    return false;
  }
  return CByteCommandMessage::Write(packet, static_cast<std::uint8_t>(member + (add ? 16 : 0) + (shift ? 32 : 0) +
                                                                      (ctrl ? 64 : 0) + (doubleClick ? 128 : 0)));
}

// Four bits can name a member beyond the end of a smaller team, so the index is checked against
// the receiver's own team size.
void CMemberOrderMessage::Apply(IPlayerCommandHandler& handler, std::uint8_t value, int player)
{
  const int member = value & 15;
  if (IsMemberIndex(handler, member)) {
    handler.ClickTeamMember(member, (value & 16) != 0, (value & 32) != 0, (value & 64) != 0, (value & 128) != 0,
                            player);
  }
}

CSelectEntireTeamMessage& CSelectEntireTeamMessage::GetInstance()
{
  return Singleton<CSelectEntireTeamMessage>();
}

void CSelectEntireTeamMessage::Apply(IPlayerCommandHandler& handler, int player)
{
  handler.SelectWholeTeam(player);
}

CStoreSelectionGroupMessage& CStoreSelectionGroupMessage::GetInstance()
{
  return Singleton<CStoreSelectionGroupMessage>();
}

// The byte can hold up to 255, so numbers from kSelectionGroupCount up are dropped before they
// reach the handler.
void CStoreSelectionGroupMessage::Apply(IPlayerCommandHandler& handler, std::uint8_t value, int player)
{
  if (value < kSelectionGroupCount) {
    handler.StoreSelectionGroup(value, player);
  }
}

CRecallSelectionGroupMessage& CRecallSelectionGroupMessage::GetInstance()
{
  return Singleton<CRecallSelectionGroupMessage>();
}

// Uses the same limit as storing, so each group that can be stored can also be recalled.
void CRecallSelectionGroupMessage::Apply(IPlayerCommandHandler& handler, std::uint8_t value, int player)
{
  if (value < kSelectionGroupCount) {
    handler.RecallSelectionGroup(value, player);
  }
}

CSetMovementModeMessage& CSetMovementModeMessage::GetInstance()
{
  return Singleton<CSetMovementModeMessage>();
}

// Modes run from 0 to kModeCount - 1; a higher value leaves the current mode as it is.
void CSetMovementModeMessage::Apply(IPlayerCommandHandler& handler, std::uint8_t value, int player)
{
  if (value < kModeCount) {
    handler.SetSelectedMovementMode(value, player);
  }
}

CSelectedItemActionMessage& CSelectedItemActionMessage::GetInstance()
{
  return Singleton<CSelectedItemActionMessage>();
}

// Any value other than zero counts as on, so no range check is needed.
void CSelectedItemActionMessage::Apply(IPlayerCommandHandler& handler, std::uint8_t value, int player)
{
  handler.SwitchSelectedChargeItems(value != 0, player);
}

CSetWeaponSettingMessage& CSetWeaponSettingMessage::GetInstance()
{
  return Singleton<CSetWeaponSettingMessage>();
}

// The limit is asked of the handler when the message is applied, as the number of settings is not
// a constant of the message.
void CSetWeaponSettingMessage::Apply(IPlayerCommandHandler& handler, std::uint8_t value, int player)
{
  if (value < handler.GetWeaponSettingCount()) {
    handler.SetWeaponSetting(value, player);
  }
}

CSetWeaponOverloadMessage& CSetWeaponOverloadMessage::GetInstance()
{
  return Singleton<CSetWeaponOverloadMessage>();
}

// The seconds travel as the 32 bits of the float, not as a rounded number, so the reader gets
// exactly the same value: 2.5 is sent as 0x40200000. The reader must take the byte first and then
// the integer.
bool CSetWeaponOverloadMessage::Write(CNetPacket& packet, bool on, float seconds) const
{
  if (!WriteType(packet)) {
    return false;
  }
  packet.WriteByte(on ? 1 : 0);
  packet.WriteInt(std::bit_cast<std::uint32_t>(seconds));
  return true;
}

bool CSetWeaponOverloadMessage::ReadAndApply(CNetPacket& packet, IPlayerCommandHandler* handler, int player)
{
  std::uint8_t on = 0;
  std::uint32_t bits = 0;
  if (!packet.ReadByte(on) || !packet.ReadInt(bits)) {
    return false;
  }
  const float seconds = std::bit_cast<float>(bits);
  // Some bit patterns are infinities or not a number. They are dropped here, before they can enter
  // the handler's time calculations, and the message still counts as read.
  if (handler != nullptr && std::isfinite(seconds)) {
    handler->SetWeaponSettingPair(on != 0, seconds, player);
  }
  return true;
}

// --- View ---

CCenterOnMemberMessage& CCenterOnMemberMessage::GetInstance()
{
  return Singleton<CCenterOnMemberMessage>();
}

// The whole byte is the member index here, with no flag bits to mask off.
void CCenterOnMemberMessage::Apply(IPlayerCommandHandler& handler, std::uint8_t value, int player)
{
  if (IsMemberIndex(handler, value)) {
    handler.RequestViewJumpToMember(value, player);
  }
}

CRequestPendingMessage& CRequestPendingMessage::GetInstance()
{
  return Singleton<CRequestPendingMessage>();
}

void CRequestPendingMessage::Apply(IPlayerCommandHandler& handler, int player)
{
  handler.RequestJumpToEvent(player);
}

CSetViewCenterMessage& CSetViewCenterMessage::GetInstance()
{
  return Singleton<CSetViewCenterMessage>();
}

// Both coordinates go as the bits of a float, which keeps fractions; CJumpViewMessage sends whole
// numbers instead, so the two payloads have the same size but cannot be read for each other.
bool CSetViewCenterMessage::Write(CNetPacket& packet, float x, float y) const
{
  if (!WriteType(packet)) {
    return false;
  }
  packet.WriteInt(std::bit_cast<std::uint32_t>(x));
  packet.WriteInt(std::bit_cast<std::uint32_t>(y));
  return true;
}

bool CSetViewCenterMessage::ReadAndApply(CNetPacket& packet, IPlayerCommandHandler* handler, int player)
{
  std::uint32_t x = 0;
  std::uint32_t y = 0;
  if (!packet.ReadInt(x) || !packet.ReadInt(y)) {
    return false;
  }
  // One coordinate that is not finite is enough to drop the whole request, so the view is never
  // centred on half a position.
  if (handler != nullptr && std::isfinite(std::bit_cast<float>(x)) && std::isfinite(std::bit_cast<float>(y))) {
    handler->CenterViewAt(std::bit_cast<float>(x), std::bit_cast<float>(y), player);
  }
  return true;
}

CJumpViewMessage& CJumpViewMessage::GetInstance()
{
  return Singleton<CJumpViewMessage>();
}

// Negative coordinates survive the unsigned form: -5 travels as 4294967291, and the reader's cast
// to a signed 32-bit integer makes it -5 again.
bool CJumpViewMessage::Write(CNetPacket& packet, int x, int y) const
{
  if (!WriteType(packet)) {
    return false;
  }
  packet.WriteInt(static_cast<std::uint32_t>(x));
  packet.WriteInt(static_cast<std::uint32_t>(y));
  return true;
}

bool CJumpViewMessage::ReadAndApply(CNetPacket& packet, IPlayerCommandHandler* handler, int player)
{
  std::uint32_t x = 0;
  std::uint32_t y = 0;
  if (!packet.ReadInt(x) || !packet.ReadInt(y)) {
    return false;
  }
  if (handler != nullptr) {
    handler->RequestViewJump(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), player);
  }
  return true;
}

CJumpToControlledMessage& CJumpToControlledMessage::GetInstance()
{
  return Singleton<CJumpToControlledMessage>();
}

void CJumpToControlledMessage::Apply(IPlayerCommandHandler& handler, int player)
{
  handler.JumpToControlledEntity(player);
}

// --- Chat and team bar ---

CChatMessage& CChatMessage::GetInstance()
{
  return Singleton<CChatMessage>();
}

bool CChatMessage::Write(CNetPacket& packet, const char* text) const
{
  // The text is tested before the type is written, so a null text leaves the packet untouched.
  if (text == nullptr || !WriteType(packet)) {
    return false;
  }
  packet.WriteString(text);
  return true;
}

bool CChatMessage::ReadAndApply(CNetPacket& packet, IPlayerCommandHandler* handler, int player)
{
  // The string belongs to this method from here on and is freed on each way out; null means that
  // it could not be read.
  std::unique_ptr<char[]> text(packet.ReadString());
  if (text == nullptr) {
    return false;
  }
  if (handler != nullptr) {
    // Cleaning is done on the receiving side, so the length limit and the character filter hold
    // whatever the sender wrote. A line that ends up empty is still queued.
    handler->QueueChatLine(CleanChatText(text.get(), kMaxChatLength).c_str(), player);
  }
  return true;
}

CMemberClickMessage& CMemberClickMessage::GetInstance()
{
  return Singleton<CMemberClickMessage>();
}

// Seven bits hold the member and the top bit the flag: member 5 with the flag is sent as 133, and
// Apply gets 133 & 127 = 5 back.
bool CMemberClickMessage::Write(CNetPacket& packet, int member, bool flag) const
{
  if (member < 0 || member > 127) {
    return false;
  }
  return CByteCommandMessage::Write(packet, static_cast<std::uint8_t>(member + (flag ? 128 : 0)));
}

void CMemberClickMessage::Apply(IPlayerCommandHandler& handler, std::uint8_t value, int player)
{
  const int member = value & 127;
  if (IsMemberIndex(handler, member)) {
    handler.UseItemOnMember(member, (value & 128) != 0, player);
  }
}

CTeamBarHoverMessage& CTeamBarHoverMessage::GetInstance()
{
  return Singleton<CTeamBarHoverMessage>();
}

// Slots outside 0 to 254 all become -1, which the cast to a byte turns into 255. The slot is sent
// only when it differs from the last one sent, and it is recorded only after a successful write,
// so a failed one is tried again.
bool CTeamBarHoverMessage::Write(CNetPacket& packet, CGamePlayerRecord& record, int slot) const
{
  const int sent = slot >= 0 && slot < 255 ? slot : -1;
  if (sent == record.lastHoveredTeamBarSlotSent ||
      !CByteCommandMessage::Write(packet, static_cast<std::uint8_t>(sent))) {
    return false;
  }
  record.lastHoveredTeamBarSlotSent = sent;
  return true;
}

void CTeamBarHoverMessage::Apply(IPlayerCommandHandler& handler, std::uint8_t value, int player)
{
  // 255 is the mark for no slot and has to be tested before the index check, which would otherwise
  // treat it as a member. A slot beyond the team changes nothing.
  if (value == 255) {
    handler.SetHoveredMember(-1, player);
  } else if (IsMemberIndex(handler, value)) {
    handler.SetHoveredMember(value, player);
  }
}

// --- Vision, scrolling, mines, orders ---

CSetVisionStateMessage& CSetVisionStateMessage::GetInstance()
{
  return Singleton<CSetVisionStateMessage>();
}

// Sent even when the state is the same as before; the record takes the new state only once the
// message is in the packet.
bool CSetVisionStateMessage::Write(CNetPacket& packet, CGamePlayerRecord& record, int state) const
{
  if (!CByteCommandMessage::Write(packet, static_cast<std::uint8_t>(state))) {
    return false;
  }
  record.visionState = state;
  return true;
}

void CSetVisionStateMessage::Apply(IPlayerCommandHandler& handler, std::uint8_t value, int player)
{
  if (value < kVisionStateCount) {
    handler.SetVisionCones(value, player);
  }
}

CSetScrollKeysMessage& CSetScrollKeysMessage::GetInstance()
{
  return Singleton<CSetScrollKeysMessage>();
}

// Compares and records the direction as given, but sends only the bits in kAllScrollBits.
// Releasing the keys is a change like any other and is sent too.
bool CSetScrollKeysMessage::Write(CNetPacket& packet, CGamePlayerRecord& record, int direction) const
{
  if (direction == record.lastScrollDirectionSent ||
      !CByteCommandMessage::Write(packet, static_cast<std::uint8_t>(direction & kAllScrollBits))) {
    return false;
  }
  record.lastScrollDirectionSent = direction;
  return true;
}

void CSetScrollKeysMessage::Apply(IPlayerCommandHandler& handler, std::uint8_t value, int player)
{
  // The limit itself is allowed, since it is the value with all scroll bits set.
  if (value <= kAllScrollBits) {
    handler.SetScrollDirection(value, player);
  }
}

CToggleVisionConeMessage& CToggleVisionConeMessage::GetInstance()
{
  return Singleton<CToggleVisionConeMessage>();
}

void CToggleVisionConeMessage::Apply(IPlayerCommandHandler& handler, bool value, int player)
{
  handler.ToggleMemberVisionCone(value, player);
}

CDestroyByNameMessage& CDestroyByNameMessage::GetInstance()
{
  return Singleton<CDestroyByNameMessage>();
}

// A null name is sent as an empty string, because the reader expects a string after the type.
bool CDestroyByNameMessage::Write(CNetPacket& packet, const char* name) const
{
  if (!WriteType(packet)) {
    return false;
  }
  packet.WriteString(name != nullptr ? name : "");
  return true;
}

// The name must match kRemoteMineName exactly, including case. Any other name is read and ignored
// with a true result, so the messages after it are still handled.
bool CDestroyByNameMessage::ReadAndApply(CNetPacket& packet, IPlayerCommandHandler* handler, int player)
{
  std::unique_ptr<char[]> name(packet.ReadString());
  if (name == nullptr) {
    return false;
  }
  // Any other name would let a player blow up any named destructible.
  if (handler != nullptr && std::strcmp(name.get(), kRemoteMineName) == 0) {
    handler->DestroyByName(name.get(), player);
  }
  return true;
}

CCancelOrdersMessage& CCancelOrdersMessage::GetInstance()
{
  return Singleton<CCancelOrdersMessage>();
}

// The player number from Receive is all the handler needs to know whose orders to cancel.
void CCancelOrdersMessage::Apply(IPlayerCommandHandler& handler, int player)
{
  handler.CancelOrders(player);
}

CSetViewRefreshMessage& CSetViewRefreshMessage::GetInstance()
{
  return Singleton<CSetViewRefreshMessage>();
}

void CSetViewRefreshMessage::Apply(IPlayerCommandHandler& handler, bool value, int player)
{
  handler.SetViewRefresh(value, player);
}
