/*
 * Runs the load screen: a list of saved games, the details of the selected one, and the Load,
 * Delete and Exit buttons. The constructor creates the buttons, takes the hold on the game, adds
 * the list and labels, and only then lays everything out, because RefreshLayout dereferences those
 * children. Afterwards OnNotify drives the screen: a changed selection refreshes the details, a
 * click loads, leaves or asks about deletion, and the answer to that question returns by the same
 * route. A set m_deleteDialog means the question is open, and clicks are ignored until it is
 * cleared.
 */
#include "frontend/screens/LoadGameScreen.h"

#include "core/FileHandle.h"
#include "core/LocalizedTextTable.h"
#include "frontend/hooks/SavedGameAccess.h"
#include "frontend/orvane/OrvaneLoadGameMenu.h"
#include "frontend/screens/ConfirmDialog.h"
#include "frontend/screens/SaveGameScreenSupport.h"
#include "frontend/widgets/LayoutButton.h"
#include "frontend/widgets/LayoutField.h"
#include "frontend/widgets/SlowTextLabel.h"
#include "frontend/widgets/TimeLabel.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "missions/MissionDescription.h"
#include "missions/MissionDescriptionTable.h"
#include "missions/SaveGameDescription.h"
#include "missions/SaveGameListBox.h"
#include "missions/SaveGameTable.h"
#include "sound/SoundBank.h"
#include "ui/JMenuButton.h"
#include "world/LayerGame.h"

#include <string>
#include <utility>

