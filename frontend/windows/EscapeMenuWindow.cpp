/*
 * Builds the menu over the playfield as a column of buttons on a background picture and turns
 * their clicks into actions. Save, load and configure replace the window with their own screen,
 * while ending and restarting first open a modal question whose answer comes back through OnNotify
 * to OnAnswer. The two confirmation pointers tell such answers from button clicks, so each is set
 * when its question opens and emptied when the dialog reports back or the menu is destroyed. The
 * controls lock and the global pointer are both given up in the destructor.
 */
#include "frontend/windows/EscapeMenuWindow.h"

#include "core/FileHandle.h"
#include "core/LocalizedTextTable.h"
#include "frontend/hooks/InGameMenuGame.h"
#include "frontend/messages/RestartMapMessage.h"
#include "frontend/screens/ConfigureMenu.h"
#include "frontend/screens/ConfirmDialog.h"
#include "frontend/screens/LoadGameScreen.h"
#include "frontend/screens/MissionScreenSupport.h"
#include "frontend/screens/SaveGameScreen.h"
#include "frontend/widgets/MenuButtonFactory.h"
#include "graphics/DisplaySettings.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "graphics/FrameInterface.h"
#include "ui/JImageTextButton.h"
#include "ui/WindowResources.h"
#include "world/LayerGame.h"

#include <utility>

namespace
{
constexpr const char* kEscapeGroup = "Escape Menu";
constexpr const char* kEndQuestion = "Are you sure you want to quit the game and exit to the main menu?";
constexpr const char* kRestartQuestion = "Are you sure you want to restart this game?";
constexpr int kEscapeButtonX = 69;
constexpr int kConfigureY = 26;
constexpr int kResumeAboveBottom = 27;
constexpr int kEscapeButtonSpacing = 1;

CEscapeMenuWindow* g_escapeMenu = nullptr;

// The in-game windows' texts, with the game object's own.
const bool kInGameTextsDeclared =
    (CLocalizedTextTable::DeclareText(kEndQuestion), CLocalizedTextTable::DeclareText(kRestartQuestion),
     CLocalizedTextTable::DeclareText("Exiting game in %d seconds, click the playfield to restart countdown."),
     CLocalizedTextTable::DeclareText("No Quicksave"), CLocalizedTextTable::DeclareText("Cheats Enabled"),
     CLocalizedTextTable::DeclareText("Cheats Disabled"), true);
} // namespace

CEscapeMenuWindow* GetEscapeMenu()
{
  return g_escapeMenu;
}

CEscapeMenuWindow::CEscapeMenuWindow(CJWindow* parent) : CMenuWindow(parent, "", kNoMenu), m_game(GetLayerGame())
{
  static_cast<void>(kInGameTextsDeclared);
  BeginLogSection("Esc Menu");
  MissionScreen::LockControls(m_game);
  if (CFont* font = GetFontTable().FindFont("Zerava Vadodedad")) {
    SetFont(font);
  }
  m_configureButton = AddButton("&CONFIGURE", kPlaceTopLeft);
  m_configureButton->MoveTo(kEscapeButtonX, kConfigureY);
  // In a network game these three pointers stay null, so code that goes through the buttons has to
  // check them.
  if (!MissionScreen::IsNetworkGame(m_game)) {
    m_saveButton = AddButton("&SAVE GAME", kPlaceBelowPrevious);
    m_loadButton = AddButton("&LOAD GAME", kPlaceBelowPrevious);
    m_restartButton = AddButton("RESTART &MISSION", kPlaceBelowPrevious);
  }
  m_endButton = AddButton("E&ND GAME", kPlaceBelowPrevious);
  m_resumeButton = AddButton("&RESUME", kPlaceBelowPrevious);
  SetDefaultButton(m_resumeButton);
  SetCancelButton(m_resumeButton);
  BringToFront(m_resumeButton);
  m_background.Find(kEscapeGroup, "Escape Menu Background");
  // The window takes the picture's size; without a picture it keeps the size it had.
  if (const CFrame* background = m_background.Get()) {
    SetSize(background->GetWidth(), background->GetHeight());
  }
  // Has to follow SetSize, since it measures from the bottom edge: a height of 400 and a button 30
  // high give y = 400 - 30 - 27 = 343. This replaces the place below End Game that AddButton gave
  // it.
  m_resumeButton->MoveTo(kEscapeButtonX, GetHeight() - m_resumeButton->GetHeight() - kResumeAboveBottom);
  g_escapeMenu = this;
  EndLogSection();
}

