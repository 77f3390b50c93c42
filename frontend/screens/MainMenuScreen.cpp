/*
 * Runs the main menu: six stacked buttons, black bars, a version line in the corner, and the
 * windows the buttons open. The constructor locks the controls, asks the game to end its session,
 * starts the music, builds and places the buttons, then blacks out the screen and fades in. Clicks
 * and dialog answers arrive through OnNotify. Opened windows are siblings, not children, so
 * m_siblingParent is kept for checking later whether they still exist. A new game goes from the
 * difficulty menu's answer to StartNewGame, and its flow request is sent once the fade-out ends.
 */
#include "frontend/screens/MainMenuScreen.h"

#include "core/FileHandle.h"
#include "core/GameApplication.h"
#include "core/KeyboardState.h"
#include "core/LocalizedTextTable.h"
#include "core/SystemServices.h"
#include "frontend/hooks/ControlLock.h"
#include "frontend/hooks/GameHooks.h"
#include "frontend/hooks/MainMenuGame.h"
#include "frontend/hooks/MissionFlow.h"
#include "frontend/hooks/NetGameStarter.h"
#include "frontend/orvane/OrvaneMainMenu.h"
#include "frontend/screens/ConfigureMenu.h"
#include "frontend/screens/ConfirmDialog.h"
#include "frontend/screens/CreditsWindow.h"
#include "frontend/screens/DifficultyMenu.h"
#include "frontend/screens/LoadGameOpener.h"
#include "frontend/screens/StartNetGameScreen.h"
#include "frontend/widgets/MenuButtonFactory.h"
#include "graphics/Color.h"
#include "graphics/Font.h"
#include "graphics/FrameInterface.h"
#include "graphics/ScreenFrame.h"
#include "kernel/Layer.h"
#include "ui/JMenuButton.h"
#include "ui/ToolkitState.h"
#include "world/LayerGame.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

namespace
{
constexpr const char* kMainMenuPictures = "Main Menu";
constexpr const char* kMainButtonPicture = "Main Button";
constexpr const char* kCaptionFont = "Zerava Vadodedad";
constexpr const char* kVersionFont = "Orvane Small";
constexpr const char* kVersion = "1.00";
constexpr const char* kBuild = "Build 30";
constexpr const char* kStartupMusic = "Startup.wav";
constexpr const char* kSettingsClosingCaption = "&CONTINUE";
constexpr int kVersionMargin = 16;
constexpr int kCentred = 1;
constexpr int kRightJustified = 2;
// Black at once: a fade to black started and run to its end in one step.
constexpr float kBlackoutSeconds = 1.0f;

// The order must match the button enumeration, since one index selects both caption and button.
// The letter after '&' becomes the accelerator: "S&ETTINGS" gives 'E'.
constexpr std::array<const char*, CMainMenuScreen::ButtonCount> kMainMenuCaptions = {
    "&START NEW GAME", "&LOAD SAVE GAME", "PLAY &NETWORK GAME", "S&ETTINGS", "&CREDITS", "&QUIT"};

// The bars, right and bottom exclusive; the decorations show through the
// window under the top bar and the wide band in the middle.
constexpr std::array<CRect, 4> kBlackBars = {CRect{0, 0, 640, 30}, CRect{0, 30, 127, 91}, CRect{516, 30, 640, 91},
                                             CRect{0, 371, 640, 480}};

// The upper-case letter after the first '&'; -1 without one.
int MainMenuAccelerator(const char* caption)
{
  const char* mark = std::strchr(caption, '&');
  // A caption ending in '&' also gives -1. The cast is needed because toupper is undefined for
  // negative char values other than EOF.
  return mark != nullptr && mark[1] != '\0' ? std::toupper(static_cast<unsigned char>(mark[1])) : -1;
}
} // namespace

CMainMenuScreen::CMainMenuScreen(CJWindow* parent, bool showCredits)
    : CBackgroundScreen(parent, "", nullptr, nullptr, kMenuId), m_showCredits(showCredits)
{
  BeginLogSection("Esc Menu");
  // The switch is static and OpenStartNetGameScreen turns it on, so it may still be set from an
  // earlier visit to the network screen.
  CLayer::SetNetworkDrawMode(false);
  SetSize(kWidth, kHeight);
  if (CControlLock* lock = GetControlLock()) {
    lock->LockControls();
    // Records that the lock was really taken, so the destructor releases it only in that case.
    m_locked = true;
  }
  if (CMainMenuGame* game = GetMainMenuGame()) {
    game->EndGameSession(true);
  }
  if (CGameApplication* application = GetApplication()) {
    application->PlayMusic(kStartupMusic);
  }
  SetTextMargin(0);
  SetSpacing(GetSpacingX(), 0);
  AddButtons();
  SetDefaultButton(m_buttons[ButtonNewGame]);
  SetCancelButton(m_buttons[ButtonQuit]);
  GetToolkitState().keyboardFocusMode = true;
  RefreshLayout();
  EndLogSection();
  if (CScreenFrame* screen = GetScreenFrame()) {
    // The update covers the whole duration in one step, and it has to come before FadeIn so that
    // the menu appears out of black.
    screen->StartFadeOut(kBlackoutSeconds);
    screen->UpdateFade(kBlackoutSeconds);
  }
  FadeIn(kFadeInSeconds);
}

