#pragma once
// CObjectivesMenu: the in-game screen of the mission's objectives, opened and
// closed by the button box's objectives button and its command. It asks the
// host for the objectives afresh and pauses the game a second level on top
// of its menu window's. One exists at a time (GetObjectivesMenu).

#include "frontend/screens/BackgroundScreen.h"
#include "ui/InterfacePicture.h"

#include <string>

class CJImageTextButton;
class CLayerGame;

class CObjectivesMenu : public CBackgroundScreen
{
public:
  static constexpr int kMenuId = 3;

  explicit CObjectivesMenu(CJWindow* parent);
  ~CObjectivesMenu() override;

  // The menu, then the hint line about the minimap.
  void Draw(CFrameInterface* target) override;
  void OnNotify(CJWindow* sender, int code) override;
  void OnFadeInDone() override {}
  void OnFadeOutDone() override {}

  // The hint, with the keys bound to the minimap's command when any are.
  std::string GetHintLine() const;
  CJImageTextButton* GetResumeButton() const { return m_resumeButton; }

private:
  static constexpr int kStatePictureCount = 4;

  CJImageTextButton* m_resumeButton = nullptr;
  CInterfacePicture m_statePictures[kStatePictureCount];
  CLayerGame* m_game;
};

// The open objectives menu; null when none is open.
CObjectivesMenu* GetObjectivesMenu();
