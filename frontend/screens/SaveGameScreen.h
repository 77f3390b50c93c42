#pragma once
// CSaveGameScreen: saves the running game under a label the player types
// (proposed from the current mission), as the first free "SaveGame<nn>", so
// that no save is ever overwritten; deletes a listed game after asking.
// While open the game stays paused (a second level besides the menu
// window's), its controls locked and the playfield hidden. The thumbnail is
// made from the player's view when the screen opens, before it hides it.

#include "frontend/screens/BackgroundScreen.h"

#include <memory>
#include <string>

class CConfirmDialog;
class CFrame;
class CJEditField;
class CJMenuButton;
class CLayerGame;
class CSaveGameListBox;
class CSaveGameTable;
class CTimeLabel;

namespace SaveGameScreen
{
class CGameHold;
}

class CSaveGameScreen : public CBackgroundScreen
{
public:
  static constexpr int kMenuId = 6;
  static constexpr int kMaxLabelLength = 64;

  explicit CSaveGameScreen(CJWindow* owner);
  ~CSaveGameScreen() override;

  void RefreshLayout() override;
  // Save follows the label, Delete the selection.
  void Update(float seconds) override;
  // The screen, then the thumbnail.
  void Draw(CFrameInterface* target) override;
  void OnNotify(CJWindow* sender, int code) override;
  void OnFadeInDone() override {}
  void OnFadeOutDone() override {}

  // "<Mission> <nn>: <mission name>" of the current mission, translated;
  // "NO MISSION DEFINED" without one.
  static std::string ProposeLabel(CLayerGame* game);

  CJMenuButton* GetSaveButton() const { return m_saveButton; }
  CJMenuButton* GetExitButton() const { return m_exitButton; }
  CJMenuButton* GetDeleteButton() const { return m_deleteButton; }
  CSaveGameListBox* GetListBox() const { return m_listBox; }
  CJEditField* GetNameField() const { return m_nameField; }
  CTimeLabel* GetTimeLabel() const { return m_timeLabel; }
  const CFrame* GetThumbnail() const { return m_thumbnail.get(); }
  CConfirmDialog* GetDeleteDialog() const { return m_deleteDialog; }

private:
  void AddButtons();
  void AddListAndFields();
  void MakeThumbnail();
  void Save();
  void OnDeleteAnswered(bool yes);
  bool HasSelectedGame() const;
  std::string Label() const;

  CJMenuButton* m_exitButton = nullptr;
  CJMenuButton* m_saveButton = nullptr;
  CJMenuButton* m_deleteButton = nullptr;
  CConfirmDialog* m_deleteDialog = nullptr;
  std::unique_ptr<CSaveGameTable> m_list;
  CSaveGameListBox* m_listBox = nullptr;
  CJEditField* m_nameField = nullptr;
  CTimeLabel* m_timeLabel = nullptr;
  std::unique_ptr<CFrame> m_thumbnail;
  CLayerGame* m_game;
  std::unique_ptr<SaveGameScreen::CGameHold> m_hold;
};
