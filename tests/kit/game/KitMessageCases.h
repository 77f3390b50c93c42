/*
 * Builds two tables of test cases for the network messages, one for each direction, pairing the
 * call of a writer with the exact packet it must produce and the text of the call that packet must
 * lead to. The expected packets are spelled out by hand or joined by the two small byte helpers,
 * not taken from the writers, so a changed layout shows as a difference. A writer runs only when
 * its case's function is invoked with a packet and a player record. Type numbers overlap between
 * the directions: 17 begins both the view centre command and the cursor report, so a packet needs
 * the receiver of its own direction.
 */
#pragma once
// Every player command and host report as its writer writes it: the bytes on
// the wire (type number first) and the call its receiver makes, as the
// recording handlers (KitRecordingHandlers.h) write it down. The writers
// take the record of the receiving (host to player) or sending (player to
// host) player.

#include "game/messages/ButtonStateMessage.h"
#include "game/messages/CancelOrdersMessage.h"
#include "game/messages/CenterOnMemberMessage.h"
#include "game/messages/ChatMessage.h"
#include "game/messages/ChatToClientMessage.h"
#include "game/messages/CloseMessageWindowMessage.h"
#include "game/messages/DestroyByNameMessage.h"
#include "game/messages/ForgetPreloadedMemberMessage.h"
#include "game/messages/GameEventMessage.h"
#include "game/messages/InventoryListMessage.h"
#include "game/messages/JumpToControlledMessage.h"
#include "game/messages/JumpViewMessage.h"
#include "game/messages/LoadMapMessage.h"
#include "game/messages/MemberClickMessage.h"
#include "game/messages/MemberOrderMessage.h"
#include "game/messages/MemberResponseMessage.h"
#include "game/messages/MinimapMarkersMessage.h"
#include "game/messages/MouseButtonMessage.h"
#include "game/messages/MouseMoveMessage.h"
#include "game/messages/OmnivexTextMessage.h"
#include "game/messages/PreloadMemberDataMessage.h"
#include "game/messages/PreloadMemberMessage.h"
#include "game/messages/PreloadTeamMessage.h"
#include "game/messages/RecallSelectionGroupMessage.h"
#include "game/messages/RefreshInventoryBarMessage.h"
#include "game/messages/RequestPendingMessage.h"
#include "game/messages/SelectEntireTeamMessage.h"
#include "game/messages/SelectItemMessage.h"
#include "game/messages/SelectedItemActionMessage.h"
#include "game/messages/SelectionBoxMessage.h"
#include "game/messages/SetCurrentItemMessage.h"
#include "game/messages/SetCursorMessage.h"
#include "game/messages/SetGameFlagMessage.h"
#include "game/messages/SetGameValueMessage.h"
#include "game/messages/SetMovementModeMessage.h"
#include "game/messages/SetScrollKeysMessage.h"
#include "game/messages/SetViewCenterMessage.h"
#include "game/messages/SetViewRefreshMessage.h"
#include "game/messages/SetVisionStateMessage.h"
#include "game/messages/SetWeaponOverloadMessage.h"
#include "game/messages/SetWeaponSettingMessage.h"
#include "game/messages/StartMissionMessage.h"
#include "game/messages/StoreSelectionGroupMessage.h"
#include "game/messages/SwitchMapMessage.h"
#include "game/messages/TeamBarFlagsMessage.h"
#include "game/messages/TeamBarHoverMessage.h"
#include "game/messages/TeamInfoFlagMessage.h"
#include "game/messages/TeamInfoValueMessage.h"
#include "game/messages/TeamInfoVoiceMessage.h"
#include "game/messages/ToggleVisionConeMessage.h"
#include "game/messages/VisionStateMessage.h"
#include "game/players/GamePlayerRecord.h"
#include "graphics/Rect.h"
#include "net/MenuTextMessage.h"
#include "net/MinimapPointsMessage.h"
#include "net/NetPacket.h"
#include "net/ObjectiveLineMessage.h"
#include "net/PlayerReadyMessage.h"
#include "net/ReadyQueryMessage.h"
#include "net/RequestObjectivesMessage.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace Kit
{

using Bytes = std::vector<std::uint8_t>;

// One row of the tables. The rows are filled by position in braces, so the order of the fields is
// part of the contract: swapping or inserting one means touching every row. A row holds no packet
// of its own, which lets the same row be written into as many packets as a test likes.
struct SMessageCase {
  // Tells the rows apart in a test's output. It is a bare pointer, which is enough because the
  // rows pass string literals, and those live as long as the program.
  const char* name;
  // Takes the player record even where the writer has no use for it, so that all rows share one
  // signature. The rows that pass it on, such as the mouse move, the scroll keys and the cursor,
  // have writers that ask for the record themselves.
  std::function<void(CNetPacket&, CGamePlayerRecord&)> write;
  // The whole packet, so a stray byte at the end counts as a difference too. Braces make a list of
  // values: {3} is one byte holding 3, not three bytes. A constant above 255 in such a list does
  // not compile.
  Bytes bytes;
  // Handler name and arguments as text, with flags as 1 or 0. The text holds what the receiver
  // passes on, which need not be what was written: action 9 of the charge items arrives as
  // SwitchSelectedChargeItems(1,1), and the load map and switch map reports both end in LoadMap,
  // told apart by a last argument of 0 or 1.
  const char* call;
};

// Joins pieces in the order given, for packets that mix fixed bytes with text. Concat({{21},
// Text("Hi")}) gives 21, 2, 0, 'H', 'i'. No separator or total length is added, so the type number
// has to be the first piece, and an empty piece leaves no trace.
inline Bytes Concat(std::initializer_list<Bytes> parts)
{
  Bytes all;
  for (const Bytes& part : parts) {
    // Appending at the end keeps the order of the pieces, which is the order of the fields on the
    // wire.
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

// A 16-bit length and the characters.
inline Bytes Text(const std::string& text)
{
  // The low byte goes first: "Remote Mine" has 11 characters and starts with 11, 0, and a text of
  // 300 would start with 0x2c, 0x01. Two bytes can count up to 65535, so a longer text must not be
  // passed. The casts are required, since a size does not narrow to a byte inside braces.
  Bytes bytes{static_cast<std::uint8_t>(text.size()), static_cast<std::uint8_t>(text.size() >> 8)};
  // Characters follow without a terminating zero, so the length is the only thing that tells a
  // reader where the next field begins. A text of no characters adds nothing here and leaves just
  // the two length bytes.
  bytes.insert(bytes.end(), text.begin(), text.end());
  return bytes;
}

// Player to host, sent by player 1.
inline std::vector<SMessageCase> PlayerCommandCases()
{
  // Every expected call ends in 1, the number of the sending player, which is not among the
  // packet's bytes. Numbers go low byte first: x 300 is 0x012c, written 0x2c, 0x01. The view jump
  // uses four bytes a number, so -5 and 70000 both survive, and floats are written by their 32-bit
  // pattern: 10.0 is 0x41200000, hence 0, 0, 0x20, 0x41. Mouse buttons share a byte with their
  // state: 0x21 is button 1 with the down bit 0x20, and 0x60 adds the double-click bit 0x40 for
  // button 0. Item -1 travels as 255 and is read back as -1.
  return {
      {"ready",
       [](CNetPacket& p, CGamePlayerRecord&) { CPlayerReadyMessage::GetInstance().Write(p); },
       {3},
       "MarkPlayerReady(1)"},
      {"mouse move",
       [](CNetPacket& p, CGamePlayerRecord& r) { CMouseMoveMessage::GetInstance().Write(p, r, 300, 200); },
       {4, 0x2c, 0x01, 0xc8, 0x00},
       "MoveCursor(300,200,1)"},
      {"press",
       [](CNetPacket& p, CGamePlayerRecord&) { CMouseButtonMessage::GetInstance().Write(p, 1, 10, 20, true, false); },
       {5, 0x21, 10, 0, 20, 0},
       "PressButton(1,Down,10,20,1)"},
      {"double click",
       [](CNetPacket& p, CGamePlayerRecord&) { CMouseButtonMessage::GetInstance().Write(p, 0, 1, 2, true, true); },
       {5, 0x60, 1, 0, 2, 0},
       "PressButton(0,Double,1,2,1)"},
      {"release",
       [](CNetPacket& p, CGamePlayerRecord&) {
         // A release sets neither state bit, so the byte is the bare button number 2. The x of
         // 65535 is the top of the 16-bit range and must come back as 65535: a receiver reading
         // signed values would report -1.
         CMouseButtonMessage::GetInstance().Write(p, 2, 65535, 0, false, false);
       },
       {5, 0x02, 0xff, 0xff, 0, 0},
       "PressButton(2,Up,65535,0,1)"},
      {"select item",
       [](CNetPacket& p, CGamePlayerRecord&) { CSelectItemMessage::GetInstance().Write(p, 7); },
       {6, 7},
       "SelectItemForPlayer(7,1)"},
      {"select no item",
       [](CNetPacket& p, CGamePlayerRecord&) { CSelectItemMessage::GetInstance().Write(p, -1); },
       {6, 255},
       "SelectItemForPlayer(-1,1)"},
      {"member order",
       [](CNetPacket& p, CGamePlayerRecord&) {
         // Member and flags share one byte: the low four bits hold the member, the high four the
         // flags. Here 0x53 is 3 plus 0x10 and 0x40 for the first and third flags, so a member
         // number has to stay below 16.
         CMemberOrderMessage::GetInstance().Write(p, 3, true, false, true, false);
       },
       {7, 0x53},
       "ClickTeamMember(3,1,0,1,0,1)"},
      {"member order, all flags",
       [](CNetPacket& p, CGamePlayerRecord&) {
         // The second and fourth flags, clear in the case before, add 0x20 and 0x80 here, which
         // fills the upper half: 0xf0 + 5 = 0xf5. The member number must come through untouched
         // beside them.
         CMemberOrderMessage::GetInstance().Write(p, 5, true, true, true, true);
       },
       {7, 0xf5},
       "ClickTeamMember(5,1,1,1,1,1)"},
      {"whole team",
       [](CNetPacket& p, CGamePlayerRecord&) { CSelectEntireTeamMessage::GetInstance().Write(p); },
       {8},
       "SelectWholeTeam(1)"},
      {"store group",
       [](CNetPacket& p, CGamePlayerRecord&) { CStoreSelectionGroupMessage::GetInstance().Write(p, 5); },
       {9, 5},
       "StoreSelectionGroup(5,1)"},
      {"recall group",
       [](CNetPacket& p, CGamePlayerRecord&) { CRecallSelectionGroupMessage::GetInstance().Write(p, 0); },
       {10, 0},
       "RecallSelectionGroup(0,1)"},
      {"move mode",
       [](CNetPacket& p, CGamePlayerRecord&) { CSetMovementModeMessage::GetInstance().Write(p, 3); },
       {11, 3},
       "SetSelectedMovementMode(3,1)"},
      {"charge items",
       [](CNetPacket& p, CGamePlayerRecord&) { CSelectedItemActionMessage::GetInstance().Write(p, 9); },
       {12, 9},
       "SwitchSelectedChargeItems(1,1)"},
      {"weapon setting",
       [](CNetPacket& p, CGamePlayerRecord&) { CSetWeaponSettingMessage::GetInstance().Write(p, 1); },
       {13, 1},
       "SetWeaponSetting(1,1)"},
      {"overload",
       [](CNetPacket& p, CGamePlayerRecord&) { CSetWeaponOverloadMessage::GetInstance().Write(p, true, 10.0f); },
       {14, 1, 0x00, 0x00, 0x20, 0x41},
       "SetWeaponSettingPair(1,10,1)"},
      {"centre on member",
       [](CNetPacket& p, CGamePlayerRecord&) { CCenterOnMemberMessage::GetInstance().Write(p, 2); },
       {15, 2},
       "RequestViewJumpToMember(2,1)"},
      {"skip",
       [](CNetPacket& p, CGamePlayerRecord&) { CRequestPendingMessage::GetInstance().Write(p); },
       {16},
       "RequestJumpToEvent(1)"},
      {"view centre",
       [](CNetPacket& p, CGamePlayerRecord&) { CSetViewCenterMessage::GetInstance().Write(p, 1.5f, -2.0f); },
       {17, 0x00, 0x00, 0xc0, 0x3f, 0x00, 0x00, 0x00, 0xc0},
       "CenterViewAt(1.5,-2,1)"},
      {"objectives",
       [](CNetPacket& p, CGamePlayerRecord&) { CRequestObjectivesMessage::GetInstance().Write(p); },
       {18},
       "SendObjectivesTo(1)"},
      {"jump view",
       [](CNetPacket& p, CGamePlayerRecord&) { CJumpViewMessage::GetInstance().Write(p, -5, 70000); },
       {19, 0xfb, 0xff, 0xff, 0xff, 0x70, 0x11, 0x01, 0x00},
       "RequestViewJump(-5,70000,1)"},
      {"controlled",
       [](CNetPacket& p, CGamePlayerRecord&) { CJumpToControlledMessage::GetInstance().Write(p); },
       {20},
       "JumpToControlledEntity(1)"},
      {"chat", [](CNetPacket& p, CGamePlayerRecord&) { CChatMessage::GetInstance().Write(p, "Hi"); },
       Concat({{21}, Text("Hi")}), "QueueChatLine(Hi,1)"},
      {"empty chat",
       [](CNetPacket& p, CGamePlayerRecord&) { CChatMessage::GetInstance().Write(p, ""); },
       {21, 0, 0},
       "QueueChatLine(,1)"},
      {"member click",
       [](CNetPacket& p, CGamePlayerRecord&) { CMemberClickMessage::GetInstance().Write(p, 5, true); },
       {22, 0x85},
       "UseItemOnMember(5,1,1)"},
      {"team-bar hover",
       [](CNetPacket& p, CGamePlayerRecord& r) { CTeamBarHoverMessage::GetInstance().Write(p, r, 4); },
       {23, 4},
       "SetHoveredMember(4,1)"},
      {"vision state",
       [](CNetPacket& p, CGamePlayerRecord& r) { CSetVisionStateMessage::GetInstance().Write(p, r, 1); },
       {24, 1},
       "SetVisionCones(1,1)"},
      {"scroll keys",
       [](CNetPacket& p, CGamePlayerRecord& r) { CSetScrollKeysMessage::GetInstance().Write(p, r, 9); },
       {25, 9},
       "SetScrollDirection(9,1)"},
      {"vision cone",
       [](CNetPacket& p, CGamePlayerRecord&) { CToggleVisionConeMessage::GetInstance().Write(p, true); },
       {26, 1},
       "ToggleMemberVisionCone(1,1)"},
      {"remote mines",
       [](CNetPacket& p, CGamePlayerRecord&) { CDestroyByNameMessage::GetInstance().Write(p, "Remote Mine"); },
       Concat({{27}, Text("Remote Mine")}), "DestroyByName(Remote Mine,1)"},
      {"cancel",
       [](CNetPacket& p, CGamePlayerRecord&) { CCancelOrdersMessage::GetInstance().Write(p); },
       {28},
       "CancelOrders(1)"},
      {"view refresh",
       [](CNetPacket& p, CGamePlayerRecord&) { CSetViewRefreshMessage::GetInstance().Write(p, false); },
       {29, 0},
       "SetViewRefresh(0,1)"},
  };
}

// Host to player (the noise messages aside: they fill a list of their own).
inline std::vector<SMessageCase> HostReportCases()
{
  // Static because the writer of the "box" row gets its address when the row is run, after this
  // function has returned; a plain local would be gone by then. It also lets the lambda name it
  // without a capture. On the wire a leading 1 announces four 16-bit edges, 300 as 0x2c, 0x01 and
  // 400 as 0x90, 0x01, while a null box is a single 0 and turns into the hide call.
  static const CRect box(1, 2, 300, 400);
  return {
      {"cursor", [](CNetPacket& p, CGamePlayerRecord& r) { CSetCursorMessage::GetInstance().Write(p, r, 3, "Use"); },
       Concat({{17, 3}, Text("Use")}), "SetCursorByIndex(3,Use)"},
      {"no cursor",
       [](CNetPacket& p, CGamePlayerRecord& r) { CSetCursorMessage::GetInstance().Write(p, r, -1, nullptr); },
       Concat({{17, 255}, Text("")}), "SetCursorByIndex(-1,)"},
      {"box",
       [](CNetPacket& p, CGamePlayerRecord& r) { CSelectionBoxMessage::GetInstance().Write(p, r, &box); },
       {18, 1, 1, 0, 2, 0, 0x2c, 0x01, 0x90, 0x01},
       "ShowSelectionBox(1,2,300,400)"},
      {"no box",
       [](CNetPacket& p, CGamePlayerRecord& r) { CSelectionBoxMessage::GetInstance().Write(p, r, nullptr); },
       {18, 0},
       "HideSelectionBox()"},
      {"inventory",
       [](CNetPacket& p, CGamePlayerRecord&) {
         // A count byte of 2 comes first, then three bytes an entry: the item in one and a signed
         // 16-bit amount in two, so 5 is 5, 0 and -1 is 0xff, 0xff. The flag and the selected item
         // close the packet. With an empty list, as in the next case, the count is 0 and the flag
         // follows at once.
         CInventoryListMessage::GetInstance().Write(p, {{2, 5}, {4, -1}}, true, 4);
       },
       {19, 2, 2, 5, 0, 4, 0xff, 0xff, 1, 4},
       "ShowInventory(2x5 4x-1,1,4)"},
      {"inventory selection",
       [](CNetPacket& p, CGamePlayerRecord&) { CInventoryListMessage::GetInstance().Write(p, {}, false, -1); },
       {19, 0, 0, 255},
       "ShowInventory(,0,-1)"},
      {"current item",
       [](CNetPacket& p, CGamePlayerRecord&) { CSetCurrentItemMessage::GetInstance().Write(p, 255); },
       {20, 255},
       "SetSelectedItemIndex(-1)"},
      {"close",
       [](CNetPacket& p, CGamePlayerRecord&) { CCloseMessageWindowMessage::GetInstance().Write(p); },
       {21},
       "CloseMessageWindow()"},
      {"team-bar flags",
       [](CNetPacket& p, CGamePlayerRecord& r) { CTeamBarFlagsMessage::GetInstance().Write(p, r, 5, 1); },
       {22, 5, 1},
       "SetTeamBarFlags(5,1)"},
      {"preload",
       [](CNetPacket& p, CGamePlayerRecord&) { CPreloadMemberMessage::GetInstance().Write(p, 2); },
       {23, 2},
       "PreloadMemberData(2)"},
      {"forget",
       [](CNetPacket& p, CGamePlayerRecord&) { CForgetPreloadedMemberMessage::GetInstance().Write(p, 2); },
       {24, 2},
       "ForgetPreloadedMember(2)"},
      {"hovering",
       [](CNetPacket& p, CGamePlayerRecord&) { CTeamInfoFlagMessage::GetInstance().Write(p, 3, true); },
       {25, 3, 1},
       "SetMemberInfoFlag(3,1)"},
      {"damage",
       [](CNetPacket& p, CGamePlayerRecord&) { CTeamInfoValueMessage::GetInstance().Write(p, 3, 0.5f, true); },
       {26, 3, 0x00, 0x00, 0x00, 0x3f, 1},
       "ShowMemberDamage(3,0.5,1)"},
      {"load map", [](CNetPacket& p, CGamePlayerRecord&) { CLoadMapMessage::GetInstance().Write(p, "Test"); },
       Concat({{27}, Text("Test")}), "LoadMap(Test,0)"},
      {"switch map", [](CNetPacket& p, CGamePlayerRecord&) { CSwitchMapMessage::GetInstance().Write(p, "Test"); },
       Concat({{28}, Text("Test")}), "LoadMap(Test,1)"},
      {"dialog line",
       [](CNetPacket& p, CGamePlayerRecord&) { CGameEventMessage::GetInstance().WriteDialogLine(p, 1, 2, -1, 4); },
       {29, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 4, 0, 0, 0},
       "ShowDialogLine(1,2,-1,4)"},
      {"info text",
       [](CNetPacket& p, CGamePlayerRecord&) { CGameEventMessage::GetInstance().WriteInfoText(p, "Hello", 3); },
       Concat({{29, 1}, Text("Hello"), {3, 0, 0, 0}}), "SetInfoText(Hello,3)"},
      {"objective 0x92",
       [](CNetPacket& p, CGamePlayerRecord&) {
         // The number, the state and both flags are packed into the one byte after the text: 0x92
         // is 2 in the low bits plus 0x10 and 0x80 for the state of 1 and the last flag. The flag
         // passed as false leaves its bit clear.
         CObjectiveLineMessage::GetInstance().Write(p, "Gate", 2, 1, false, true);
       },
       Concat({{30}, Text("Gate"), {0x92}}), "AddObjectiveLine(Gate,2,1,0,1)"},
      {"menu text", [](CNetPacket& p, CGamePlayerRecord&) { CMenuTextMessage::GetInstance().Write(p, "Done", true); },
       Concat({{31}, Text("Done"), {1}}), "PassMenuText(Done,1)"},
      {"chat line", [](CNetPacket& p, CGamePlayerRecord&) { CChatToClientMessage::GetInstance().Write(p, "Ann: Hi"); },
       Concat({{32}, Text("Ann: Hi")}), "QueueTextLine(Ann: Hi)"},
      {"ready query",
       [](CNetPacket& p, CGamePlayerRecord&) { CReadyQueryMessage::GetInstance().Write(p); },
       {33},
       "AnswerReadyQuery()"},
      {"member data",
       [](CNetPacket& p, CGamePlayerRecord&) { CPreloadMemberDataMessage::GetInstance().Write(p, 6); },
       {34, 6, 0, 0, 0},
       "PreloadClientMemberData(6)"},
      {"start mission",
       [](CNetPacket& p, CGamePlayerRecord&) {
         // Two texts stand back to back, each with its own length, followed by a 32-bit count and
         // 32-bit roster numbers: 2, then 1 and 3, twelve bytes in all.
         CStartMissionMessage::GetInstance().Write(p, "Test", "Start", {1, 3});
       },
       Concat({{35}, Text("Test"), Text("Start"), {2, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0}}),
       "StartMission(Test,Start,1 3)"},
      {"preload team",
       [](CNetPacket& p, CGamePlayerRecord&) {
         // The count is 32 bits wide as in the start-mission packet, but the members take one byte
         // each, so the same list {1, 3} needs six bytes here instead of twelve.
         CPreloadTeamMessage::GetInstance().Write(p, {1, 3});
       },
       {36, 2, 0, 0, 0, 1, 3},
       "PreloadTeam(1 3)"},
      {"response",
       [](CNetPacket& p, CGamePlayerRecord&) { CMemberResponseMessage::GetInstance().Write(p, 2, -1); },
       {37, 2, 0, 0, 0, 0xff, 0xff, 0xff, 0xff},
       "PlayMemberResponse(2,-1)"},
      {"voice",
       [](CNetPacket& p, CGamePlayerRecord&) { CTeamInfoVoiceMessage::GetInstance().Write(p, 2, 9); },
       {38, 2, 0, 0, 0, 9, 0, 0, 0},
       "PlayMemberVoice(2,9)"},
      {"mission time",
       [](CNetPacket& p, CGamePlayerRecord&) { CSetGameValueMessage::GetInstance().Write(p, 90.25f); },
       {39, 0x00, 0x80, 0xb4, 0x42},
       "SetDisplayedMissionTime(90.25)"},
      {"paused",
       [](CNetPacket& p, CGamePlayerRecord&) { CSetGameFlagMessage::GetInstance().Write(p, true); },
       {40, 1},
       "SetPausedByHost(1)"},
      {"vision echo",
       [](CNetPacket& p, CGamePlayerRecord&) { CVisionStateMessage::GetInstance().Write(p, 2); },
       {41, 2},
       "SetVisionState(2)"},
      {"inventory bar",
       [](CNetPacket& p, CGamePlayerRecord&) { CRefreshInventoryBarMessage::GetInstance().Write(p, true); },
       {42, 1},
       "RefreshInventoryBar(1)"},
      {"markers",
       [](CNetPacket& p, CGamePlayerRecord&) {
         const std::uint8_t bytes[] = {1, 2, 3, 4};
         // The count is passed apart from the array and has to match its length. It goes out in 32
         // bits, ahead of the bytes themselves in unchanged order.
         CMinimapMarkersMessage::GetInstance().Write(p, bytes, 4);
       },
       {44, 4, 0, 0, 0, 1, 2, 3, 4},
       "SetMinimapMarkers(1 2 3 4)"},
      {"scanner", [](CNetPacket& p, CGamePlayerRecord&) { COmnivexTextMessage::GetInstance().Write(p, "Scan"); },
       Concat({{45}, Text("Scan")}), "SetOmnivexText(Scan)"},
      {"button",
       [](CNetPacket& p, CGamePlayerRecord&) { CButtonStateMessage::GetInstance().Write(p, 1, true); },
       {46, 1, 0, 0, 0, 1},
       "SetButtonState(1,1)"},
      {"points",
       [](CNetPacket& p, CGamePlayerRecord&) {
         const std::uint8_t bytes[] = {7, 8, 9};
         // Close to the markers packet, but with a count of 16 bits: 3, 0 and then the three
         // bytes. The two layouts are not interchangeable.
         CMinimapPointsMessage::GetInstance().Write(p, bytes, 3);
       },
       {47, 3, 0, 7, 8, 9},
       "MinimapPoints(7 8 9)"},
  };
}

} // namespace Kit
