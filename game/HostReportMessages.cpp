/*
 * Carries the host's reports to the players: the Write methods put a type and fields into a
 * packet, and the matching ReadAndApply takes them out in the same order.
 * CHostReportMessage::Receive passes on the shared handler only for packets from the host, so
 * every reader must cope with a null one. Missing bytes fail the read, while a complete message
 * with an unusable value is mostly dropped and still counts as read. Messages that take a player
 * record remember what was last sent and skip repeats.
 */
#include "game/HostReportMessages.h"

#include "game/GamePlayerRecord.h"
#include "graphics/Rect.h"
#include "net/NetSession.h"

#include <bit>
#include <cmath>
#include <memory>
#include <string>

namespace
{
// Not owned here, and null until SetHostReportHandler is called; reports that arrive while it is
// null are read but have no effect. Whoever sets a handler must replace it before destroying it.
IHostReportHandler* g_handler = nullptr;

// Gives each message type one static object, built on first use and shared by all callers of its
// GetInstance.
template <typename TMessage> TMessage& Singleton()
{
  static TMessage message;
  return message;
}

// Member numbers run from 0 to the roster size less one: with 4 members, 3 passes and 4 does not.
// Indexes read from a packet go through this before they reach the handler.
bool IsRosterMember(IHostReportHandler& handler, int member)
{
  return member >= 0 && member < handler.GetRosterSize();
}

bool IsItemDefinition(IHostReportHandler& handler, int definition)
{
  return definition >= 0 && definition < handler.GetItemDefinitionCount();
}

// Item definition bytes: 255 is none, anything else must be a definition.
bool ReadOptionalDefinition(IHostReportHandler& handler, std::uint8_t value, int& definition)
{
  // With 40 definitions, byte 39 gives 39 and true, 255 gives -1 and true, and 40 gives 40 and
  // false. The output is set even on false, so callers must look at the result before using it.
  definition = value == 255 ? -1 : value;
  return definition == -1 || IsItemDefinition(handler, definition);
}

// A count read from a peer: false when the count is negative or its items
// (itemSize bytes each) cannot all be in the bytes left.
bool FitsInPacket(const CNetPacket& packet, std::int64_t count, std::size_t itemSize)
{
  // Dividing the bytes left, rather than multiplying the count, cannot overflow: with 10 bytes
  // left and items of 4 bytes, at most 2 fit. Call it after reading the count, since only unread
  // bytes may be counted, and with an itemSize above zero.
  const std::size_t left = packet.GetLength() - packet.GetReadPosition();
  return count >= 0 && static_cast<std::uint64_t>(count) <= left / itemSize;
}

// Copies the text without control characters. The limit applies to the characters kept, so dropped
// ones do not use it up, and text must not be null.
std::string CleanText(const char* text, std::size_t maxLength)
{
  std::string clean;
  for (const char* c = text; *c != '\0' && clean.size() < maxLength; ++c) {
    // Without the cast, bytes from 128 up would be negative where char is signed, and would be
    // dropped as if below 32.
    if (static_cast<unsigned char>(*c) >= 32 && *c != 127) {
      clean.push_back(*c);
    }
  }
  return clean;
}
} // namespace

void SetHostReportHandler(IHostReportHandler* handler)
{
  g_handler = handler;
}

IHostReportHandler* GetHostReportHandler()
{
  return g_handler;
}

// Accepts a relative name only: not empty, not too long, no leading slash, no drive letter, no
// ".." part and no control character. It looks at the form alone; whether the map exists is asked
// separately through IsKnownMap.
bool IsSafeMapName(const char* name)
{
  if (name == nullptr || name[0] == '\0' || std::strlen(name) > CMapNameMessage::kMaxMapNameLength) {
    return false;
  }
  // Reading name[1] is in bounds because the name is not empty: for a one-character name it is the
  // terminator.
  if (name[0] == '/' || name[0] == '\\' || (name[1] == ':')) {
    return false;
  }
  const char* part = name;
  for (const char* c = name;; ++c) {
    if (*c == '/' || *c == '\\' || *c == '\0') {
      // Runs at every separator and at the terminator, so a ".." at the end is caught before true
      // is returned. "maps/../x" is refused, while "maps/a..b" passes because that part is longer
      // than two characters.
      if (c - part == 2 && part[0] == '.' && part[1] == '.') {
        return false;
      }
      if (*c == '\0') {
        return true;
      }
      part = c + 1;
    } else if (static_cast<unsigned char>(*c) < 32 || *c == 127) {
      return false;
    }
  }
}