CMainMenuScreen::~CMainMenuScreen()
{
  // A question still open must not tell a screen that has gone. The windows
  // it opened are its siblings: when the program closes, the root deletes its
  // windows front first, so they may have gone before this screen.
  if (IsStillOpen(m_quitDialog)) {
    m_quitDialog->ForgetOwner();
    m_quitDialog->Close();
  }
  if (IsStillOpen(m_difficultyMenu)) {
    m_difficultyMenu->Close();
  }
  // Undoes the SetMenu call in OpenStartNetGameScreen, so the network screen does not keep a
  // pointer to a deleted menu.
  CStartNetGameScreen::ForgetMenu(this);
  if (m_locked && GetControlLock() != nullptr) {
    GetControlLock()->UnlockControls();
  }
}

void CMainMenuScreen::AddButtons()
{
  CFont* captionFont = GetFontTable().FindFont(kCaptionFont);
  auto* definition = GetMenuDefinitionOf<COrvaneMainMenu>();
  // Without a menu definition the captions are placed at offset 0, 0 and the buttons are still
  // created.
  const SIntPair textPos = definition != nullptr ? definition->GetButtonTextPos() : SIntPair{0, 0};
  for (int i = 0; i < ButtonCount; ++i) {
    // The six share one set of pictures.
    CJMenuButton* button = nullptr;
    CreateMenuButton(this, &button, kMainMenuPictures, kMainButtonPicture, nullptr, nullptr);
    button->SetLabel(kMainMenuCaptions[i], textPos.x, textPos.y, captionFont, kCentred,
                     MainMenuAccelerator(kMainMenuCaptions[i]));
    AddChild(button, kPlaceAsSet, nullptr, 0, 0, 0);
    m_buttons[i] = button;
  }
}

void CMainMenuScreen::RefreshLayout()
{
  CBackgroundScreen::RefreshLayout();
  auto* definition = GetMenuDefinitionOf<COrvaneMainMenu>();
  // The first entry stands for the whole array: a layout pass before AddButtons has nothing to
  // place.
  if (definition == nullptr || m_buttons[0] == nullptr) {
    return;
  }
  const SIntPair start = definition->GetMenuPos();
  const int spacing = static_cast<int>(definition->GetButtonSpacing());
  int y = start.y;
  for (CJMenuButton* button : m_buttons) {
    button->MoveTo(start.x, y);
    // Each position follows from the real bottom of the button above: a bottom at 140 with a
    // spacing of 5 puts the next button at 145.
    y = button->GetBottom() + spacing;
  }
}

void CMainMenuScreen::DrawFace(CFrameInterface* target)
{
  const CColor black(0, 0, 0, 255);
  // Left unpainted are x 127 to 515 in rows 30 to 90, and the full width of rows 91 to 370.
  for (const CRect& bar : kBlackBars) {
    target->FillRect(bar, &black);
  }
}

void CMainMenuScreen::Draw(CFrameInterface* target)
{
  CBackgroundScreen::Draw(target);
  const CFont* font = GetFontTable().FindFont(kVersionFont);
  if (target == nullptr || font == nullptr) {
    return;
  }
  const std::string text = GetVersionText();
  // The text is anchored at its right end. In an unscrolled 640 by 480 window with a font 12 high,
  // it ends at x 624 and starts at y 452.
  font->DrawString(target, GetScrollX() + GetWidth() - kVersionMargin,
                   GetScrollY() + GetHeight() - font->GetHeight() - kVersionMargin, text.c_str(), kRightJustified);
}

std::string CMainMenuScreen::GetVersionText() const
{
  std::string text = std::string("v") + kVersion;
  // The build is appended only after the version keys have been held for kBuildShownAfter.
  if (m_versionTimer >= kBuildShownAfter) {
    text += ' ';
    text += kBuild;
  }
  return text;
}

bool CMainMenuScreen::AreVersionKeysHeld()
{
  // Shift, Ctrl and Alt held together, each by either of its keys.
  const CKeyboardState& keyboard = GetKeyboardState();
  return keyboard.IsShiftDown() && keyboard.IsCtrlDown() && keyboard.IsAltDown();
}

void CMainMenuScreen::Update(float seconds)
{
  CBackgroundScreen::Update(seconds);
  // Releasing one of the three keys sets the timer back to zero, so separate short presses do not
  // add up.
  m_versionTimer = AreVersionKeysHeld() ? m_versionTimer + seconds : 0.0f;
}

void CMainMenuScreen::OnFadeInDone()
{
  if (m_showCredits) {
    // Clicks the real button, so the credits open by the same path as when the player chooses
    // them.
    m_buttons[ButtonCredits]->Click();
  }
}

void CMainMenuScreen::OnFadeOutDone()
{
  if (CMissionFlow* flow = GetMissionFlow()) {
    // StartNewGame stores the code before it starts the fade. Without a mission flow the request
    // is skipped.
    flow->RequestGameFlow(this, m_pendingFlowCode);
  }
}

