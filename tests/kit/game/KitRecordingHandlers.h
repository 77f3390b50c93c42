/*
 * Turns calls on three handler interfaces into text, so a test can compare what arrived, and in
 * what order, with one string. Constructing the object saves the installed handlers and puts
 * itself in their place; destroying it puts them back. In between, the query methods answer from
 * the public limits, which a test may change at any time, while the other overrides hand their
 * arguments to Add, which appends a line to calls. Take joins those lines and empties the list.
 * Minimap points come through a receiver function instead of an interface, so they find the object
 * through the static s_current.
 */
#pragma once
// Handlers that record each call of the player commands, the host reports
// and the game's mission messages as one line ("Name(arg,arg,...)"), put in
// place of the game's own for the life of the object.

#include "game/messages/HostReportHandler.h"
#include "game/messages/PlayerCommandHandler.h"
#include "net/MinimapPointsMessage.h"
#include "net/NetGameHandler.h"

#include <sstream>
#include <string>
#include <vector>

namespace Kit
{

// Keep one object alive at a time: they share s_current, and the destructor sets it to null.
class CRecordingHandlers : public IPlayerCommandHandler, public IHostReportHandler, public INetGameHandler
{
public:
  // Limits the messages check indices against.
  int players = 2;
  int teamSize = 6;
  int weaponSettings = 2;
  int itemDefinitions = 10;
  int rosterSize = 8;
  // In order of arrival. Reading it directly leaves the lines in place, unlike Take.
  std::vector<std::string> calls;

  // The initialisers read the installed handlers before the body replaces them; the other way
  // round, the destructor would put this object back.
  CRecordingHandlers()
      : m_commands(GetPlayerCommandHandler()), m_reports(GetHostReportHandler()), m_game(GetNetGameHandler()),
        m_points(CMinimapPointsMessage::GetReceiver())
  {
    SetPlayerCommandHandler(this);
    SetHostReportHandler(this);
    SetNetGameHandler(this);
    // Set before the receiver is installed, because the lambda uses s_current without a null
    // check.
    s_current = this;
    CMinimapPointsMessage::SetReceiver(
        [](const std::uint8_t* bytes, std::size_t count) { s_current->Add("MinimapPoints", Bytes(bytes, count)); });
  }
  ~CRecordingHandlers() override
  {
    SetPlayerCommandHandler(m_commands);
    SetHostReportHandler(m_reports);
    SetNetGameHandler(m_game);
    // The receiver goes back before s_current is cleared, so the lambda can't be called with a
    // null object.
    CMinimapPointsMessage::SetReceiver(m_points);
    s_current = nullptr;
  }
  // A copy would hold the same saved handlers and, on its own destruction, put them back while the
  // first object still expects to be installed.
  CRecordingHandlers(const CRecordingHandlers&) = delete;
  CRecordingHandlers& operator=(const CRecordingHandlers&) = delete;