// --- Shapes ---

bool CHostReportMessage::Receive(CNetPacket& packet, int player)
{
  // A packet from any other player is parsed with a null handler, so its bytes are consumed
  // without a handler call, and the result is false even if the parsing went well.
  const bool fromHost = player == CNetSession::kHostId;
  const bool read = ReadAndApply(packet, fromHost ? GetHostReportHandler() : nullptr);
  return read && fromHost;
}

bool CHostReportMessage::WriteType(CNetPacket& packet) const
{
  // The length is compared because a packet that did not grow got no type. Callers must then write
  // no fields, as these would be taken for the start of something else.
  const std::uint32_t before = packet.GetLength();
  packet.WriteMessageType(this);
  return packet.GetLength() != before;
}

// There is no payload, so this read cannot fail.
bool CSimpleReportMessage::ReadAndApply(CNetPacket&, IHostReportHandler* handler)
{
  if (handler != nullptr) {
    Apply(*handler);
  }
  return true;
}

bool CByteReportMessage::Write(CNetPacket& packet, std::uint8_t value) const
{
  if (!WriteType(packet)) {
    return false;
  }
  packet.WriteByte(value);
  return true;
}

bool CByteReportMessage::ReadAndApply(CNetPacket& packet, IHostReportHandler* handler)
{
  std::uint8_t value = 0;
  if (!packet.ReadByte(value)) {
    return false;
  }
  if (handler != nullptr) {
    Apply(*handler, value);
  }
  return true;
}

bool CBoolReportMessage::Write(CNetPacket& packet, bool value) const
{
  if (!WriteType(packet)) {
    return false;
  }
  packet.WriteBool(value);
  return true;
}

bool CBoolReportMessage::ReadAndApply(CNetPacket& packet, IHostReportHandler* handler)
{
  bool value = false;
  if (!packet.ReadBool(value)) {
    return false;
  }
  if (handler != nullptr) {
    Apply(*handler, value);
  }
  return true;
}

// --- Cursor and selection box ---

CSetCursorMessage& CSetCursorMessage::GetInstance()
{
  return Singleton<CSetCursorMessage>();
}

bool CSetCursorMessage::Write(CNetPacket& packet, CGamePlayerRecord& record, int index, const char* name) const
{
  // The index travels as one byte in which 255 means none. 254 is therefore the highest that is
  // sent as itself; 255, 300 or -5 all become -1, which is written as 255.
  const int sent = index >= 0 && index < 255 ? index : -1;
  const char* text = name != nullptr ? name : "";
  // The order matters: an unchanged cursor stops before the type is written, and the record is
  // updated only after the type is in. Otherwise a cursor that never went out would be remembered
  // as sent and not tried again.
  if ((sent == record.lastCursorIndexSent && std::strcmp(text, record.lastCursorNameSent.GetText()) == 0) ||
      !WriteType(packet)) {
    return false;
  }
  record.lastCursorIndexSent = sent;
  record.lastCursorNameSent = text;
  packet.WriteByte(static_cast<std::uint8_t>(sent));
  packet.WriteString(text);
  return true;
}

bool CSetCursorMessage::ReadAndApply(CNetPacket& packet, IHostReportHandler* handler)
{
  std::uint8_t index = 0;
  if (!packet.ReadByte(index)) {
    return false;
  }
  // The name must be read even without a handler, as it is part of the message.
  std::unique_ptr<char[]> name(packet.ReadString());
  if (name == nullptr) {
    return false;
  }
  if (handler != nullptr) {
    handler->SetCursorByIndex(index == 255 ? -1 : index, name.get());
  }
  return true;
}

