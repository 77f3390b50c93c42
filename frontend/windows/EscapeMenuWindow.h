#pragma once
// CEscapeMenuWindow: the menu over the playfield: configure, save, load,
// restart the mission, end the game, resume (save, load and restart are left
// out of a network game). One exists at a time (GetEscapeMenu). The restart
// is sent to every player once; then every button stays disabled until the
// map restarts.

#include "frontend/screens/MenuWindow.h"
#include "ui/InterfacePicture.h"

#include <vector>

class CConfirmDialog;
class CJImageTextButton;
class CLayerGame;

class CEscapeMenuWindow : public CMenuWindow
{
public:
  explicit CEscapeMenuWindow(CJWindow* parent);
  ~CEscapeMenuWindow() override;

  // The resume click without its sound (the host was lost).
  void ClickResume();

  // The background at the top left.
  void DrawFace(CFrameInterface* target) override;
  // The plain window update: no decorations.
  void Update(float seconds) override;
  // Not draggable.
  bool OnMouse(SUiPoint point, SUiPoint movement, unsigned buttons, CSequence*& cursor) override;
  void OnNotify(CJWindow* sender, int code) override;

  CJImageTextButton* GetConfigureButton() const { return m_configureButton; }
  // Null in a network game.
  CJImageTextButton* GetSaveButton() const { return m_saveButton; }
  CJImageTextButton* GetLoadButton() const { return m_loadButton; }
  CJImageTextButton* GetRestartButton() const { return m_restartButton; }
  CJImageTextButton* GetEndButton() const { return m_endButton; }
  CJImageTextButton* GetResumeButton() const { return m_resumeButton; }
  CConfirmDialog* GetEndConfirmation() const { return m_endConfirmation; }
  CConfirmDialog* GetRestartConfirmation() const { return m_restartConfirmation; }
  bool IsRestartSent() const { return m_restartSent != 0; }

private:
  CJImageTextButton* AddButton(const char* caption, int placement);
  void OnClick(CJWindow* sender);
  void OnAnswer(CJWindow* sender, int code);
  CConfirmDialog* Ask(const char* question);
  void SendRestart();

  std::uint8_t m_restartSent = 0;
  CJImageTextButton* m_configureButton = nullptr;
  CJImageTextButton* m_saveButton = nullptr;
  CJImageTextButton* m_loadButton = nullptr;
  CJImageTextButton* m_restartButton = nullptr;
  CJImageTextButton* m_endButton = nullptr;
  CJImageTextButton* m_resumeButton = nullptr;
  CInterfacePicture m_background;
  CConfirmDialog* m_endConfirmation = nullptr;
  CConfirmDialog* m_restartConfirmation = nullptr;
  CLayerGame* m_game;
};

// The open escape menu; null when none is open.
CEscapeMenuWindow* GetEscapeMenu();