CEscapeMenuWindow::~CEscapeMenuWindow()
{
  // The members are emptied before the dialogs are touched, so nothing reached through Close can
  // find the old pointers here. ForgetOwner comes before Close so that the dialog lets go of this
  // window first.
  for (CConfirmDialog* dialog :
       {std::exchange(m_endConfirmation, nullptr), std::exchange(m_restartConfirmation, nullptr)}) {
    if (dialog != nullptr) {
      dialog->ForgetOwner();
      dialog->Close();
    }
  }
  if (g_escapeMenu == this) {
    g_escapeMenu = nullptr;
  }
  MissionScreen::UnlockControls(m_game);
  m_background.Release();
}

// A button placed below the previous one depends on the child added before it, so the order of
// calls in the constructor is the order of the column.
CJImageTextButton* CEscapeMenuWindow::AddButton(const char* caption, int placement)
{
  auto* button = new CJImageTextButton(this, caption, FindInterfaceFrame(kEscapeGroup, "Button Background"), nullptr);
  AddChild(button, placement, nullptr, kEscapeButtonSpacing, kDefaultSpacing, 0);
  return button;
}

void CEscapeMenuWindow::ClickResume()
{
  m_resumeButton->OnClick();
}

void CEscapeMenuWindow::DrawFace(CFrameInterface* target)
{
  if (CFrame* background = m_background.Get(); background != nullptr && target != nullptr) {
    target->DrawFrame(background, 0, 0, &GetWindowResources().GetInterfaceBlitter());
  }
}

void CEscapeMenuWindow::Update(float seconds)
{
  CJWindow::Update(seconds);
}

bool CEscapeMenuWindow::OnMouse(SUiPoint /*point*/, SUiPoint /*movement*/, unsigned /*buttons*/, CSequence*& /*cursor*/)
{
  return false;
}

void CEscapeMenuWindow::OnNotify(CJWindow* sender, int code)
{
  // An unset confirmation pointer is null, so a null sender must not count as a dialog. Whatever
  // code an open dialog sends goes to OnAnswer, clicks included.
  const bool fromConfirmation = sender != nullptr && (sender == m_endConfirmation || sender == m_restartConfirmation);
  if (code == kNotifyClick && !fromConfirmation) {
    OnClick(sender);
  } else if (fromConfirmation) {
    OnAnswer(sender, code);
  } else {
    CMenuWindow::OnNotify(sender, code);
  }
}

void CEscapeMenuWindow::OnClick(CJWindow* sender)
{
  // Done for every sender but Resume, even a null one, because the null test comes after it.
  if (sender != m_resumeButton) {
    RestoreDisplaySettings();
  }
  if (sender == nullptr) {
    return;
  }
  if (sender == m_endButton) {
    m_endConfirmation = Ask(kEndQuestion);
  } else if (sender == m_restartButton) {
    m_restartConfirmation = Ask(kRestartQuestion);
  } else if (sender == m_resumeButton) {
    Close();
  } else if (sender == m_saveButton) {
    ReplaceWith(new CSaveGameScreen(this), false);
  } else if (sender == m_loadButton) {
    ReplaceWith(new CLoadGameScreen(this), false);
  } else if (sender == m_configureButton) {
    ReplaceWith(new CConfigureMenu(this, "&RESUME"), true);
  } else {
    CMenuWindow::OnNotify(sender, kNotifyClick);
  }
}

// Returns while the question is still open. The caller must store the dialog in the matching
// member, or OnNotify will not recognise its answer.
CConfirmDialog* CEscapeMenuWindow::Ask(const char* question)
{
  auto* dialog = new CConfirmDialog(this, Translate(question), true);
  dialog->SetModal(true);
  OpenSibling(dialog, kPlaceCentred);
  return dialog;
}

void CEscapeMenuWindow::OnAnswer(CJWindow* sender, int code)
{
  // Worked out before the exchange below, which empties the pointer compared here.
  const bool end = sender == m_endConfirmation;
  CConfirmDialog* dialog = std::exchange(end ? m_endConfirmation : m_restartConfirmation, nullptr);
  if (code != CConfirmDialog::kNotifyAnswered) {
    // The question went unanswered: the interface closed around it.
    return;
  }
  // The answer is read before Close, after which the dialog is not used again.
  const bool yes = dialog->IsYes();
  dialog->Close();
  if (!yes) {
    return;
  }
  if (end) {
    if (CInGameMenuGame* game = GetInGameMenuGame()) {
      game->EndGameToMainMenu(this);
    }
  } else if (m_restartSent == 0) {
    SendRestart();
  }
}

// Sends the restart and disables the whole menu, Resume included. Nothing here enables the buttons
// again, and m_restartSent keeps OnAnswer from sending twice.
void CEscapeMenuWindow::SendRestart()
{
  MissionScreen::SendToEveryPlayer(m_game, CRestartMapMessage::GetInstance());
  m_restartSent = 1;
  for (CJImageTextButton* button :
       {m_configureButton, m_saveButton, m_loadButton, m_restartButton, m_endButton, m_resumeButton}) {
    if (button != nullptr) {
      button->Enable(false);
    }
  }
}