CSelectionBoxMessage& CSelectionBoxMessage::GetInstance()
{
  return Singleton<CSelectionBoxMessage>();
}

// Sends 0 to hide the box, or 1 and four shorts to show it. A hide is sent on every call, while a
// shown box goes out only when it differs from the last one in the record.
bool CSelectionBoxMessage::Write(CNetPacket& packet, CGamePlayerRecord& record, const CRect* rect) const
{
  int* last = record.lastSelectionRect;
  if (rect == nullptr) {
    if (!WriteType(packet)) {
      return false;
    }
    packet.WriteByte(0);
    // Forgets the last box, so that showing the same one after a hide is sent again instead of
    // being skipped as unchanged.
    last[0] = last[1] = last[2] = last[3] = -1;
    return true;
  }
  if ((rect->left == last[0] && rect->top == last[1] && rect->right == last[2] && rect->bottom == last[3]) ||
      !WriteType(packet)) {
    return false;
  }
  last[0] = rect->left;
  last[1] = rect->top;
  last[2] = rect->right;
  last[3] = rect->bottom;
  packet.WriteByte(1);
  for (int i = 0; i < 4; ++i) {
    // Coordinates travel as unsigned 16-bit values, so only 0 to 65535 arrive unchanged.
    packet.WriteShort(static_cast<std::uint16_t>(last[i]));
  }
  return true;
}

bool CSelectionBoxMessage::ReadAndApply(CNetPacket& packet, IHostReportHandler* handler)
{
  std::uint8_t shown = 0;
  if (!packet.ReadByte(shown) || shown > 1) {
    // Any other form has no known length: the rest cannot be found.
    return false;
  }
  if (shown == 0) {
    if (handler != nullptr) {
      handler->HideSelectionBox();
    }
    return true;
  }
  // All four values are read before the handler is called, so a packet that ends early shows no
  // half-filled box.
  std::uint16_t values[4] = {};
  for (std::uint16_t& value : values) {
    if (!packet.ReadShort(value)) {
      return false;
    }
  }
  if (handler != nullptr) {
    handler->ShowSelectionBox(values[0], values[1], values[2], values[3]);
  }
  return true;
}

// --- Inventory ---

CInventoryListMessage& CInventoryListMessage::GetInstance()
{
  return Singleton<CInventoryListMessage>();
}

bool CInventoryListMessage::Write(CNetPacket& packet, const std::vector<SInventoryEntry>& items, bool show,
                                  int selected) const
{
  if (!WriteType(packet)) {
    return false;
  }
  // The count has to fit its byte, so entries after the 255th are left out.
  const std::size_t count = std::min<std::size_t>(items.size(), 255);
  packet.WriteByte(static_cast<std::uint8_t>(count));
  for (std::size_t i = 0; i < count; ++i) {
    packet.WriteByte(static_cast<std::uint8_t>(items[i].definition));
    packet.WriteShort(static_cast<std::uint16_t>(items[i].quantity));
  }
  packet.WriteByte(show ? 1 : 0);
  // 255 stands for no selection, which makes 254 the highest index that can be sent.
  packet.WriteByte(static_cast<std::uint8_t>(selected >= 0 && selected < 255 ? selected : 255));
  return true;
}