  // --- IPlayerCommandHandler ---
  bool IsPlayer(int player) override { return player >= 0 && player < players; }
  int GetTeamSize() override { return teamSize; }
  int GetWeaponSettingCount() override { return weaponSettings; }
  void MoveCursor(int x, int y, int p) override { Add("MoveCursor", x, y, p); }
  void PressButton(int button, EButtonEvent event, int x, int y, int p) override
  {
    // Indexed by the event's numeric value, so the order must match EButtonEvent and only 0 to 2
    // are valid; 2 is written as "Double".
    const char* names[] = {"Down", "Up", "Double"};
    Add("PressButton", button, names[static_cast<int>(event)], x, y, p);
  }
  void SelectItemForPlayer(int item, int p) override { Add("SelectItemForPlayer", item, p); }
  void ClickTeamMember(int m, bool add, bool shift, bool ctrl, bool dbl, int p) override
  {
    // Flags come out as 1 or 0: member 3 with add set, the rest clear, for player 1 reads
    // "ClickTeamMember(3,1,0,0,0,1)".
    Add("ClickTeamMember", m, add, shift, ctrl, dbl, p);
  }
  void SelectWholeTeam(int p) override { Add("SelectWholeTeam", p); }
  void StoreSelectionGroup(int g, int p) override { Add("StoreSelectionGroup", g, p); }
  void RecallSelectionGroup(int g, int p) override { Add("RecallSelectionGroup", g, p); }
  void SetSelectedMovementMode(int m, int p) override { Add("SetSelectedMovementMode", m, p); }
  void SwitchSelectedChargeItems(bool on, int p) override { Add("SwitchSelectedChargeItems", on, p); }
  void SetWeaponSetting(int s, int p) override { Add("SetWeaponSetting", s, p); }
  // Seconds take the stream's default float format, without trailing zeros: true, 2.0 and player 0
  // give "SetWeaponSettingPair(1,2,0)".
  void SetWeaponSettingPair(bool on, float seconds, int p) override { Add("SetWeaponSettingPair", on, seconds, p); }
  void RequestViewJumpToMember(int m, int p) override { Add("RequestViewJumpToMember", m, p); }
  void RequestJumpToEvent(int p) override { Add("RequestJumpToEvent", p); }
  void CenterViewAt(float x, float y, int p) override { Add("CenterViewAt", x, y, p); }
  void RequestViewJump(int x, int y, int p) override { Add("RequestViewJump", x, y, p); }
  void JumpToControlledEntity(int p) override { Add("JumpToControlledEntity", p); }
  // Text goes in without quotes or escapes, so a comma inside it looks just like the one between
  // arguments.
  void QueueChatLine(const char* text, int p) override { Add("QueueChatLine", text, p); }
  void UseItemOnMember(int m, bool flag, int p) override { Add("UseItemOnMember", m, flag, p); }
  void SetHoveredMember(int slot, int p) override { Add("SetHoveredMember", slot, p); }
  void SetVisionCones(int state, int p) override { Add("SetVisionCones", state, p); }
  void SetScrollDirection(int d, int p) override { Add("SetScrollDirection", d, p); }
  void ToggleMemberVisionCone(bool flag, int p) override { Add("ToggleMemberVisionCone", flag, p); }
  void DestroyByName(const char* name, int p) override { Add("DestroyByName", name, p); }
  void CancelOrders(int p) override { Add("CancelOrders", p); }
  void SetViewRefresh(bool on, int p) override { Add("SetViewRefresh", on, p); }

  // --- IHostReportHandler ---
  int GetItemDefinitionCount() override { return itemDefinitions; }
  int GetRosterSize() override { return rosterSize; }
  // Every name but exactly "Missing" counts as known, which lets a test choose the unknown-map
  // case by name alone. The name must not be null.
  bool IsKnownMap(const char* name) override { return std::string(name) != "Missing"; }
  void SetCursorByIndex(int index, const char* name) override { Add("SetCursorByIndex", index, name); }
  void ShowSelectionBox(int l, int t, int r, int b) override { Add("ShowSelectionBox", l, t, r, b); }
  void HideSelectionBox() override { Add("HideSelectionBox"); }
  void ShowInventory(const std::vector<SInventoryEntry>& items, bool show, int selected) override
  {
    std::ostringstream list;
    for (const SInventoryEntry& item : items) {
      // A fresh stream stands at position 0, so the first entry gets no space before it. Spaces,
      // not commas, keep the whole list readable as one argument: "4x2 7x1".
      list << (list.tellp() > 0 ? " " : "") << item.definition << "x" << item.quantity;
    }
    Add("ShowInventory", list.str(), show, selected);
  }
  void SetSelectedItemIndex(int item) override { Add("SetSelectedItemIndex", item); }
  void CloseMessageWindow() override { Add("CloseMessageWindow"); }
  void SetTeamBarFlags(int selected, int voice) override { Add("SetTeamBarFlags", selected, voice); }
  void PreloadMemberData(int m) override { Add("PreloadMemberData", m); }
  void ForgetPreloadedMember(int m) override { Add("ForgetPreloadedMember", m); }
  void SetMemberInfoFlag(int m, bool flag) override { Add("SetMemberInfoFlag", m, flag); }
  void ShowMemberDamage(int m, float fraction, bool show) override { Add("ShowMemberDamage", m, fraction, show); }
  void LoadMap(const char* name, bool switchTo) override { Add("LoadMap", name, switchTo); }
  void ShowDialogLine(int s, int l, int m, int icon) override { Add("ShowDialogLine", s, l, m, icon); }
  void SetInfoText(const char* text, int icon) override { Add("SetInfoText", text, icon); }
  void QueueTextLine(const char* text) override { Add("QueueTextLine", text); }
  void PreloadClientMemberData(int m) override { Add("PreloadClientMemberData", m); }
  void StartMission(const char* map, const char* spawn, const std::vector<int>& members) override
  {
    // Members 0 and 2 become the single last argument "0 2"; an empty list leaves nothing after
    // the last comma.
    Add("StartMission", map, spawn, Ints(members));
  }
  void PreloadTeam(const std::vector<int>& members) override { Add("PreloadTeam", Ints(members)); }
  void PlayMemberResponse(int m, int kind) override { Add("PlayMemberResponse", m, kind); }
  void PlayMemberVoice(int m, int item) override { Add("PlayMemberVoice", m, item); }
  void SetDisplayedMissionTime(float seconds) override { Add("SetDisplayedMissionTime", seconds); }
  void SetPausedByHost(bool paused) override { Add("SetPausedByHost", paused); }
  void SetVisionState(int state) override { Add("SetVisionState", state); }
  void RefreshInventoryBar(bool enabled) override { Add("RefreshInventoryBar", enabled); }
  void SetMinimapMarkers(const std::uint8_t* bytes, std::size_t count) override
  {
    Add("SetMinimapMarkers", Bytes(bytes, count));
  }
  void SetOmnivexText(const char* text) override { Add("SetOmnivexText", text); }
  void SetButtonState(int kind, bool state) override { Add("SetButtonState", kind, state); }

