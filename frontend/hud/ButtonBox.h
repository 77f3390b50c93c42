#pragma once
// CButtonBox: the in-game panel of command buttons: the selected members'
// move state, vision and sound cones, select the whole team, objectives,
// options (the escape menu) and cancel orders. A click and the matching
// command of the local control mapper do the same. The host's view of the
// vision and listening states wins over local clicks at every update.

#include "ui/InterfacePicture.h"
#include "ui/JImageWindow.h"

class CBitSet;
class CHudImageButton;
class CJMenuButton;
class COrvaneSaveData;
class CSequence;

class CButtonBox : public CJImageWindow
{
public:
  // Move-state images: the states sent to the host.
  static constexpr int kCrouch = 0;
  static constexpr int kWalk = 1;
  static constexpr int kRun = 2;
  // Commands of the control mapper the box answers.
  static constexpr int kSelectEntireTeamCommand = 3;
  static constexpr int kCancelOrdersCommand = 8;
  static constexpr int kCycleMovementCommand = 9;
  static constexpr int kRunCommand = 11;
  static constexpr int kCrouchCommand = 12;
  static constexpr int kWalkCommand = 13;
  static constexpr int kToggleVisionCommand = 14;
  static constexpr int kToggleSoundCommand = 15;
  static constexpr int kDisplayObjectivesCommand = 43;

  // The box with its buttons, their states from the game, laid out.
  static CButtonBox* Build(CJWindow* parent);

  // From the host's button-state message: kind 0 walk, 1 run, 2 crouch
  // (other kinds change no image); the multi-move override follows the flag.
  void SetButtonState(int kind, bool multiMove);
  void HandleCommands(const CBitSet& commands);

  void RefreshLayout() override;
  // The host's vision and listening states, then the children.
  void Update(float seconds) override;
  // The box, then the multi-move override over the move-state button.
  void Draw(CFrameInterface* target) override;
  void OnNotify(CJWindow* sender, int code) override;
  CSequence* GetCursor(SUiPoint point) const override;
  bool KeyDown(int /*code*/) override { return false; }

  CHudImageButton* GetMoveStateButton() const { return m_moveState; }
  CHudImageButton* GetVisionButton() const { return m_vision; }
  CHudImageButton* GetSoundButton() const { return m_sound; }
  CJMenuButton* GetSelectAllButton() const { return m_selectAll; }
  CJMenuButton* GetObjectivesButton() const { return m_objectives; }
  CJMenuButton* GetOptionsButton() const { return m_options; }
  CJMenuButton* GetCancelOrdersButton() const { return m_cancelOrders; }
  bool IsMultiMoveShown() const { return m_multiMoveShown; }

private:
  explicit CButtonBox(CJWindow* parent);
  void AddButtons();
  CHudImageButton* AddImageButton(const char* name, std::initializer_list<const char*> images, int command);
  CJMenuButton* AddMenuButton(const char* caption, int keyAction);
  // Send the state the button shows.
  void SendMoveState();
  void SendVisionState();
  void SendListeningState();
  void ClickOptions();
  void ApplyHostStates();
  static COrvaneSaveData* LiveState();

  CHudImageButton* m_moveState = nullptr;
  CHudImageButton* m_vision = nullptr;
  CHudImageButton* m_sound = nullptr;
  CJMenuButton* m_selectAll = nullptr;
  CJMenuButton* m_objectives = nullptr;
  CJMenuButton* m_options = nullptr;
  CJMenuButton* m_cancelOrders = nullptr;
  CInterfacePicture m_multiMove;
  bool m_multiMoveShown = false;
};