bool CInventoryListMessage::ReadAndApply(CNetPacket& packet, IHostReportHandler* handler)
{
  std::uint8_t count = 0;
  // Every entry is three bytes, and the flag and selection two more.
  if (!packet.ReadByte(count) || !FitsInPacket(packet, count * 3 + 2, 1)) {
    return false;
  }
  // m_items outlives the call, so entries of the previous list must go first.
  m_items.clear();
  bool valid = true;
  for (int i = 0; i < count; ++i) {
    std::uint8_t definition = 0;
    std::uint16_t quantity = 0;
    // The results can be ignored because the size check above covers these reads and the two after
    // the loop: for 2 entries it asked for 2 * 3 + 2 = 8 bytes.
    packet.ReadByte(definition);
    packet.ReadShort(quantity);
    // One unknown definition rejects the whole list, yet the loop goes on so that the flag and
    // selection are read from the right place.
    valid = valid && (handler == nullptr || IsItemDefinition(*handler, definition));
    // The cast restores the sign: a quantity of -1 travels as 65535 and becomes -1 again.
    m_items.push_back(SInventoryEntry{definition, static_cast<std::int16_t>(quantity)});
  }
  std::uint8_t show = 0;
  std::uint8_t selectedByte = 0;
  packet.ReadByte(show);
  packet.ReadByte(selectedByte);
  int selected = -1;
  if (handler != nullptr && valid && ReadOptionalDefinition(*handler, selectedByte, selected)) {
    handler->ShowInventory(m_items, show != 0, selected);
  }
  return true;
}

CSetCurrentItemMessage& CSetCurrentItemMessage::GetInstance()
{
  return Singleton<CSetCurrentItemMessage>();
}

// Byte 255 clears the selection by passing -1; a byte that names no definition leaves the
// selection alone.
void CSetCurrentItemMessage::Apply(IHostReportHandler& handler, std::uint8_t value)
{
  int item = -1;
  if (ReadOptionalDefinition(handler, value, item)) {
    handler.SetSelectedItemIndex(item);
  }
}

CCloseMessageWindowMessage& CCloseMessageWindowMessage::GetInstance()
{
  return Singleton<CCloseMessageWindowMessage>();
}

void CCloseMessageWindowMessage::Apply(IHostReportHandler& handler)
{
  handler.CloseMessageWindow();
}

// --- Team bar ---

CTeamBarFlagsMessage& CTeamBarFlagsMessage::GetInstance()
{
  return Singleton<CTeamBarFlagsMessage>();
}

bool CTeamBarFlagsMessage::Write(CNetPacket& packet, CGamePlayerRecord& record, std::uint8_t selected,
                                 std::uint8_t voice) const
{
  std::uint8_t* last = record.lastTeamBarFlagsSent;
  // Both bytes go out if either changed, and the record is updated only once the type has been
  // written, so a failed write is tried again on the next call.
  if ((selected == last[0] && voice == last[1]) || !WriteType(packet)) {
    return false;
  }
  last[0] = selected;
  last[1] = voice;
  packet.WriteByte(selected);
  packet.WriteByte(voice);
  return true;
}

bool CTeamBarFlagsMessage::ReadAndApply(CNetPacket& packet, IHostReportHandler* handler)
{
  std::uint8_t selected = 0;
  std::uint8_t voice = 0;
  if (!packet.ReadByte(selected) || !packet.ReadByte(voice)) {
    return false;
  }
  if (handler != nullptr) {
    handler->SetTeamBarFlags(selected, voice);
  }
  return true;
}

CPreloadMemberMessage& CPreloadMemberMessage::GetInstance()
{
  return Singleton<CPreloadMemberMessage>();
}

// A number outside the roster is ignored here, and the message still counts as read.
void CPreloadMemberMessage::Apply(IHostReportHandler& handler, std::uint8_t value)
{
  if (IsRosterMember(handler, value)) {
    handler.PreloadMemberData(value);
  }
}

CForgetPreloadedMemberMessage& CForgetPreloadedMemberMessage::GetInstance()
{
  return Singleton<CForgetPreloadedMemberMessage>();
}

void CForgetPreloadedMemberMessage::Apply(IHostReportHandler& handler, std::uint8_t value)
{
  if (IsRosterMember(handler, value)) {
    handler.ForgetPreloadedMember(value);
  }
}

CTeamInfoFlagMessage& CTeamInfoFlagMessage::GetInstance()
{
  return Singleton<CTeamInfoFlagMessage>();
}

