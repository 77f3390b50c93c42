/*
 * Lets the player save the running game under a label, or delete one of the listed saves. The
 * constructor builds the buttons, the list and the fields, and RefreshLayout places list and
 * fields from the menu definition. Update then keeps Save and Delete in step with the label and
 * the selection, while clicks arrive in OnNotify and lead to Save, to Close or to the delete
 * question. m_deleteDialog steers this: while it is set the screen's own clicks are ignored, and
 * the dialog's answer comes back through OnNotify as well.
 */
#include "frontend/screens/SaveGameScreen.h"

#include "core/FileHandle.h"
#include "core/LocalizedTextTable.h"
#include "frontend/hooks/MissionFlow.h"
#include "frontend/hooks/SavedGameAccess.h"
#include "frontend/orvane/OrvaneSaveGameMenu.h"
#include "frontend/screens/ConfirmDialog.h"
#include "frontend/screens/SaveGameScreenSupport.h"
#include "frontend/screens/SaveGameThumbnail.h"
#include "frontend/widgets/LayoutButton.h"
#include "frontend/widgets/LayoutField.h"
#include "frontend/widgets/TimeLabel.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "missions/MissionDescription.h"
#include "missions/OrvaneSaveData.h"
#include "missions/SaveGameListBox.h"
#include "missions/SaveGameNames.h"
#include "missions/SaveGameTable.h"
#include "ui/JEditField.h"
#include "ui/JMenuButton.h"
#include "world/LayerGame.h"

#include <cstdio>
#include <utility>

namespace
{
constexpr const char* kSaveGroup = "Save Game";
constexpr const char* kNoMission = "NO MISSION DEFINED";
constexpr float kSavingTextSeconds = 2.0f;
constexpr int kVisibleSaveRows = 10;
constexpr int kTimeRightJustified = 2;

COrvaneSaveData* LiveStateOf(CLayerGame* game)
{
  return GameStateOf(game);
}
} // namespace

CSaveGameScreen::CSaveGameScreen(CJWindow* owner)
    : CBackgroundScreen(owner, "", kSaveGroup, "Background", kMenuId), m_game(GetLayerGame())
{
  BeginLogSection("Save Game");
  if (CFont* font = GetFontTable().FindFont("Orvane Small")) {
    SetFont(font);
  }
  AddButtons();
  m_hold = std::make_unique<SaveGameScreen::CGameHold>(m_game);
  SetModal(true);
  AddListAndFields();
  MakeThumbnail();
  BringToFront(m_nameField);
  RefreshLayout();
  SetDefaultButton(m_saveButton);
  SetCancelButton(m_exitButton);
  EndLogSection();
}

// An open question is detached first, as it would otherwise report to a screen that is being
// destroyed; only then is the hold on the game released.
CSaveGameScreen::~CSaveGameScreen()
{
  SaveGameScreen::CloseUnanswered(m_deleteDialog);
  m_hold.reset();
}

void CSaveGameScreen::AddButtons()
{
  auto* layout = GetMenuDefinitionOf<COrvaneSaveGameMenu>();
  m_saveButton = AddLayoutButton(this, kSaveGroup, "Save", LayoutField(layout, &COrvaneSaveGameMenu::GetSaveButton));
  m_exitButton = AddLayoutButton(this, kSaveGroup, "Exit", LayoutField(layout, &COrvaneSaveGameMenu::GetExitButton));
  m_deleteButton =
      AddLayoutButton(this, kSaveGroup, "Delete", LayoutField(layout, &COrvaneSaveGameMenu::GetDeleteButton));
}

std::string CSaveGameScreen::ProposeLabel(CLayerGame* game)
{
  const COrvaneSaveData* state = LiveStateOf(game);
  // A game without live state is handled like one without a current mission: both give the
  // placeholder label.
  const CMissionDescription* mission =
      state != nullptr ? state->GetMissionProgress().GetCurrentMissionDescription() : nullptr;
  if (mission == nullptr) {
    return kNoMission;
  }
  const CMissionFlow* flow = GetMissionFlow();
  const int number = flow != nullptr ? flow->GetMissionNumber(mission) : 0;
  // For mission number 3 the untranslated label starts "Mission 03: "; without a mission flow the
  // number is 0 and shows as 00. Anything beyond 511 characters is cut off by snprintf.
  char label[512];
  // The translations are texts of the table, never formats.
  std::snprintf(label, sizeof label, "%s %02d: %s", Translate("Mission"), number, Translate(mission->GetMissionName()));
  return label;
}

void CSaveGameScreen::AddListAndFields()
{
  m_list = SaveGameScreen::BuildSaveGameList();
  // The box gets a bare pointer to the table, so m_list has to outlive its use there, until the
  // box is given another table.
  m_listBox = new CSaveGameListBox(this, m_list.get());
  m_listBox->SetVisibleRows(kVisibleSaveRows);
  AddChild(m_listBox, kPlaceAsSet, nullptr, 0, 0, kPlaceNoGrow);
  m_nameField = new CJEditField(this, "");
  m_nameField->SetTranslate(false);
  m_nameField->SetMaxLength(kMaxLabelLength);
  m_nameField->SetText(ProposeLabel(m_game).c_str());
  m_nameField->SetTextMargin(0);
  m_nameField->SetSpacing(0, 0);
  m_nameField->EnableAccelerators(false);
  m_timeLabel = new CTimeLabel(this);
  m_timeLabel->SetTextMargin(0);
  m_timeLabel->SetSpacing(0, 0);
  const COrvaneSaveData* state = LiveStateOf(m_game);
  m_timeLabel->SetTime(state != nullptr ? state->GetMissionProgress().GetMissionTime() : 0.0f);
  m_timeLabel->SetJustification(kTimeRightJustified);
  AddChild(m_timeLabel, kPlaceAsSet, nullptr, 0, 0, kPlaceNoGrow);
  AddChild(m_nameField, kPlaceAsSet, nullptr, 0, 0, kPlaceNoGrow);
}

