#pragma once
// CTeamSelectionScreen: between the briefing and play (menu id 1), the player
// picks the members sent down to the mission map from the roster, looks at
// their characters and inventories, and sends them out: the chosen team
// beams out of the quellor room and the flow goes on to play. The host alone
// decides the team: every change is a host-to-player message that each
// machine (the host's own included) applies on receipt, so both screens show
// the same team and a client's buttons stay disabled.

#include "frontend/messages/TeamSelectionMessages.h"
#include "frontend/screens/BackgroundScreen.h"
#include "frontend/screens/OpenScreens.h"
#include "kernel/effects/SimpleWarpEffect.h"

#include <vector>

class CCharacterDisplayWindow;
class CConfirmDialog;
class CJLayoutWindow;
class CJMenuButton;
class CLayerGame;
class CMissionDescription;
class CMissionItemsWindow;
class CMissionNameWindow;
class COrvaneSaveData;
class COrvaneTeamSelectionMenu;
class CQuellorBackground;
class CSelectionMessageWindow;
class CSequence;
class CTeamDisplayWindow;
class CTeamInventoryWindow;
class CTeamSelectionRosterWindow;

class CTeamSelectionScreen : public CBackgroundScreen, public ITeamSelectionReceiver
{
public:
  static constexpr int kMenuId = 1;
  enum EState { StateSelecting = 0, StateBeamStart = 1, StateBeaming = 2, StateAfterBeam = 3, StateLeaving = 4 };
  enum EExitCode { ExitStartPlay = 0, ExitMainMenu = 1, ExitBriefing = 2 };
  static constexpr int kPlayStartStep = 3;
  static constexpr int kBriefingStep = 10;
  // The beam holds its full level this long, then falls to 0 at its end.
  static constexpr float kBeamFullSeconds = 0.33f;
  static constexpr float kBeamEndSeconds = 2.08f;
  static constexpr float kBeamFallPerSecond = 0.5714286f;
  // The empty room stays this long before the fade-out.
  static constexpr float kAfterBeamSeconds = 0.75f;

  // Built by the game flow for the game running now (GetLayerGame); the
  // game's controls are locked while it exists.
  explicit CTeamSelectionScreen(CJWindow* parent);
  ~CTeamSelectionScreen() override;

  // The open team selection of the game; null when it has none.
  static CTeamSelectionScreen* FindOpen(const CLayerGame* game);

  void Update(float seconds) override;
  void OnNotify(CJWindow* sender, int code) override;
  void OnFadeInDone() override;
  void OnFadeOutDone() override;

  // The three team messages as received.
  void ReceiveTeamChosen(const std::vector<int>& team) override;
  void ReceiveMemberAdded(int rosterIndex) override;
  void ReceiveMemberRemoved(int rosterIndex) override;

  // What the child windows ask of the screen.
  // The source list (team display or roster window) takes the list focus
  // and the member becomes the focused one.
  void FocusMember(int rosterIndex, CJLayoutWindow* source);
  // A double click in a list: on the host, Add or Remove Member is clicked.
  void ClickAddMember();
  void ClickRemoveMember();
  // The next available roster member after the focused one who holds the
  // item is focused (in the team display when chosen, else in the roster).
  void CycleItem(int definition);
  // The roster window lists the member: not chosen (and the window added).
  bool IsListedInRoster(int rosterIndex) const;

  const std::vector<int>& GetTeam() const;
  int GetFocusedMember() const { return m_focusedMember; }
  CJLayoutWindow* GetActiveList() const { return m_activeList; }
  int GetState() const { return m_state; }
  int GetExitCode() const { return m_exitCode; }
  bool IsTeamSent() const { return m_teamSent; }
  float GetBeamLevel() const { return m_warpEffect.GetIntensity(); }
  float GetBeamTimer() const { return m_timer; }
  CSequence* GetBeamOverlay() const { return m_beamOverlay; }
  CSimpleWarpEffect& GetWarpEffect() { return m_warpEffect; }
  // "Start Team/Max Members To Start" of the current mission.
  int GetMaxMembers() const;
  // The current mission's room; null without one.
  CQuellorBackground* GetQuellorRoom() const;
  COrvaneTeamSelectionMenu* GetLayout() const;
  COrvaneSaveData* GetLiveState() const;
  bool IsHost() const;