bool CTeamInfoFlagMessage::Write(CNetPacket& packet, int member, bool flag) const
{
  if (!WriteType(packet)) {
    return false;
  }
  // The member has one byte, so only 0 to 255 arrive unchanged.
  packet.WriteByte(static_cast<std::uint8_t>(member));
  packet.WriteBool(flag);
  return true;
}

bool CTeamInfoFlagMessage::ReadAndApply(CNetPacket& packet, IHostReportHandler* handler)
{
  std::uint8_t member = 0;
  bool flag = false;
  if (!packet.ReadByte(member) || !packet.ReadBool(flag)) {
    return false;
  }
  if (handler != nullptr && IsRosterMember(*handler, member)) {
    handler->SetMemberInfoFlag(member, flag);
  }
  return true;
}

CTeamInfoValueMessage& CTeamInfoValueMessage::GetInstance()
{
  return Singleton<CTeamInfoValueMessage>();
}

bool CTeamInfoValueMessage::Write(CNetPacket& packet, int member, float fraction, bool show) const
{
  if (!WriteType(packet)) {
    return false;
  }
  packet.WriteByte(static_cast<std::uint8_t>(member));
  // bit_cast sends the exact bits of the float through an integer field, so nothing is rounded;
  // the reader reverses it.
  packet.WriteInt(std::bit_cast<std::uint32_t>(fraction));
  packet.WriteBool(show);
  return true;
}

bool CTeamInfoValueMessage::ReadAndApply(CNetPacket& packet, IHostReportHandler* handler)
{
  std::uint8_t member = 0;
  std::uint32_t bits = 0;
  bool show = false;
  if (!packet.ReadByte(member) || !packet.ReadInt(bits) || !packet.ReadBool(show)) {
    return false;
  }
  const float fraction = std::bit_cast<float>(bits);
  // Any 32 bits can arrive, including those of a NaN or an infinity, which must not reach the
  // damage display. Finite values are passed on without being clamped.
  if (handler != nullptr && IsRosterMember(*handler, member) && std::isfinite(fraction)) {
    handler->ShowMemberDamage(member, fraction, show);
  }
  return true;
}

// --- Maps ---

bool CMapNameMessage::Write(CNetPacket& packet, const char* name) const
{
  const std::size_t length = name != nullptr ? std::strlen(name) : 0;
  // Length is tested before the type is written, so a refused name leaves the packet as it was. A
  // null name counts as length 0.
  if (length > kMaxMapNameLength || !WriteType(packet)) {
    return false;
  }
  packet.WriteShort(static_cast<std::uint16_t>(length));
  packet.WriteBytes(name, static_cast<std::uint32_t>(length));
  return true;
}

bool CMapNameMessage::ReadAndApply(CNetPacket& packet, IHostReportHandler* handler)
{
  std::uint16_t length = 0;
  // The length comes from the sender, so it is held against the bytes left before it sizes the
  // string: a length of 20 with 5 bytes left fails here.
  if (!packet.ReadShort(length) || !FitsInPacket(packet, length, 1)) {
    return false;
  }
  std::string name(length, '\0');
  packet.ReadBytes(name.data(), length);
  // A name holding a terminator ends there, as a C string would.
  name.resize(std::strlen(name.c_str()));
  // Form first, then existence: the handler is asked about a name only after the form has passed.
  // SwitchesMap() tells it which kind of load the message stands for, so this reader can be
  // shared.
  if (handler != nullptr && IsSafeMapName(name.c_str()) && handler->IsKnownMap(name.c_str())) {
    handler->LoadMap(name.c_str(), SwitchesMap());
  }
  return true;
}

CLoadMapMessage& CLoadMapMessage::GetInstance()
{
  return Singleton<CLoadMapMessage>();
}

CSwitchMapMessage& CSwitchMapMessage::GetInstance()
{
  return Singleton<CSwitchMapMessage>();
}

