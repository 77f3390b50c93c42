#pragma once
// CNetLobbyScreen: where the players of a network game meet before a
// mission (menu id 11, "Net Lobby"): the players, a chat, the missions the
// host may start and the chosen one's lobby text. The host picks a mission
// and starts a five-second countdown; every machine answers each countdown
// message with ready, and once the countdown is over and every player is
// ready the host sends the start, which each machine receives through its
// own packet and leaves for the game flow's network start. A client shows
// what the host's messages say: it neither chooses nor starts.

#include "frontend/lists/FlatListSource.h"
#include "frontend/screens/BackgroundScreen.h"
#include "frontend/screens/OpenScreens.h"

#include <cstdint>
#include <vector>

class CJListBox;
class CJMenuButton;
class CJWindow;
class CLayerGame;
class CLobbyChatInput;
class CLobbyChatWindow;
class CLobbyMissionText;
class CLobbyPlayerList;
class CJImageWindow;
class COrvaneNetLobbyMenu;
class COrvaneSaveData;

class CNetLobbyScreen : public CBackgroundScreen
{
public:
  static constexpr int kMenuId = 11;
  static constexpr float kCountdownSeconds = 5.0f;
  static constexpr float kStateInterval = 1.0f;
  // The game flow's network mission start.
  static constexpr int kNetworkStartStep = 8;
  // "Net Game"/"Game Info" when the settings have none: mission 1 only.
  static constexpr int kDefaultMissionMask = 2;
  static constexpr int kNoMission = -1;
  static constexpr int kNoSecondsShown = -1;
  static constexpr const char* kCountdownText = "Mission starting in %d seconds.";

  // Built by the game flow for the game running now (GetLayerGame); the
  // game's controls are locked while it exists.
  explicit CNetLobbyScreen(CJWindow* parent);
  // Clears the game's text-line handler.
  ~CNetLobbyScreen() override;
  // Closing lets go of the game: the text-line handler and the open lobby
  // are cleared and the controls unlocked (the window is deleted later,
  // maybe after the game).
  void Destroy() override;

  // The open lobby of the game; null when it has none.
  static CNetLobbyScreen* FindOpen(const CLayerGame* game);

  // The exchange, the screen, then the host's share (see the class comment).
  void Update(float seconds) override;
  void OnNotify(CJWindow* sender, int code) override;
  void OnButton(CJWindow* sender, int code);
  // The screen's windows and buttons at the definition's points.
  void RefreshLayout() override;
  // The screen, then the countdown line while one is shown.
  void Draw(CFrameInterface* target) override;
  void OnFadeInDone() override {}
  void OnFadeOutDone() override {}

  // Empties the description, then shows the lobby line of the mission
  // (-1: none) when its script and line are both set.
  void ShowMissionText(int missionIndex);

  // The lobby messages as received from the host.
  void ReceiveSelectMission(int missionIndex);
  void ReceiveStart(int missionIndex);
  void ReceiveCountdown(int seconds, int missionIndex);
  void ReceiveState(std::uint32_t mask, int missionIndex);

  bool IsHost() const;
  std::uint32_t GetMissionMask() const { return m_missionMask; }
  // The mission-table indexes listed, in row order.
  std::vector<int> GetListedMissions() const { return m_missions.GetKeys(); }
  // The selected row's mission index; -1 for none.
  int GetSelectedMission() const;
  int GetStartMission() const { return m_startMission; }
  bool IsCountdownRunning() const { return m_countdownRunning; }
  float GetCountdown() const { return m_countdown; }
  int GetSecondsShown() const { return m_secondsShown; }
  float GetStateTimer() const { return m_stateTimer; }
  bool IsStartSent() const { return m_startSent; }
  // The text "Mission starting in %d seconds." shows with the seconds; "" while none.
  std::string GetCountdownLine() const;

  // Null on a client.
  CJMenuButton* GetStartButton() const { return m_startButton; }
  CJMenuButton* GetExitButton() const { return m_exitButton; }
  CJMenuButton* GetSendButton() const { return m_sendButton; }
  CJListBox* GetMissionList() const { return m_missionList; }
  CLobbyChatWindow* GetChatWindow() const { return m_chatWindow; }
  CLobbyChatInput* GetChatInput() const { return m_chatInput; }
  CLobbyPlayerList* GetPlayerList() const { return m_playerList; }
  CLobbyMissionText* GetMissionText() const { return m_missionText; }
  CJImageWindow* GetMissionListWindow() const { return m_missionListWindow; }

private:
  // Once: the game's text-line handler and the open lobby cleared, the
  // controls unlocked.
  void ForgetGame();
  COrvaneNetLobbyMenu* GetLayout() const;
  COrvaneSaveData* GetLiveState() const;
  void CreateWindows(COrvaneNetLobbyMenu* layout);
  void CreateButtons(COrvaneNetLobbyMenu* layout);
  // The missions the mask offers, as rows of the list (the selection kept
  // when still listed).
  void BuildMissionList();
  // Selects and shows the mission when it differs from the selected one
  // and is listed; no notification.
  void FollowHostSelection(int missionIndex);
  static bool IsMissionIndex(int missionIndex);
  void SendChatLine();
  void LeaveToMainMenu();
  void StartMission();
  void SendState(float seconds);
  void RunCountdown(float seconds);
  void UpdateJoining();
  // The lobby message into the host-to-player packet of every player from
  // the first (0: the host's own as well, 1: the others).
  void SendToPlayers(int firstPlayer, int kind, std::int32_t first, std::int32_t second);

  CLayerGame* m_game;
  TOpenScreenHold<CNetLobbyScreen> m_hold;
  bool m_gameForgotten = false;
  CFlatListSource m_missions;
  std::uint32_t m_missionMask = 0;
  int m_startMission = kNoMission;
  bool m_countdownRunning = false;
  float m_countdown = 0.0f;
  int m_secondsShown = kNoSecondsShown;
  float m_stateTimer = kStateInterval;
  bool m_startSent = false;
  bool m_readyAnswered = false;
  bool m_startRequested = false;

  CLobbyChatWindow* m_chatWindow = nullptr;
  CLobbyPlayerList* m_playerList = nullptr;
  CJImageWindow* m_missionListWindow = nullptr;
  CJListBox* m_missionList = nullptr;
  CLobbyChatInput* m_chatInput = nullptr;
  CLobbyMissionText* m_missionText = nullptr;
  CJMenuButton* m_startButton = nullptr;
  CJMenuButton* m_exitButton = nullptr;
  CJMenuButton* m_sendButton = nullptr;

  static TOpenScreens<CNetLobbyScreen> s_open;
};

// The lobby for the game running now, not linked into the parent.
CNetLobbyScreen* BuildNetLobbyScreen(CJWindow* parent);
// The texts the lobby shows, declared for translation.
void RegisterLobbyTexts();
