#pragma once
// CYouHaveDiedWindow: the titled window shown when the squad is lost, with a
// "Restart Map" button that asks the game to play the current map again.

#include "frontend/screens/MenuWindow.h"

class CJPushButton;

class CYouHaveDiedWindow : public CMenuWindow
{
public:
  explicit CYouHaveDiedWindow(CJWindow* parent);

  void OnNotify(CJWindow* sender, int code) override;
  CJPushButton* GetRestartButton() const { return m_restartButton; }

private:
  CJPushButton* m_restartButton = nullptr;
};