// --- Text lines ---

CChatToClientMessage& CChatToClientMessage::GetInstance()
{
  return Singleton<CChatToClientMessage>();
}

bool CChatToClientMessage::Write(CNetPacket& packet, const char* text) const
{
  if (!WriteType(packet)) {
    return false;
  }
  packet.WriteString(text != nullptr ? text : "");
  return true;
}

bool CChatToClientMessage::ReadAndApply(CNetPacket& packet, IHostReportHandler* handler)
{
  std::unique_ptr<char[]> text(packet.ReadString());
  if (text == nullptr) {
    return false;
  }
  if (handler != nullptr) {
    // The cleaned string is a temporary that ends with this statement, so the handler must copy
    // the line if it keeps it.
    handler->QueueTextLine(CleanText(text.get(), kMaxLineLength).c_str());
  }
  return true;
}

// --- Mission start and preloading ---

CPreloadMemberDataMessage& CPreloadMemberDataMessage::GetInstance()
{
  return Singleton<CPreloadMemberDataMessage>();
}

bool CPreloadMemberDataMessage::Write(CNetPacket& packet, int member) const
{
  if (!WriteType(packet)) {
    return false;
  }
  packet.WriteInt(static_cast<std::uint32_t>(member));
  return true;
}

bool CPreloadMemberDataMessage::ReadAndApply(CNetPacket& packet, IHostReportHandler* handler)
{
  std::uint32_t member = 0;
  if (!packet.ReadInt(member)) {
    return false;
  }
  // The cast makes numbers above the int range negative, so they fail the roster test: 0xFFFFFFFF
  // becomes -1.
  if (handler != nullptr && IsRosterMember(*handler, static_cast<std::int32_t>(member))) {
    handler->PreloadClientMemberData(static_cast<std::int32_t>(member));
  }
  return true;
}

CStartMissionMessage& CStartMissionMessage::GetInstance()
{
  return Singleton<CStartMissionMessage>();
}

// Writes map, spawn, member count and then four bytes for each member, the item size that
// ReadAndApply checks for.
bool CStartMissionMessage::Write(CNetPacket& packet, const char* map, const char* spawn,
                                 const std::vector<int>& members) const
{
  if (!WriteType(packet)) {
    return false;
  }
  packet.WriteString(map != nullptr ? map : "");
  packet.WriteString(spawn != nullptr ? spawn : "");
  packet.WriteInt(static_cast<std::uint32_t>(members.size()));
  for (int member : members) {
    packet.WriteInt(static_cast<std::uint32_t>(member));
  }
  return true;
}

bool CStartMissionMessage::ReadAndApply(CNetPacket& packet, IHostReportHandler* handler)
{
  std::unique_ptr<char[]> map(packet.ReadString());
  // Read only if the map arrived. A missing map leaves spawn null too, so the one test below
  // covers both strings.
  std::unique_ptr<char[]> spawn(map != nullptr ? packet.ReadString() : nullptr);
  std::uint32_t count = 0;
  // The cast turns a count such as 0xFFFFFFFF into -1, which is refused; with 12 bytes left, 3
  // members is the most that passes. This also bounds the size of the vector below.
  if (spawn == nullptr || !packet.ReadInt(count) || !FitsInPacket(packet, static_cast<std::int32_t>(count), 4)) {
    return false;
  }
  std::vector<int> members(count);
  // Starts false without a handler, and && then keeps the loop from dereferencing the null
  // pointer.
  bool valid = handler != nullptr && IsSafeMapName(map.get()) && handler->IsKnownMap(map.get());
  for (int& member : members) {
    std::uint32_t value = 0;
    packet.ReadInt(value);
    member = static_cast<std::int32_t>(value);
    valid = valid && IsRosterMember(*handler, member);
  }
  // A mission starts with the full list or not at all: one member outside the roster is enough to
  // drop it.
  if (valid) {
    handler->StartMission(map.get(), spawn.get(), members);
  }
  return true;
}

