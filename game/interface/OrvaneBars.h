#pragma once
// The in-game bars, as one role of the game object: the windows play shows
// in front of the root window (the inventory and team bars, the button box,
// the info bar, the pause-time window, the chat line and list; the dialog
// window through the dialog lines), what their clicks send to the host, and
// the host's reports that fill them. It is the side the front end's bars
// reach (SetInGameCommands). COrvane owns it; the skip of a game script and
// the received text lines it hands back to the game.

#include "frontend/hooks/InGameCommands.h"

#include <vector>

class CButtonBox;
class CJWindow;
class COrvane;
class CPauseTimeWindow;
struct SInventoryBarItem;

class COrvaneBars : public CInGameCommands
{
public:
  explicit COrvaneBars(COrvane& game) : m_game(game) {}
  COrvaneBars(const COrvaneBars&) = delete;
  COrvaneBars& operator=(const COrvaneBars&) = delete;

  // The in-game windows made anew when play begins, in their order on
  // screen (the info bar in front): the bars, the button box, the info bar,
  // the pause-time window, the hidden dialog window and chat windows.
  void OpenGameWindows();
  // Every in-game window taken down when play ends.
  void CloseGameWindows();
  // The bars made anew, the inventory bar first, each opened in front of the
  // root window (none without one).
  void CreateGameBars();
  // The chat input line and output list made anew, opened in front of the
  // root window and hidden until they have something to show.
  void CreateChatWindows();
  void DestroyChatWindows();
  // The chat input line of the in-game interface (not owned); none until
  // the chat windows are made, or a test sets one.
  void SetChatInputLine(CJWindow* line) { m_chatInputLine = line; }
  CJWindow* GetChatInputLine() const { return m_chatInputLine; }
  bool IsChatInputShown() const;
  // The pause-time window made anew and opened (not centred); null without
  // a root window.
  CPauseTimeWindow* CreatePauseTimeWindow();
  // This game's pause-time window while the root window shows it; null
  // otherwise.
  CPauseTimeWindow* GetPauseTimeWindow();
  // The info bar while the root window shows it; null otherwise.
  CJWindow* GetInfoBar();
  // The button box while the root window shows it; null otherwise.
  CButtonBox* GetButtonBox();

  // The local player's commands from the team bar and the inventory strip,
  // written into record 0's player-to-host packet; nothing outside play.
  void SendTeamBarClick(int slot, bool add, bool shift, bool ctrl, bool doubleClick) override;
  void SendViewJumpToMember(int slot) override;
  void SendUseItemOnMember(int slot, bool doubleClick) override;
  // Written only when the slot differs from the last one sent.
  void SendTeamBarHover(int slot) override;
  void SendSelectItem(int definition) override;
  // The info bar's item pop-up closes (it shows no item).
  void CloseInfoPopup() override;
  bool HasActiveProcess() const override;
  CSequence* GetPlayfieldCursor() const override;
  // The dialog lines' window (COrvaneDialogLines::ShowDialogText).
  void ShowDialogText(const CDialogLine* line, const char* voicePath, int icon) override;
  // Player 0's request to skip the running process, served at the next
  // step (COrvaneProcessRunner::RequestJump).
  void SendJumpToEvent() override;
  // The chat input's text as the local player's chat message to the host.
  void SendChatText(const char* text) override;
  // The interface's line handler, handed on to the network messages.
  void SetTextLineHandler(std::function<void(const char*)> handler) override;

  // The host's reports to the bars: the selection shown on the team bar
  // (emptying the inventory strip first), the strip refreshed in place or
  // rebuilt with the chosen kind (-1 none), and whether an item is chosen.
  void SetTeamBarFlags(int selectedBits, int voiceBits);
  void ShowInventoryOf(const std::vector<SInventoryBarItem>& items, int definition);
  void SelectInventorySlot(const std::vector<SInventoryBarItem>& items, int definition);
  void RefreshInventoryBar(bool enabled);

private:
  COrvane& m_game;
  // Shown by (and owned by) the root window while play lasts.
  CJWindow* m_infoBar = nullptr;
  CJWindow* m_buttonBox = nullptr;
  CJWindow* m_chatInputLine = nullptr;
};
