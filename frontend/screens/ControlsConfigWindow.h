#pragma once
// CControlsConfigWindow: the dialog that shows every command of a control
// mapper on a page per command group, each with a button that captures a
// new input and a label naming the current ones; it also chooses the
// joystick and resets the defaults. OK keeps the changes (writing them when
// there are any); Cancel and the close box ask before they are dropped.

#include "ui/JFrameWindow.h"

#include <memory>
#include <vector>

class CBindButton;
class CControlMapper;
class CDynamicNameList;
class CJComboBox;
class CJPushButton;
class CJTabControl;

class CControlsConfigWindow : public CJFrameWindow
{
public:
  CControlsConfigWindow(CJWindow* parent, CControlMapper* mapper);
  ~CControlsConfigWindow() override;

  // The periodic joystick check, then the titled window.
  void Draw(CFrameInterface* target) override;
  // With changes since opening the discard question opens and the answer
  // is false; otherwise the dialog goes.
  bool Close() override;
  void OnNotify(CJWindow* sender, int code) override;

  CControlMapper* GetMapper() const { return m_mapper; }
  CJTabControl* GetTabControl() const { return m_tabControl; }
  CBindButton* GetBindButton(int command) const;
  CJComboBox* GetJoystickBox() const { return m_joystickBox; }
  CDynamicNameList* GetJoystickList() const { return m_joystickList.get(); }
  int GetJoystickIdAt(int position) const;
  int GetInitialJoystickChoice() const { return m_initialJoystickChoice; }
  CJPushButton* GetJoystickSetupButton() const { return m_joystickSetupButton; }
  CJPushButton* GetResetButton() const { return m_resetButton; }
  CJPushButton* GetOkButton() const { return m_okButton; }
  CJPushButton* GetCancelButton() const { return m_cancelButton; }

  // Every button's command and caption and every label's binding again.
  void RefreshRows();

private:
  void AddBindButtons();
  void AddBindingLabels();
  void AddButtons();
  void BuildJoystickList();
  void AddJoystickChoice(int id, int configured);
  void OnClick(CJWindow* sender);

  CControlMapper* m_mapper;
  std::vector<CBindButton*> m_bindButtons;
  CJTabControl* m_tabControl = nullptr;
  CJPushButton* m_joystickSetupButton = nullptr;
  CJPushButton* m_resetButton = nullptr;
  CJPushButton* m_okButton = nullptr;
  CJPushButton* m_cancelButton = nullptr;
  std::vector<int> m_joystickIds;
  std::unique_ptr<CDynamicNameList> m_joystickList;
  CJComboBox* m_joystickBox = nullptr;
  int m_initialJoystickChoice = 0;
};

// The question before the controls dialog drops its changes: Yes puts the
// mapper's bindings back as they were when the dialog opened and closes it,
// No (the default and the cancel button) goes back to editing.
class CDiscardChangesDialog : public CJFrameWindow
{
public:
  explicit CDiscardChangesDialog(CControlsConfigWindow* owner);

  void OnNotify(CJWindow* sender, int code) override;

  CJPushButton* GetYesButton() const { return m_yesButton; }
  CJPushButton* GetNoButton() const { return m_noButton; }

private:
  CControlsConfigWindow* m_owner;
  CJPushButton* m_yesButton = nullptr;
  CJPushButton* m_noButton = nullptr;
};