  CTeamDisplayWindow* GetTeamDisplay() const { return m_teamDisplay; }
  CTeamSelectionRosterWindow* GetRosterWindow() const { return m_rosterWindow; }
  CCharacterDisplayWindow* GetCharacterDisplay() const { return m_characterDisplay; }
  // Null once the chosen team has arrived.
  CTeamInventoryWindow* GetInventoryWindow() const { return m_inventoryWindow; }
  CMissionItemsWindow* GetMissionItems() const { return m_missionItems; }
  CSelectionMessageWindow* GetMessageLine() const { return m_messageLine; }
  CMissionNameWindow* GetMissionTitle() const { return m_missionTitle; }
  CJMenuButton* GetAddMemberButton() const { return m_addMemberButton; }
  CJMenuButton* GetRemoveMemberButton() const { return m_removeMemberButton; }
  CJMenuButton* GetExitButton() const { return m_exitButton; }
  CJMenuButton* GetInventoryButton() const { return m_inventoryButton; }
  CJMenuButton* GetCharacterButton() const { return m_characterButton; }
  // Null when the screen has none.
  CJMenuButton* GetBriefingButton() const { return m_briefingButton; }
  CJMenuButton* GetContinueButton() const { return m_continueButton; }
  CConfirmDialog* GetQuitQuestion() const { return m_quitQuestion; }

private:
  CMissionDescription* GetMission() const;
  void CreateButtons(COrvaneTeamSelectionMenu* layout, CMissionDescription* mission);
  void CreateChildren(COrvaneTeamSelectionMenu* layout, CMissionDescription* mission);
  void FillStartTeam(CMissionDescription* mission);
  void PreloadMemberSequences() const;
  void PreloadRoom() const;
  void TakeListFocus(CJLayoutWindow* source);
  // The button of the active list (Remove Member for the team display, Add
  // Member for the roster) enabled as its list's rule says.
  void EnableListButton();
  // After a team that could not be sent: Continue, Exit and the list button
  // work again, and the players are asked anew at the next Continue.
  void GiveTeamButtonsBack();
  void ShowInventoryOf(int rosterIndex);
  void SendTeamWhenReady();
  void AdvanceBeam(float seconds);
  void StartBeam();
  void CheckContinue();
  void AskToQuit();
  void Leave(int exitCode);
  void DisableTeamButtons();
  void ShowPage(bool inventory);
  void ShowMessage(const char* text);
  bool HandleClick(CJWindow* sender);
  bool HandleQuitAnswer(CJWindow* sender, int code);
  int FindNextHolder(int definition) const;

  static TOpenScreens<CTeamSelectionScreen> s_open;

  CLayerGame* m_game;
  TOpenScreenHold<CTeamSelectionScreen> m_hold;
  CSimpleWarpEffect m_warpEffect;
  CTeamInventoryWindow* m_inventoryWindow = nullptr;
  CCharacterDisplayWindow* m_characterDisplay = nullptr;
  CTeamDisplayWindow* m_teamDisplay = nullptr;
  CTeamSelectionRosterWindow* m_rosterWindow = nullptr;
  CMissionItemsWindow* m_missionItems = nullptr;
  CSelectionMessageWindow* m_messageLine = nullptr;
  CMissionNameWindow* m_missionTitle = nullptr;
  CJMenuButton* m_addMemberButton = nullptr;
  CJMenuButton* m_removeMemberButton = nullptr;
  CJMenuButton* m_exitButton = nullptr;
  CJMenuButton* m_inventoryButton = nullptr;
  CJMenuButton* m_characterButton = nullptr;
  CJMenuButton* m_briefingButton = nullptr;
  CJMenuButton* m_continueButton = nullptr;
  CConfirmDialog* m_quitQuestion = nullptr;
  CJLayoutWindow* m_activeList = nullptr;
  CSequence* m_beamOverlay = nullptr;
  int m_focusedMember = -1;
  float m_timer = 0.0f;
  int m_state = StateSelecting;
  int m_exitCode = ExitStartPlay;
  bool m_teamSent = false;
  // Without a network session the game's own ready answer marks nothing:
  // the answer is taken as given on the update after the ready query.
  bool m_readyQuerySent = false;
  bool m_rosterAdded = false;
};

// Builds the team selection screen; the game flow opens it in place of the
// current screen.
CTeamSelectionScreen* BuildTeamSelectionScreen(CJWindow* parent);
