/*
 * Runs the screen shown when a mission ends: the constructor picks the buttons from the outcome
 * and the player's role, Update counts down or carries out a received restart, and OnNotify passes
 * the menu's own button clicks to OnClick. A restart takes two steps: the host's click only sends
 * a message to every player, and a menu closes in the first Update after SetRestartReceived. The
 * global pointer is set at the end of construction and cleared by the destructor, and while it is
 * set OpenEndGameMenu refuses to make another menu.
 */
#include "frontend/windows/EndGameMenu.h"

#include "core/LocalizedTextTable.h"
#include "core/TranslatedFormat.h"
#include "frontend/hooks/InGameMenuGame.h"
#include "frontend/hooks/MissionFlow.h"
#include "frontend/messages/EndGameCloseMessage.h"
#include "frontend/orvane/OrvaneEndGameDisplay.h"
#include "frontend/screens/LoadGameScreen.h"
#include "frontend/screens/MissionScreenSupport.h"
#include "frontend/widgets/LayoutField.h"
#include "frontend/widgets/MenuButtonFactory.h"
#include "frontend/windows/EndGameDisplayWindow.h"
#include "graphics/Font.h"
#include "ui/JMenuButton.h"
#include "world/LayerGame.h"

#include <cstdio>

namespace
{
constexpr const char* kEndGamePictures = "End Game Menu";
constexpr const char* kEndGameButtonPicture = "Button";
constexpr int kEndGameMenuId = 4;
constexpr int kFlowMissionEnd = 4;
constexpr int kStatusLineAboveBottom = 54;
constexpr int kCentredLabel = 1;
constexpr int kAcceleratorFromText = -1;
// GetStatusLine supplies one int for the %d, so a reworded text must keep exactly that one
// conversion.
constexpr const char* kCountdownFormat = "Closing in %d seconds, click the window to reset countdown.";
constexpr const char* kWaitingText = "Waiting for server to restart.";
constexpr const char* kEndHint = "Click 'End Game' to exit to the main menu.";
constexpr const char* kEndArmedHint = "Click 'End Game' again to exit to the main menu.";
constexpr const char* kStatusFont = "Orvane Small";
constexpr const char* kArmedStatusFont = "Orvane Small Red";

CEndGameMenu* g_endGameMenu = nullptr;

// The comma expression declares the texts during static initialisation and yields true. A new
// status text belongs in this list as well.
const bool kEndGameTextsDeclared =
    (CLocalizedTextTable::DeclareText(kCountdownFormat), CLocalizedTextTable::DeclareText(kWaitingText),
     CLocalizedTextTable::DeclareText(kEndHint), CLocalizedTextTable::DeclareText(kEndArmedHint), true);
} // namespace

CEndGameMenu* GetEndGameMenu()
{
  return g_endGameMenu;
}

CEndGameMenu* OpenEndGameMenu(CJWindow* parent, bool completed, const char* endText)
{
  if (g_endGameMenu != nullptr || parent == nullptr) {
    return nullptr;
  }
  auto* menu = new CEndGameMenu(parent, completed, endText);
  parent->OpenSibling(menu, CJWindow::kPlaceCentred);
  return menu;
}

