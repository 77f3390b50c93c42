#pragma once
// CKeyConfigScreen: the full-screen screen on which the player rebinds the
// game's commands: a tab per command group, each showing a panel with one
// row per command (its name and the text of its inputs), the mouse page,
// the list of commands that just lost their input, Exit (which stores the
// bindings and the control scheme when anything changed) and Reset (which
// asks, then restores the defaults). The game's controls stay locked while
// it exists, and only one exists at a time.

#include "frontend/screens/BackgroundScreen.h"

#include <string>
#include <vector>

class CConfirmDialog;
class CControlMapper;
class CFont;
class CJFadeTextButton;
class CJMenuButton;
class CJPanelWindow;
class CKeyChangeList;
class CKeyConfigBindButton;
class CMouseConfigPanel;
class CPlacedLabel;

class CKeyConfigScreen : public CBackgroundScreen
{
public:
  static constexpr int kMenuId = 8;
  static constexpr const char* kGroup = "Key Config";

  // Not linked into the parent: the caller opens it. The mapper is not owned.
  CKeyConfigScreen(CJWindow* parent, CControlMapper* mapper);
  // Removes the mapper's callback and unlocks the controls.
  ~CKeyConfigScreen() override;

  void OnNotify(CJWindow* sender, int code) override;
  // The tabs in a column from "ButtonStart Pos", then every panel.
  void RefreshLayout() override;
  void OnFadeInDone() override {}
  void OnFadeOutDone() override {}

  const std::vector<std::string>& GetGroupNames() const { return m_groupNames; }
  CJMenuButton* GetExitButton() const { return m_exitButton; }
  CJMenuButton* GetResetButton() const { return m_resetButton; }
  CControlMapper* GetMapper() const { return m_mapper; }
  CJFadeTextButton* GetTab(int group) const { return m_tabs[static_cast<std::size_t>(group)]; }
  CJPanelWindow* GetPanel(int group) const { return m_panels[static_cast<std::size_t>(group)]; }
  CMouseConfigPanel* GetMousePanel() const { return m_mousePanel; }
  CKeyChangeList* GetChangeList() const { return m_changeList; }
  CKeyConfigBindButton* GetRow(int command) const { return m_rows[static_cast<std::size_t>(command)]; }
  int GetCommandCount() const { return static_cast<int>(m_rows.size()); }
  bool IsChanged() const { return m_changed; }
  // Null while no question is open.
  CConfirmDialog* GetResetDialog() const { return m_resetDialog; }

  // Shows that group's panel and brightens its tab.
  void SelectTab(int group);

private:
  void AddMenuButtons();
  void CollectGroupNames();
  void AddGroup(int group);
  int AddRow(CJPanelWindow& panel, int command, int y);
  void RefreshBindingTexts();
  void OnClick(CJWindow* sender);
  void Leave();
  void AskToReset();
  void OnResetAnswer();
  static void OnBindingChanged(CControlMapper* mapper, int command);

  std::vector<std::string> m_groupNames;
  CJMenuButton* m_exitButton = nullptr;
  CJMenuButton* m_resetButton = nullptr;
  CControlMapper* m_mapper;
  std::vector<CJFadeTextButton*> m_tabs;
  std::vector<CJPanelWindow*> m_panels;
  CMouseConfigPanel* m_mousePanel = nullptr;
  CKeyChangeList* m_changeList = nullptr;
  std::vector<CKeyConfigBindButton*> m_rows;
  CFont* m_rowFont = nullptr;
  bool m_changed = false;
  CConfirmDialog* m_resetDialog = nullptr;
  bool m_locked = false;
};

// The open key configuration screen; null when none is open.
CKeyConfigScreen* GetKeyConfigScreen();
// A new screen over the mapper; null while one is open.
CKeyConfigScreen* CreateKeyConfigScreen(CJWindow* parent, CControlMapper* mapper);