namespace
{
constexpr const char* kLoadGroup = "Load Game";
constexpr const char* kNoSaveGames = "NO SAVE GAMES";
constexpr const char* kMissionText = "Mission";
constexpr const char* kTimeText = "Time";
constexpr const char* kTotalTimeText = "Total Game Time";
constexpr const char* kTextBeep = "Text Beep.wav";
constexpr int kVisibleRows = 10;
constexpr int kRightJustified = 2;

// Every text either screen shows through the translation table.
const bool kLoadScreenTextsDeclared =
    (CLocalizedTextTable::DeclareText(kNoSaveGames),
     CLocalizedTextTable::DeclareText("Are you sure you want to delete this game?"),
     CLocalizedTextTable::DeclareText(kMissionText), CLocalizedTextTable::DeclareText(kTimeText),
     CLocalizedTextTable::DeclareText(kTotalTimeText), CLocalizedTextTable::DeclareText("Game Saving..."), true);

// "<translated caption>: <value>".
std::string InfoLine(const char* caption, const std::string& value)
{
  return std::string(Translate(caption)) + ": " + value;
}

// The translated name of the mission at that index of the game's mission
// list; empty for an index outside it.
std::string MissionNameOf(int index)
{
  const CMissionDescription* mission = GetMissionDescriptionTable().GetMission(index);
  return mission != nullptr ? Translate(mission->GetMissionName()) : "";
}

// Returns the window with its own type, so a caller can create it, add it and store it in one
// statement.
template <class TWindow> TWindow* AddPlain(CJWindow* screen, TWindow* window)
{
  window->SetTextMargin(0);
  window->SetSpacing(0, 0);
  screen->AddChild(window, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
  return window;
}
} // namespace

CLoadGameScreen::CLoadGameScreen(CJWindow* owner)
    : CBackgroundScreen(owner, "", kLoadGroup, "Background", kMenuId), m_game(GetLayerGame())
{
  // This only marks the constant as used. The texts are declared by its initialiser, a comma
  // expression that ends in true.
  static_cast<void>(kLoadScreenTextsDeclared);
  BeginLogSection("Load Game");
  if (CFont* font = GetFontTable().FindFont("Orvane Small")) {
    SetFont(font);
  }
  AddButtons();
  m_hold = std::make_unique<SaveGameScreen::CGameHold>(m_game);
  SetModal(true);
  AddListAndLabels();
  SetCancelButton(m_exitButton);
  SetDefaultButton(m_loadButton);
  BringToFront(m_listBox);
  RefreshLayout();
  EndLogSection();
}

CLoadGameScreen::~CLoadGameScreen()
{
  // The open question is dealt with first, then the hold is released explicitly, while the list
  // and thumbnail members still exist.
  SaveGameScreen::CloseUnanswered(m_deleteDialog);
  m_hold.reset();
}

void CLoadGameScreen::AddButtons()
{
  auto* layout = GetMenuDefinitionOf<COrvaneLoadGameMenu>();
  m_loadButton = AddLayoutButton(this, kLoadGroup, "Load", LayoutField(layout, &COrvaneLoadGameMenu::GetLoadButton));
  m_exitButton = AddLayoutButton(this, kLoadGroup, "Exit", LayoutField(layout, &COrvaneLoadGameMenu::GetExitButton));
  m_deleteButton =
      AddLayoutButton(this, kLoadGroup, "Delete", LayoutField(layout, &COrvaneLoadGameMenu::GetDeleteButton));
}

void CLoadGameScreen::AddListAndLabels()
{
  // The screen owns the table and the list box gets only a raw pointer to it, so the table has to
  // be built first.
  m_list = SaveGameScreen::BuildSaveGameList();
  m_listBox = new CSaveGameListBox(this, m_list.get());
  m_listBox->SetVisibleRows(kVisibleRows);
  AddChild(m_listBox, kPlaceAsSet, nullptr, 0, 0, kPlaceNoGrow);
  m_descriptionLabel = AddPlain(this, new CJStaticText(this, "", false));
  for (CSlowTextLabel*& line : m_infoLines) {
    line = AddPlain(this, new CSlowTextLabel(this));
  }
  // Decided once, when the screen opens. Without entries the pointer stays null, which is why the
  // other methods test it before use.
  if (m_list->GetEntryCount() > 0) {
    m_timeLabel = new CTimeLabel(this);
    m_timeLabel->SetTime(-1.0f);
    m_timeLabel->SetJustification(kRightJustified);
    AddPlain(this, m_timeLabel);
  }
}

void CLoadGameScreen::RefreshLayout()
{
  CBackgroundScreen::RefreshLayout();
  auto* layout = GetMenuDefinitionOf<COrvaneLoadGameMenu>();
  if (layout == nullptr) {
    return;
  }
  SaveGameScreen::Place(m_listBox, layout->GetListPos(), layout->GetListSize());
  SaveGameScreen::Place(m_descriptionLabel, layout->GetStaticPos(), layout->GetStaticSize());
  if (m_timeLabel != nullptr) {
    SaveGameScreen::Place(m_timeLabel, layout->GetTimePos(), layout->GetTimeSize());
  }
  const SIntPair& info = layout->GetGameInfoPos();
  const int second = info.y + m_infoLines[1]->GetHeight() + 1;
  const int third = info.y + m_infoLines[1]->GetHeight() + m_infoLines[2]->GetHeight() + 2;
  m_infoLines[0]->MoveTo(info.x, info.y);
  m_infoLines[1]->MoveTo(info.x, second);
  m_infoLines[2]->MoveTo(info.x, third);
}

// A negative row means that nothing is selected; row 0 is a valid choice.
bool CLoadGameScreen::HasSelectedGame() const
{
  return m_list->GetEntryCount() > 0 && m_listBox->GetSelectedRow() >= 0;
}

void CLoadGameScreen::Update(float seconds)
{
  CBackgroundScreen::Update(seconds);
  // Polled on every update, so the buttons follow a new selection or a deletion without being told
  // of it.
  m_loadButton->Enable(HasSelectedGame());
  m_deleteButton->Enable(HasSelectedGame());
  // The third line is revealed silently, and two lines gaining a character in the same update
  // still start one beep.
  if (m_infoLines[0]->HasNewCharacter() || m_infoLines[1]->HasNewCharacter()) {
    GetSoundBank().PlaySound(kTextBeep);
  }
}

void CLoadGameScreen::Draw(CFrameInterface* target)
{
  // Names CMenuWindow's version directly, so a Draw belonging to CBackgroundScreen is not run
  // here.
  CMenuWindow::Draw(target);
  auto* layout = GetMenuDefinitionOf<COrvaneLoadGameMenu>();
  if (target == nullptr || layout == nullptr) {
    return;
  }
  // Layout positions are relative to the window, so the scroll offset is added for drawing: a list
  // at x 20 with an offset of 100 puts the text at 120.
  const int left = GetScrollX();
  const int top = GetScrollY();
  if (m_listBox->GetRowCount() == 0) {
    if (const CFont* font = GetFont()) {
      font->DrawString(target, left + layout->GetListPos().x, top + layout->GetListPos().y, Translate(kNoSaveGames));
    }
  }
  SaveGameScreen::DrawThumbnail(target, *this, m_thumbnail.get(), layout->GetImagePos());
}

void CLoadGameScreen::OnNotify(CJWindow* sender, int code)
{
  // This branch takes everything except a click with no question open. Selection changes are
  // therefore still handled during the question, while clicks are dropped. The null checks on the
  // sender matter because m_deleteDialog is itself null when no question is open, and a null
  // sender would otherwise match it.
  if (m_deleteDialog != nullptr || code != kNotifyClick) {
    if (sender == m_listBox && code == kNotifyValueChanged) {
      ShowSelectedGame();
    } else if (sender != nullptr && sender == m_deleteDialog && code == CConfirmDialog::kNotifyAnswered) {
      OnDeleteAnswered(m_deleteDialog->IsYes());
    } else if (sender != nullptr && sender == m_deleteDialog && code == CConfirmDialog::kNotifyGone) {
      // The dialog has gone without an answer being handled here, so the pointer is dropped and
      // clicks count again.
      m_deleteDialog = nullptr;
    }
    return;
  }
  // A click notice from the list box counts as pressing Load.
  if (sender == m_listBox || sender == m_loadButton) {
    LoadSelectedGame();
  } else if (sender == m_exitButton) {
    // Forgetting the return window leaves it open when the player exits; LoadSelectedGame is what
    // closes it.
    m_returnWindow = nullptr;
    Close();
  } else if (sender == m_deleteButton) {
    AskToDelete();
  }
}

void CLoadGameScreen::ShowSelectedGame()
{
  const int row = m_listBox->GetSelectedRow();
  if (row < 0) {
    return;
  }
  // The table is searched by the item's key, not by its row number.
  const CSaveGameDescription* description = m_list->GetDescription(m_listBox->GetItemKey(row));
  // Dropped before the description is checked, so a row without one cannot keep the previous row's
  // picture.
  m_thumbnail.reset();
  if (description == nullptr) {
    // A row whose file holds no description shows nothing of it.
    m_descriptionLabel->SetText("");
    for (CSlowTextLabel* line : m_infoLines) {
      line->SetTextSlowly("");
    }
    return;
  }
  m_descriptionLabel->SetText(description->GetMissionDesc());
  if (m_timeLabel != nullptr) {
    m_timeLabel->SetTime(description->GetMissionTime());
  }
  m_thumbnail = SaveGameScreen::LoadThumbnail(m_list->GetFolder(), m_listBox->GetSelectedName());
  // For a mission index outside the list the name is empty, and this line shows just the caption
  // and its colon.
  m_infoLines[0]->SetTextSlowly(InfoLine(kMissionText, MissionNameOf(description->GetMission())).c_str());
  m_infoLines[1]->SetTextSlowly(InfoLine(kTimeText, FormatPlayTime(description->GetMissionTime())).c_str());
  m_infoLines[2]->SetTextSlowly(InfoLine(kTotalTimeText, FormatPlayTime(description->GetTotalTime())).c_str());
}

void CLoadGameScreen::LoadSelectedGame()
{
  CSavedGameAccess* access = GetSavedGameAccess();
  const char* name = m_listBox->GetSelectedName();
  if (!HasSelectedGame() || name == nullptr || access == nullptr) {
    return;
  }
  // After a failed load this screen stays open and keeps its return window, so the player can
  // choose again.
  if (!access->LoadSavedGame(m_list->GetFolder(), name)) {
    return;
  }
  // The member is cleared before Close is called, so the return window is closed at most once.
  if (CJWindow* returnWindow = std::exchange(m_returnWindow, nullptr)) {
    returnWindow->Close();
  }
  Close();
}

void CLoadGameScreen::AskToDelete()
{
  if (HasSelectedGame()) {
    m_deleteDialog = SaveGameScreen::AskToDelete(this);
  }
}

void CLoadGameScreen::OnDeleteAnswered(bool yes)
{
  // Cleared before anything else, so a later notice from this dialog no longer matches the member.
  // The local pointer keeps it reachable for the Close at the end.
  CConfirmDialog* dialog = std::exchange(m_deleteDialog, nullptr);
  // Checked again because the selection may have changed while the question was open.
  if (yes && HasSelectedGame()) {
    const bool hasEntries = SaveGameScreen::DeleteSelectedGame(*m_listBox, m_list);
    if (m_timeLabel != nullptr) {
      m_timeLabel->Show(hasEntries);
    }
  }
  dialog->Close();
}
