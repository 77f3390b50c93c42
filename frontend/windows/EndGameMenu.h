#pragma once
// CEndGameMenu: the screen that ends a mission. After a completed mission it
// offers Continue (clicked by itself when a network game's countdown runs
// out); after a failed one the host offers Load Save Game (single play),
// Restart Mission and End Game, a client only End Game. It shows the end
// text the host sent and the objectives. One exists at a time
// (GetEndGameMenu); it holds a controls lock for its whole life.

#include "frontend/screens/BackgroundScreen.h"

#include <cstdint>
#include <string>

class CJMenuButton;
class CLayerGame;
struct SMenuButton;

class CEndGameMenu : public CBackgroundScreen
{
public:
  static constexpr float kCountdownSeconds = 10.0f;

  CEndGameMenu(CJWindow* parent, bool completed, const char* endText);
  ~CEndGameMenu() override;

  // The countdown and the restart the host asked for; see the source.
  void Update(float seconds) override;
  // The menu, then its status line.
  void Draw(CFrameInterface* target) override;
  void OnNotify(CJWindow* sender, int code) override;
  // A press and release of the first button on the menu itself (not on a
  // child) resets the countdown.
  bool MouseDown(int button, SUiPoint point) override;
  bool MouseUp(int button, SUiPoint point) override;
  void OnFadeInDone() override {}
  void OnFadeOutDone() override {}

  // The host's restart arrived: the next update requests it and closes.
  void SetRestartReceived() { m_restartReceived = 1; }

  // The status line's text and font name ("" when none is drawn).
  std::string GetStatusLine(const char** fontName) const;

  // Null when absent.
  CJMenuButton* GetContinueButton() const { return m_continueButton; }
  CJMenuButton* GetLoadSaveGameButton() const { return m_loadSaveGameButton; }
  CJMenuButton* GetRestartMissionButton() const { return m_restartMissionButton; }
  CJMenuButton* GetEndGameButton() const { return m_endGameButton; }
  float GetCountdown() const { return m_countdown; }
  bool IsEndArmed() const { return m_endArmed != 0; }
  bool IsRestartSent() const { return m_restartSent != 0; }

private:
  CJMenuButton* AddButton(SMenuButton* family);
  void OnClick(CJWindow* sender);
  void SendRestart();
  void EndGame();
  bool IsClient() const;
  bool IsOnMenu(SUiPoint point) const;

  CJMenuButton* m_continueButton = nullptr;
  CJMenuButton* m_loadSaveGameButton = nullptr;
  CJMenuButton* m_restartMissionButton = nullptr;
  CJMenuButton* m_endGameButton = nullptr;
  std::uint8_t m_restartReceived = 0;
  std::uint8_t m_restartSent = 0;
  std::uint8_t m_windowPressed = 0;
  std::uint8_t m_endArmed = 0;
  float m_countdown = kCountdownSeconds;
  CLayerGame* m_game;
};

// The open end game menu; null when none is open.
CEndGameMenu* GetEndGameMenu();
// Makes the menu and opens it centred over the parent's other windows when
// none is open; the menu made, else null.
CEndGameMenu* OpenEndGameMenu(CJWindow* parent, bool completed, const char* endText);