CPreloadTeamMessage& CPreloadTeamMessage::GetInstance()
{
  return Singleton<CPreloadTeamMessage>();
}

bool CPreloadTeamMessage::Write(CNetPacket& packet, const std::vector<int>& members) const
{
  // An empty team sends nothing, and testing it first keeps the type out of the packet.
  if (members.empty() || !WriteType(packet)) {
    return false;
  }
  packet.WriteInt(static_cast<std::uint32_t>(members.size()));
  for (int member : members) {
    // Members take one byte here but four in the mission start message, so the reader's size check
    // uses 1.
    packet.WriteByte(static_cast<std::uint8_t>(member));
  }
  return true;
}

bool CPreloadTeamMessage::ReadAndApply(CNetPacket& packet, IHostReportHandler* handler)
{
  std::uint32_t count = 0;
  if (!packet.ReadInt(count) || !FitsInPacket(packet, static_cast<std::int32_t>(count), 1)) {
    return false;
  }
  std::vector<int> members(count);
  // Must start false without a handler, since the loop dereferences it as long as valid holds.
  bool valid = handler != nullptr;
  for (int& member : members) {
    std::uint8_t value = 0;
    packet.ReadByte(value);
    member = value;
    valid = valid && IsRosterMember(*handler, member);
  }
  if (valid) {
    handler->PreloadTeam(members);
  }
  return true;
}

// --- Member responses ---

bool CMemberValueReportMessage::Write(CNetPacket& packet, int member, int value) const
{
  if (!WriteType(packet)) {
    return false;
  }
  packet.WriteInt(static_cast<std::uint32_t>(member));
  packet.WriteInt(static_cast<std::uint32_t>(value));
  return true;
}

// Checks the member once for all messages of this shape. What the value may be differs between
// them, so each Apply tests it for itself.
bool CMemberValueReportMessage::ReadAndApply(CNetPacket& packet, IHostReportHandler* handler)
{
  std::uint32_t member = 0;
  std::uint32_t value = 0;
  if (!packet.ReadInt(member) || !packet.ReadInt(value)) {
    return false;
  }
  if (handler != nullptr && IsRosterMember(*handler, static_cast<std::int32_t>(member))) {
    Apply(*handler, static_cast<std::int32_t>(member), static_cast<std::int32_t>(value));
  }
  return true;
}

CMemberResponseMessage& CMemberResponseMessage::GetInstance()
{
  return Singleton<CMemberResponseMessage>();
}

void CMemberResponseMessage::Apply(IHostReportHandler& handler, int member, int value)
{
  // The field index is checked against the member's fail banks by the
  // handler; below -1 names nothing.
  if (value >= -1) {
    handler.PlayMemberResponse(member, value);
  }
}

CTeamInfoVoiceMessage& CTeamInfoVoiceMessage::GetInstance()
{
  return Singleton<CTeamInfoVoiceMessage>();
}

// The member was checked by ReadAndApply; here the value has to be an item definition, or no voice
// is played.
void CTeamInfoVoiceMessage::Apply(IHostReportHandler& handler, int member, int value)
{
  if (IsItemDefinition(handler, value)) {
    handler.PlayMemberVoice(member, value);
  }
}

// --- Clock, pause, vision, inventory bar ---

CSetGameValueMessage& CSetGameValueMessage::GetInstance()
{
  return Singleton<CSetGameValueMessage>();
}

bool CSetGameValueMessage::Write(CNetPacket& packet, float seconds) const
{
  if (!WriteType(packet)) {
    return false;
  }
  packet.WriteInt(std::bit_cast<std::uint32_t>(seconds));
  return true;
}

bool CSetGameValueMessage::ReadAndApply(CNetPacket& packet, IHostReportHandler* handler)
{
  std::uint32_t bits = 0;
  if (!packet.ReadInt(bits)) {
    return false;
  }
  // A NaN or infinite time is dropped without failing the read.
  if (handler != nullptr && std::isfinite(std::bit_cast<float>(bits))) {
    handler->SetDisplayedMissionTime(std::bit_cast<float>(bits));
  }
  return true;
}