void CMainMenuScreen::OnNotify(CJWindow* sender, int code)
{
  if (code == kNotifyClick && sender != nullptr) {
    OnButtonClicked(sender);
  } else if (code == CConfirmDialog::kNotifyAnswered && sender != nullptr) {
    OnDialogAnswered(sender);
  } else if (code == CConfirmDialog::kNotifyGone && sender == m_quitDialog) {
    m_quitDialog = nullptr;
  } else {
    CBackgroundScreen::OnNotify(sender, code);
  }
}

void CMainMenuScreen::OpenModalOver(CJWindow* window)
{
  window->SetModal(true);
  OpenSibling(window, kPlaceCentred);
  // Read after opening, because the window has to be linked before its parent can be asked for.
  m_siblingParent = window->GetParent();
}

// Only compares the pointer: a window deleted already is never read.
bool CMainMenuScreen::IsStillOpen(const CJWindow* window) const
{
  if (window == nullptr || m_siblingParent == nullptr) {
    return false;
  }
  // The parent itself is dereferenced here, also from the destructor, so it must outlive this
  // screen.
  const std::vector<CJWindow*>& open = m_siblingParent->GetChildren();
  return std::find(open.begin(), open.end(), window) != open.end();
}

void CMainMenuScreen::OnButtonClicked(CJWindow* sender)
{
  if (sender == m_buttons[ButtonNewGame]) {
    // The pointer is kept because the answer is matched against it later; the settings and credits
    // windows get no owner and are not tracked.
    m_difficultyMenu = new CDifficultyMenu(this, false);
    OpenModalOver(m_difficultyMenu);
  } else if (sender == m_buttons[ButtonLoadGame]) {
    // The menu passes itself as the return window, so a successful load closes it and leaving the
    // load screen does not.
    OpenLoadGameScreen(this, this);
  } else if (sender == m_buttons[ButtonNetworkGame]) {
    OpenStartNetGameScreen();
  } else if (sender == m_buttons[ButtonSettings]) {
    OpenModalOver(new CConfigureMenu(nullptr, kSettingsClosingCaption));
  } else if (sender == m_buttons[ButtonCredits]) {
    OpenModalOver(new CCreditsWindow(nullptr));
  } else if (sender == m_buttons[ButtonQuit]) {
    // Declared just before Translate looks the question up.
    CLocalizedTextTable::DeclareText(kQuitQuestion);
    m_quitDialog = new CConfirmDialog(this, Translate(kQuitQuestion), true);
    OpenModalOver(m_quitDialog);
  } else {
    CBackgroundScreen::OnNotify(sender, kNotifyClick);
  }
}

void CMainMenuScreen::OpenStartNetGameScreen()
{
  // Switched on before the session is prepared and the screen is built.
  CLayer::SetNetworkDrawMode(true);
  if (auto* starter = CGameHooks::Find(GetLayerGame()).netGameStarter) {
    starter->PrepareNetworkSession();
  }
  CStartNetGameScreen* screen = BuildStartNetGameScreen(nullptr);
  // Gives the screen a way back to this menu; the destructor withdraws it through ForgetMenu.
  screen->SetMenu(this);
  screen->SetModal(true);
  // This path bypasses OpenModalOver and leaves m_siblingParent unchanged, so IsStillOpen is not
  // prepared for this screen.
  if (GetParent() != nullptr) {
    GetParent()->AddChildFront(screen, kPlaceCentred, nullptr, kDefaultSpacing, kDefaultSpacing, 0);
  } else {
    OpenSibling(screen, kPlaceCentred);
  }
}

void CMainMenuScreen::OnDialogAnswered(CJWindow* sender)
{
  if (sender == m_quitDialog && m_quitDialog != nullptr) {
    // The answer is read before Close, after which the dialog is not touched again. The difficulty
    // menu below is handled in the same order.
    const bool quit = m_quitDialog->IsYes();
    m_quitDialog->Close();
    m_quitDialog = nullptr;
    if (quit) {
      PostCloseMessage();
    }
  } else if (sender == m_difficultyMenu && m_difficultyMenu != nullptr) {
    const bool started = m_difficultyMenu->WasStarted();
    m_difficultyMenu->Close();
    m_difficultyMenu = nullptr;
    if (started) {
      StartNewGame();
    }
  } else {
    CBackgroundScreen::OnNotify(sender, CConfirmDialog::kNotifyAnswered);
  }
}

void CMainMenuScreen::StartNewGame()
{
  CLayer::SetNetworkDrawMode(false);
  CMainMenuGame* game = GetMainMenuGame();
  if (game != nullptr) {
    game->SetupNewGameWithStartTeam();
  }
  // Has to be set before FadeOut, since OnFadeOutDone sends whatever code is stored here.
  m_pendingFlowCode = kNewGameFlowCode;
  FadeOut(kFadeOutSeconds);
  // No second start while the screen fades.
  for (CJMenuButton* button : m_buttons) {
    button->Enable(false);
  }
  if (game != nullptr) {
    game->SetShowPauseWhenHitHelp(true);
  }
}
