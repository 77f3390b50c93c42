#pragma once
// CLoadGameScreen: the saved games listed with their times, picture and
// mission; loads the chosen one or deletes it after asking. While open the
// game stays paused (a second level besides the menu window's), its
// controls locked and the playfield hidden. Whoever opens it over another
// screen gives that screen as the return window, closed only when a load
// succeeds.

#include "frontend/screens/BackgroundScreen.h"

#include <array>
#include <memory>

class CConfirmDialog;
class CFrame;
class CJMenuButton;
class CJStaticText;
class CLayerGame;
class CSaveGameListBox;
class CSaveGameTable;
class CSlowTextLabel;
class CTimeLabel;

namespace SaveGameScreen
{
class CGameHold;
}

class CLoadGameScreen : public CBackgroundScreen
{
public:
  static constexpr int kMenuId = 7;

  explicit CLoadGameScreen(CJWindow* owner);
  ~CLoadGameScreen() override;

  void SetReturnWindow(CJWindow* window) { m_returnWindow = window; }
  void RefreshLayout() override;
  // Load and Delete follow the selection; the mission and time lines beep
  // while they are revealed.
  void Update(float seconds) override;
  // "NO SAVE GAMES" over an empty list; the chosen game's picture.
  void Draw(CFrameInterface* target) override;
  void OnNotify(CJWindow* sender, int code) override;
  void OnFadeInDone() override {}
  void OnFadeOutDone() override {}

  CJMenuButton* GetLoadButton() const { return m_loadButton; }
  CJMenuButton* GetExitButton() const { return m_exitButton; }
  CJMenuButton* GetDeleteButton() const { return m_deleteButton; }
  CSaveGameListBox* GetListBox() const { return m_listBox; }
  CSaveGameTable* GetSaveGameList() const { return m_list.get(); }
  CJStaticText* GetDescriptionLabel() const { return m_descriptionLabel; }
  // Null when the list was empty at the opening.
  CTimeLabel* GetTimeLabel() const { return m_timeLabel; }
  CSlowTextLabel* GetInfoLine(int index) const { return m_infoLines[static_cast<std::size_t>(index)]; }
  const CFrame* GetThumbnail() const { return m_thumbnail.get(); }
  CConfirmDialog* GetDeleteDialog() const { return m_deleteDialog; }

private:
  void AddButtons();
  void AddListAndLabels();
  void ShowSelectedGame();
  void LoadSelectedGame();
  void AskToDelete();
  void OnDeleteAnswered(bool yes);
  bool HasSelectedGame() const;

  CJWindow* m_returnWindow = nullptr;
  CJMenuButton* m_exitButton = nullptr;
  CJMenuButton* m_loadButton = nullptr;
  CJMenuButton* m_deleteButton = nullptr;
  CSaveGameListBox* m_listBox = nullptr;
  CJStaticText* m_descriptionLabel = nullptr;
  CTimeLabel* m_timeLabel = nullptr;
  std::unique_ptr<CSaveGameTable> m_list;
  std::unique_ptr<CFrame> m_thumbnail;
  CConfirmDialog* m_deleteDialog = nullptr;
  std::array<CSlowTextLabel*, 3> m_infoLines{};
  CLayerGame* m_game;
  std::unique_ptr<SaveGameScreen::CGameHold> m_hold;
};