CEndGameMenu::CEndGameMenu(CJWindow* parent, bool completed, const char* endText)
    : CBackgroundScreen(parent, "", kEndGamePictures, "Background", kEndGameMenuId), m_game(GetLayerGame())
{
  static_cast<void>(kEndGameTextsDeclared);
  // Paired with UnlockControls in the destructor, which is given the same m_game.
  MissionScreen::LockControls(m_game);
  auto* definition = GetMenuDefinitionOf<COrvaneEndGameDisplay>();
  AddChild(new CEndGameDisplayWindow(this, definition, endText), kPlaceAsSet, nullptr, 0, 0, 0);
  if (completed) {
    m_continueButton = AddButton(LayoutField(definition, &COrvaneEndGameDisplay::GetContinueButton));
    BringToFront(m_continueButton);
    SetDefaultButton(m_continueButton);
    SetCancelButton(m_continueButton);
  } else {
    // Without a game object the player counts as the host, so the restart is still offered.
    if (m_game == nullptr || m_game->IsHost()) {
      if (!MissionScreen::IsNetworkGame(m_game)) {
        m_loadSaveGameButton = AddButton(LayoutField(definition, &COrvaneEndGameDisplay::GetLoadSaveGameButton));
      }
      m_restartMissionButton = AddButton(LayoutField(definition, &COrvaneEndGameDisplay::GetRestartMissionButton));
      SetDefaultButton(m_restartMissionButton);
      BringToFront(m_restartMissionButton);
    }
    m_endGameButton = AddButton(LayoutField(definition, &COrvaneEndGameDisplay::GetEndGameButton));
    // Cancel goes to End Game, whose first click only arms it, so a single cancel does not leave
    // the game.
    SetCancelButton(m_endGameButton);
  }
  RefreshLayout();
  g_endGameMenu = this;
  SetModal(true);
}

CEndGameMenu::~CEndGameMenu()
{
  // Cleared only by the menu that is registered, so destroying another instance leaves the open
  // one findable.
  if (g_endGameMenu == this) {
    g_endGameMenu = nullptr;
  }
  MissionScreen::UnlockControls(m_game);
}

// Makes one button from its entry in the layout definition and adds it as a child. A null family
// gives a button without position, label or sounds.
CJMenuButton* CEndGameMenu::AddButton(SMenuButton* family)
{
  CJMenuButton* button = nullptr;
  CreateMenuButton(this, &button, kEndGamePictures, kEndGameButtonPicture, family != nullptr ? &family->pos : nullptr,
                   nullptr);
  if (family != nullptr) {
    button->SetLabel(&family->text, &family->textPos, &family->font, kCentredLabel, kAcceleratorFromText);
    button->SetPressSound(&family->pressSound);
    button->SetHoverSound(&family->hoverSound);
  }
  AddChild(button, kPlaceAsSet, nullptr, 0, 0, 0);
  return button;
}

bool CEndGameMenu::IsClient() const
{
  // m_game is dereferenced only after the network test, so that test has to be false for a null
  // game.
  return MissionScreen::IsNetworkGame(m_game) && !m_game->IsHost();
}

void CEndGameMenu::Update(float seconds)
{
  CBackgroundScreen::Update(seconds);
  // Once clicked, Continue stays disabled until the game flow replaces the
  // menu: the countdown must not click it again at every update meanwhile.
  if (m_continueButton != nullptr && m_continueButton->IsEnabled() && MissionScreen::IsNetworkGame(m_game)) {
    m_countdown -= seconds;
    // Zero itself does not click. With updates of 0.5 seconds, the twentieth brings 10 down to 0
    // and the twenty-first, at -0.5, clicks Continue.
    if (m_countdown < 0.0f) {
      m_continueButton->Click();
      return;
    }
  }
  // Uses the same restart request as the death window. The menu closes whether or not a game hook
  // is there to take the request.
  if (m_restartReceived != 0) {
    if (CInGameMenuGame* game = GetInGameMenuGame()) {
      game->RestartFromDeathWindow();
    }
    Close();
  }
}

std::string CEndGameMenu::GetStatusLine(const char** fontName) const
{
  *fontName = kStatusFont;
  // Having a Continue button stands for a completed mission. Only a network game counts down, so
  // single play gets an empty line, which Draw skips.
  if (m_continueButton != nullptr) {
    if (!MissionScreen::IsNetworkGame(m_game)) {
      return "";
    }
    char line[256];
    // Cutting off the fraction and adding one makes the last second read 1 instead of 0: 9.5 shows
    // as 10 and 0.4 as 1.
    std::snprintf(line, sizeof(line), TranslateFormat(kCountdownFormat), static_cast<int>(m_countdown) + 1);
    return line;
  }
  const char* hint = Translate(m_endArmed != 0 ? kEndArmedHint : kEndHint);
  if (m_endArmed != 0) {
    *fontName = kArmedStatusFont;
  }
  // A client cannot restart the mission itself, so the waiting text goes in front of the End Game
  // hint.
  if (IsClient()) {
    return std::string(Translate(kWaitingText)) + "  " + hint;
  }
  return hint;
}

