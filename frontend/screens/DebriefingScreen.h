#pragma once
// CDebriefingScreen: the debriefing after a mission (menu id 5). Three panels
// fade in one after another: the summary, the objectives and the text, which
// types out the debriefing script's lines like the briefing. Continue makes
// the player ready; when every player is, the host ends the screen for all:
// the panels fade out (text, objectives, summary), then the screen, and the
// game flow goes on (step 5, or 7 back to the network screens).

#include "frontend/screens/BackgroundScreen.h"
#include "frontend/screens/OpenScreens.h"
#include "platform/KeyCodes.h"

class CBriefingScript;
class CDebriefingObjectivesPanel;
class CDebriefingSummaryPanel;
class CDebriefingTextPanel;
class CLayerGame;
class CNetSession;

class CDebriefingScreen : public CBackgroundScreen
{
public:
  static constexpr int kMenuId = 5;
  static constexpr int kNextMissionStep = 5;
  static constexpr int kNetworkScreensStep = 7;
  static constexpr int kSpaceKey = KeyCharacter::Space;

  // For the game running now (GetLayerGame): its controls locked while the
  // screen exists, the players' ready flags cleared and, on the host, every
  // player asked whether it is done.
  explicit CDebriefingScreen(CJWindow* parent);
  ~CDebriefingScreen() override;
  // Closed, the screen is no longer its game's open one and unlocks the
  // controls: the window itself is deleted later, maybe after the game.
  void Destroy() override;

  // The open debriefing of the game; null when it has none.
  static CDebriefingScreen* FindOpen(const CLayerGame* game);

  void Update(float seconds) override;
  bool KeyDown(int code) override;
  void OnFadeInDone() override;
  void OnFadeOutDone() override;

  void SetEndFlag() { m_endFlag = true; }
  // This player pressed Continue.
  bool IsFinished() const { return m_finished; }
  bool IsClosing() const { return m_closing; }
  bool IsFadingOut() const { return m_fadingOut; }
  // -1 until the end message decided it.
  int GetFlowStep() const { return m_flowStep; }
  CDebriefingTextPanel* GetTextPanel() const { return m_textPanel; }
  CDebriefingObjectivesPanel* GetObjectivesPanel() const { return m_objectivesPanel; }
  CDebriefingSummaryPanel* GetSummaryPanel() const { return m_summaryPanel; }

private:
  CBriefingScript* FindScript() const;
  CNetSession* GetSession() const;
  bool IsNetworkGame() const;
  void AskPlayersWhetherDone();
  void StartClosing();
  void EndEveryoneWhenReady();
  void TakePanelButtons();
  void UpdateHelpLine();
  void Advance();
  void Finish();

  static TOpenScreens<CDebriefingScreen> s_open;

  CLayerGame* m_game;
  TOpenScreenHold<CDebriefingScreen> m_hold;
  CDebriefingTextPanel* m_textPanel = nullptr;
  CDebriefingObjectivesPanel* m_objectivesPanel = nullptr;
  CDebriefingSummaryPanel* m_summaryPanel = nullptr;
  bool m_advanceRequest = false;
  bool m_finished = false;
  bool m_endFlag = false;
  bool m_closing = false;
  bool m_fadingOut = false;
  int m_flowStep = -1;
};

// Builds the debriefing screen; the mission flow opens it in place of the
// current screen.
CDebriefingScreen* BuildDebriefingScreen(CJWindow* parent);