  // --- INetGameHandler ---
  void AddObjectiveLine(const char* text, int state, int display, bool required, bool clearFirst) override
  {
    Add("AddObjectiveLine", text, state, display, required, clearFirst);
  }
  void PassMenuText(const char* text, bool mode) override { Add("PassMenuText", text, mode); }
  void SendObjectivesTo(int p) override { Add("SendObjectivesTo", p); }
  void MarkPlayerReady(int p) override { Add("MarkPlayerReady", p); }
  void SetPlayerReadyFlag(int p, bool ready) override { Add("SetPlayerReadyFlag", p, ready ? 1 : 0); }
  void AnswerReadyQuery() override { Add("AnswerReadyQuery"); }

  // The calls so far, joined by "; ", and forgotten.
  std::string Take()
  {
    // Stays empty when nothing was recorded, so comparing with "" checks that no call came
    // through.
    std::string joined;
    for (const std::string& call : calls) {
      joined += (joined.empty() ? "" : "; ") + call;
    }
    // Without this the next Take would repeat these calls; with it, each result covers just the
    // calls since the one before.
    calls.clear();
    return joined;
  }

private:
  template <typename... TArgs> void Add(const char* name, const TArgs&... args)
  {
    std::ostringstream line;
    line << name << "(";
    // Empty for the first argument and "," from then on; the fold runs left to right, so arguments
    // keep their order. With no arguments the fold expands to nothing and leaves this unused,
    // hence the attribute, and the line is just "HideSelectionBox()".
    [[maybe_unused]] const char* separator = "";
    ((line << separator << args, separator = ","), ...);
    line << ")";
    calls.push_back(line.str());
  }
  static std::string Ints(const std::vector<int>& values)
  {
    std::ostringstream list;
    for (int value : values) {
      list << (list.tellp() > 0 ? " " : "") << value;
    }
    return list.str();
  }
  static std::string Bytes(const std::uint8_t* bytes, std::size_t count)
  {
    // Widened to int because a stream writes a uint8_t as a character: the bytes 65 and 7 give "65
    // 7", not "A" and a control code.
    std::vector<int> values(bytes, bytes + count);
    return Ints(values);
  }

  // Saved only to be put back; this object doesn't own them.
  IPlayerCommandHandler* m_commands;
  IHostReportHandler* m_reports;
  INetGameHandler* m_game;
  CMinimapPointsMessage::Receiver m_points;
  static inline CRecordingHandlers* s_current = nullptr;
};

} // namespace Kit