void CSaveGameScreen::MakeThumbnail()
{
  auto* layout = GetMenuDefinitionOf<COrvaneSaveGameMenu>();
  CSavedGameAccess* access = GetSavedGameAccess();
  // The width is compared while still unsigned, so a huge value from the layout cannot turn
  // negative in the cast to int below. Returning here leaves m_thumbnail null, which is allowed:
  // drawing skips it and Save passes null on.
  if (layout == nullptr || access == nullptr || layout->GetImageWidth() == 0 ||
      layout->GetImageWidth() > static_cast<std::uint32_t>(kMaxThumbnailWidth)) {
    return;
  }
  if (std::unique_ptr<CFrame> view = access->DrawPlayerView()) {
    m_thumbnail = MakeSaveThumbnail(*view, static_cast<int>(layout->GetImageWidth()));
  }
}

void CSaveGameScreen::RefreshLayout()
{
  CBackgroundScreen::RefreshLayout();
  auto* layout = GetMenuDefinitionOf<COrvaneSaveGameMenu>();
  if (layout == nullptr) {
    return;
  }
  SaveGameScreen::Place(m_nameField, layout->GetEditPos(), layout->GetEditSize());
  SaveGameScreen::Place(m_timeLabel, layout->GetTimePos(), layout->GetTimeSize());
  SaveGameScreen::Place(m_listBox, layout->GetListPos(), layout->GetListSize());
}

// An empty table counts as no selection, whatever row the box reports. The result enables Delete
// and is tested again at the click and at the answer, as the list may differ by then.
bool CSaveGameScreen::HasSelectedGame() const
{
  return m_list->GetEntryCount() > 0 && m_listBox->GetSelectedRow() >= 0;
}

std::string CSaveGameScreen::Label() const
{
  const char* text = m_nameField->GetText();
  return text != nullptr ? text : "";
}

void CSaveGameScreen::Update(float seconds)
{
  CBackgroundScreen::Update(seconds);
  m_saveButton->Enable(!Label().empty());
  m_deleteButton->Enable(HasSelectedGame());
}

void CSaveGameScreen::Draw(CFrameInterface* target)
{
  CMenuWindow::Draw(target);
  auto* layout = GetMenuDefinitionOf<COrvaneSaveGameMenu>();
  if (layout != nullptr) {
    SaveGameScreen::DrawThumbnail(target, *this, m_thumbnail.get(), layout->GetImagePos());
  }
}

void CSaveGameScreen::OnNotify(CJWindow* sender, int code)
{
  // Everything except a click made while no question is open ends in this branch. The null test on
  // the sender matters: without a question m_deleteDialog is null, and a null sender would match
  // it and be followed by a call through it.
  if (m_deleteDialog != nullptr || code != kNotifyClick) {
    if (sender != nullptr && sender == m_deleteDialog && code == CConfirmDialog::kNotifyAnswered) {
      OnDeleteAnswered(m_deleteDialog->IsYes());
    } else if (sender != nullptr && sender == m_deleteDialog && code == CConfirmDialog::kNotifyGone) {
      // The dialog is gone without an answer to act on, so dropping the pointer is enough to make
      // the buttons work again.
      m_deleteDialog = nullptr;
    }
    return;
  }
  if (sender == m_saveButton) {
    Save();
  } else if (sender == m_exitButton) {
    Close();
  } else if (sender == m_deleteButton && HasSelectedGame()) {
    m_deleteDialog = SaveGameScreen::AskToDelete(this);
  }
}

void CSaveGameScreen::Save()
{
  const std::string label = Label();
  const std::string name = MakeNewSaveName();
  // Tested before anything is given up: with an empty label or no name to save under, the screen
  // stays open and keeps its thumbnail.
  if (label.empty() || name.empty()) {
    return;
  }
  // The screen is gone before the game is written; the thumbnail goes with
  // the save.
  std::unique_ptr<CFrame> thumbnail = std::move(m_thumbnail);
  Close();
  // From here on only local copies are used, because the screen has already been closed.
  if (CSavedGameAccess* access = GetSavedGameAccess()) {
    access->SaveGameFromScreen(name.c_str(), label.c_str(), thumbnail.get());
    access->ShowSavingStatus(Translate("Game Saving..."), kSavingTextSeconds);
  }
}

void CSaveGameScreen::OnDeleteAnswered(bool yes)
{
  // The member is cleared before the dialog closes, so a notification sent during Close no longer
  // matches it.
  CConfirmDialog* dialog = std::exchange(m_deleteDialog, nullptr);
  if (yes && HasSelectedGame()) {
    if (SaveGameScreen::DeleteSelectedGame(*m_listBox, m_list)) {
      m_timeLabel->Show(true);
    }
  }
  dialog->Close();
}