CSetGameFlagMessage& CSetGameFlagMessage::GetInstance()
{
  return Singleton<CSetGameFlagMessage>();
}

void CSetGameFlagMessage::Apply(IHostReportHandler& handler, bool value)
{
  handler.SetPausedByHost(value);
}

CVisionStateMessage& CVisionStateMessage::GetInstance()
{
  return Singleton<CVisionStateMessage>();
}

void CVisionStateMessage::Apply(IHostReportHandler& handler, std::uint8_t value)
{
  // Vision states are 0 off, 1 choosing, 2 watching.
  if (value <= 2) {
    handler.SetVisionState(value);
  }
}

CRefreshInventoryBarMessage& CRefreshInventoryBarMessage::GetInstance()
{
  return Singleton<CRefreshInventoryBarMessage>();
}

void CRefreshInventoryBarMessage::Apply(IHostReportHandler& handler, bool value)
{
  handler.RefreshInventoryBar(value);
}

// --- Minimap markers and buttons ---

CMinimapMarkersMessage& CMinimapMarkersMessage::GetInstance()
{
  return Singleton<CMinimapMarkersMessage>();
}

bool CMinimapMarkersMessage::Write(CNetPacket& packet, const std::uint8_t* bytes, std::size_t count) const
{
  // The reader takes the count as a signed int, so anything above 0x7fffffff would look negative
  // and be refused there. The type is written last, after the arguments have passed, so a refused
  // call adds nothing.
  if (count == 0 || bytes == nullptr || count > 0x7fffffff || !WriteType(packet)) {
    return false;
  }
  packet.WriteInt(static_cast<std::uint32_t>(count));
  packet.WriteBytes(bytes, static_cast<std::uint32_t>(count));
  return true;
}

// Gives the markers to the handler on this machine without a packet. The pair test of ReadAndApply
// is not made on this path, so callers must pass whole pairs.
void CMinimapMarkersMessage::CopyLocal(const std::uint8_t* bytes, std::size_t count) const
{
  if (IHostReportHandler* handler = GetHostReportHandler()) {
    handler->SetMinimapMarkers(bytes, count);
  }
}

bool CMinimapMarkersMessage::ReadAndApply(CNetPacket& packet, IHostReportHandler* handler)
{
  std::uint32_t count = 0;
  if (!packet.ReadInt(count) || !FitsInPacket(packet, static_cast<std::int32_t>(count), 1)) {
    return false;
  }
  // Points into the packet's own buffer instead of copying, and must be taken before Skip moves
  // the read position. The handler has to copy whatever it needs after the packet is gone.
  const std::uint8_t* bytes = packet.GetData() + packet.GetReadPosition();
  packet.Skip(count);
  // Markers come in pairs; an odd count is no marker list.
  if (handler != nullptr && count % 2 == 0) {
    handler->SetMinimapMarkers(bytes, count);
  }
  return true;
}

CButtonStateMessage& CButtonStateMessage::GetInstance()
{
  return Singleton<CButtonStateMessage>();
}

bool CButtonStateMessage::Write(CNetPacket& packet, int kind, bool flag) const
{
  if (!WriteType(packet)) {
    return false;
  }
  packet.WriteInt(static_cast<std::uint32_t>(kind));
  packet.WriteBool(flag);
  return true;
}

bool CButtonStateMessage::ReadAndApply(CNetPacket& packet, IHostReportHandler* handler)
{
  std::uint32_t kind = 0;
  bool flag = false;
  if (!packet.ReadInt(kind) || !packet.ReadBool(flag)) {
    return false;
  }
  if (handler != nullptr) {
    // Which kinds exist is left to the handler: any 32-bit value reaches it, negative ones
    // included.
    handler->SetButtonState(static_cast<std::int32_t>(kind), flag);
  }
  return true;
}