void CEndGameMenu::Draw(CFrameInterface* target)
{
  CBackgroundScreen::Draw(target);
  if (target == nullptr) {
    return;
  }
  const char* fontName = nullptr;
  const std::string line = GetStatusLine(&fontName);
  CFont* font = GetFontTable().FindFont(fontName);
  if (font != nullptr && !line.empty()) {
    font->DrawString(target, GetWidth() / 2, GetHeight() - kStatusLineAboveBottom, line.c_str(), kCentredLabel);
  }
}

// The right and bottom edges are outside: an area from 100 to 300 takes x from 100 to 299.
bool CEndGameMenu::IsOnMenu(SUiPoint point) const
{
  const CRect& area = GetClippedRect();
  return point.x >= area.left && point.x < area.right && point.y >= area.top && point.y < area.bottom;
}

bool CEndGameMenu::MouseDown(int button, SUiPoint point)
{
  // The plain window's routing answers whether a child took the press; the
  // titled window's would take every press on the face as well.
  if (CJWindow::MouseDown(button, point)) {
    return true;
  }
  if (!IsOnMenu(point)) {
    return false;
  }
  // Any button pressed on the menu is taken, but only button 0 is remembered for the countdown
  // reset in MouseUp.
  if (button == 0) {
    m_windowPressed = 1;
  }
  return true;
}

bool CEndGameMenu::MouseUp(int button, SUiPoint point)
{
  // The reset needs a press recorded by MouseDown and a release over the menu. The release goes on
  // to the base class either way.
  if (button == 0 && m_windowPressed != 0 && IsOnMenu(point)) {
    m_countdown = kCountdownSeconds;
    m_windowPressed = 0;
  }
  return CBackgroundScreen::MouseUp(button, point);
}

void CEndGameMenu::OnNotify(CJWindow* sender, int code)
{
  // Buttons that were not made are null, so a null sender would match one of them if it were not
  // ruled out first.
  if (code == kNotifyClick && sender != nullptr &&
      (sender == m_continueButton || sender == m_loadSaveGameButton || sender == m_restartMissionButton ||
       sender == m_endGameButton)) {
    OnClick(sender);
    return;
  }
  CBackgroundScreen::OnNotify(sender, code);
}

void CEndGameMenu::OnClick(CJWindow* sender)
{
  if (sender == m_loadSaveGameButton) {
    auto* screen = new CLoadGameScreen(this);
    // The load screen is told to come back here, as this menu is not closed when it opens.
    screen->SetReturnWindow(this);
    OpenSibling(screen, kPlaceCentred);
  } else if (sender == m_restartMissionButton) {
    SendRestart();
  } else if (sender == m_endGameButton) {
    EndGame();
  } else if (sender == m_continueButton) {
    if (CMissionFlow* flow = MissionScreen::FindFlow(m_game)) {
      flow->RequestGameFlow(this, kFlowMissionEnd);
    }
    // Disabled even when no flow was found. This also stops the countdown, because Update tests
    // IsEnabled.
    m_continueButton->Enable(false);
  }
}

void CEndGameMenu::SendRestart()
{
  // The message goes out once per menu. The menu then stays open until the restart comes back
  // through SetRestartReceived.
  if (m_restartSent != 0) {
    return;
  }
  MissionScreen::SendToEveryPlayer(m_game, CEndGameCloseMessage::GetInstance());
  m_restartSent = 1;
  m_restartMissionButton->Enable(false);
}

void CEndGameMenu::EndGame()
{
  // The first click only arms the button and changes the status line's text and font. Nothing
  // disarms it, so a later click ends the game whatever was clicked in between.
  if (m_endArmed == 0) {
    m_endArmed = 1;
    return;
  }
  if (CInGameMenuGame* game = GetInGameMenuGame()) {
    // The main menu takes the menu's place and the game leaves play.
    game->EndGameToMainMenu(this);
  }
  // Comes last because EndGameToMainMenu is handed this menu and needs it still open.
  Close();
}
