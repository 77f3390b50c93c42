#pragma once
// IHostReportHandler: what a player's game shows when the host reports to it
// (the host-to-player messages). The messages read and check their payload,
// then call one operation; the game sets the one handler at start-up, and it
// serves whichever game is dispatching. Tests put a recording handler in its
// place.

#include <cstddef>
#include <cstdint>
#include <vector>

// One entry of the inventory strip: an item definition and its quantity (-1
// for items that are not counted).
struct SInventoryEntry {
  int definition = 0;
  int quantity = 0;
};

class IHostReportHandler
{
public:
  virtual ~IHostReportHandler() = default;

  // --- Limits of the receiving game, for checking the host's indices ---
  // Entries of the item definition list.
  virtual int GetItemDefinitionCount() = 0;
  // Entries of the roster (member ids, preloaded members).
  virtual int GetRosterSize() = 0;
  // Whether the map file name names a map the game may load.
  virtual bool IsKnownMap(const char* name) = 0;

  // --- What the local interface shows ---
  // Cursor index -1 for none.
  virtual void SetCursorByIndex(int index, const char* name) = 0;
  virtual void ShowSelectionBox(int left, int top, int right, int bottom) = 0;
  virtual void HideSelectionBox() = 0;
  // Selected definition -1 for none; show true for the whole strip.
  virtual void ShowInventory(const std::vector<SInventoryEntry>& items, bool show, int selected) = 0;
  virtual void SetSelectedItemIndex(int item) = 0;
  virtual void CloseMessageWindow() = 0;
  virtual void SetTeamBarFlags(int selectedBits, int voiceBits) = 0;
  virtual void PreloadMemberData(int member) = 0;
  virtual void ForgetPreloadedMember(int member) = 0;
  virtual void SetMemberInfoFlag(int member, bool flag) = 0;
  virtual void ShowMemberDamage(int member, float fraction, bool show) = 0;
  // Load a map by file name; switchTo makes it the local player's map. The
  // host is then told this player is ready again: it waits for that.
  virtual void LoadMap(const char* name, bool switchTo) = 0;
  virtual void ShowDialogLine(int script, int line, int member, int icon) = 0;
  virtual void SetInfoText(const char* text, int icon) = 0;
  virtual void QueueTextLine(const char* text) = 0;
  virtual void PreloadClientMemberData(int member) = 0;
  virtual void StartMission(const char* map, const char* spawn, const std::vector<int>& members) = 0;
  virtual void PreloadTeam(const std::vector<int>& members) = 0;
  // Kind -1 is the generic response.
  virtual void PlayMemberResponse(int member, int kind) = 0;
  virtual void PlayMemberVoice(int member, int item) = 0;
  virtual void SetDisplayedMissionTime(float seconds) = 0;
  virtual void SetPausedByHost(bool paused) = 0;
  virtual void SetVisionState(int state) = 0;
  virtual void RefreshInventoryBar(bool enabled) = 0;
  // Marker bytes, two a marker.
  virtual void SetMinimapMarkers(const std::uint8_t* bytes, std::size_t count) = 0;
  virtual void SetOmnivexText(const char* text) = 0;
  virtual void SetButtonState(int kind, bool state) = 0;
};

void SetHostReportHandler(IHostReportHandler* handler);
IHostReportHandler* GetHostReportHandler();
