/*
 * Shows the mission's objectives while holding a pause on the game. The constructor pauses, adds
 * the resume button and, if there is a layout definition, the window that draws the shared
 * objectives list; it then empties that list and asks the host for it again. The destructor gives
 * back the pause, so the two must stay paired. Draw adds a hint line below, built anew each time
 * from the current key bindings.
 */
#include "frontend/windows/ObjectivesMenu.h"

#include "core/FileHandle.h"
#include "core/KeyboardState.h"
#include "core/LocalizedTextTable.h"
#include "frontend/lists/ObjectivesList.h"
#include "frontend/orvane/OrvaneObjectivesDisplay.h"
#include "frontend/screens/MissionScreenSupport.h"
#include "frontend/widgets/MenuButtonFactory.h"
#include "frontend/windows/InterfaceWindows.h"
#include "frontend/windows/ObjectivesWindow.h"
#include "graphics/Font.h"
#include "graphics/FrameInterface.h"
#include "net/RequestObjectivesMessage.h"
#include "ui/ControlMapper.h"
#include "ui/JImageTextButton.h"
#include "world/LayerGame.h"

namespace
{
constexpr const char* kObjectivesPictures = "Objectives Menu";
constexpr const char* kStatePicturesFolder = "Objectives";
constexpr const char* kStatePictureNames[] = {"Disabled", "Incomplete", "Completed", "Failed"};
constexpr const char* kMinimapHint = "You can view objective locations on the mini-map";
constexpr const char* kHintFont = "Orvane Small";
constexpr int kToggleMinimapCommand = 44;
constexpr int kResumeX = 69;
constexpr int kResumeAboveBottom = 27;
constexpr int kResumeSpacing = 2;
constexpr int kHintAboveBottom = 5;
constexpr int kCentredOnX = 1;

CObjectivesMenu* g_objectivesMenu = nullptr;

const bool kObjectivesTextsDeclared = (CLocalizedTextTable::DeclareText(kMinimapHint), true);

// Looks up the registered object at each call and does nothing without one, as ResumeGame does.
// The count balances only if the same object is registered for both.
void PauseGame()
{
  if (CInterfaceWindows* windows = GetInterfaceWindows()) {
    windows->Pause();
  }
}

void ResumeGame()
{
  if (CInterfaceWindows* windows = GetInterfaceWindows()) {
    windows->Resume();
  }
}
} // namespace

CObjectivesMenu* GetObjectivesMenu()
{
  return g_objectivesMenu;
}

CObjectivesMenu::CObjectivesMenu(CJWindow* parent)
    : CBackgroundScreen(parent, "", kObjectivesPictures, "Background", kMenuId), m_game(GetLayerGame())
{
  static_cast<void>(kObjectivesTextsDeclared);
  GetKeyboardState().Clear(true);
  PauseGame();
  BeginLogSection("Objectives");
  if (CFont* font = GetFontTable().FindFont("Zerava Vadodedad")) {
    SetFont(font);
  }
  m_resumeButton =
      new CJImageTextButton(this, "&RESUME", FindInterfaceFrame("Escape Menu", "Button Background"), nullptr);
  AddChild(m_resumeButton, kPlaceTopLeft, nullptr, kResumeSpacing, kDefaultSpacing, 0);
  auto* definition = GetMenuDefinitionOf<COrvaneObjectivesDisplay>();
  // Without a definition there is no list window, only the button and the hint. The window is
  // given addresses inside the definition and keeps the spacing one, so the definition must
  // outlive it.
  if (definition != nullptr) {
    AddChild(new CObjectivesWindow(this, &definition->GetObjectiveDisplaySize(), &definition->GetObjectiveDisplayPos(),
                                   &definition->GetObjectiveDisplaySpacing()),
             kPlaceAsSet, nullptr, 0, 0, 0);
  }
  SetDefaultButton(m_resumeButton);
  SetCancelButton(m_resumeButton);
  BringToFront(m_resumeButton);
  // Replaces the top left placement: with a menu height of 480 and a button 30 high, y is 480 - 30
  // - 27 = 423.
  m_resumeButton->MoveTo(kResumeX, GetHeight() - m_resumeButton->GetHeight() - kResumeAboveBottom);
  RefreshLayout();
  // Emptied before the request goes out, so that the clearing cannot wipe entries the host sends
  // in reply.
  GetObjectivesList().Clear();
  MissionScreen::SendToHost(m_game, CRequestObjectivesMessage::GetInstance());
  for (int i = 0; i < kStatePictureCount; ++i) {
    m_statePictures[i].Find(kStatePicturesFolder, kStatePictureNames[i]);
  }
  g_objectivesMenu = this;
  EndLogSection();
}

CObjectivesMenu::~CObjectivesMenu()
{
  for (CInterfacePicture& picture : m_statePictures) {
    picture.Release();
  }
  if (g_objectivesMenu == this) {
    g_objectivesMenu = nullptr;
  }
  ResumeGame();
}

std::string CObjectivesMenu::GetHintLine() const
{
  std::string hint = Translate(kMinimapHint);
  std::string keys;
  if (CControlMapper* mapper = m_game != nullptr ? m_game->GetControlMapper(0) : nullptr) {
    mapper->DescribeBinding(kToggleMinimapCommand, keys);
  }
  // The text has no full stop of its own because the keys go before it: with M bound the line ends
  // in "mini-map (M).", with no keys in "mini-map.".
  return keys.empty() ? hint + "." : hint + " (" + keys + ").";
}

void CObjectivesMenu::Draw(CFrameInterface* target)
{
  CBackgroundScreen::Draw(target);
  CFont* font = GetFontTable().FindFont(kHintFont);
  if (target == nullptr || font == nullptr) {
    return;
  }
  // Placed by the target's size, not the window's, two font heights and 5 pixels above the bottom:
  // a height of 600 and a font of 12 give 600 - 24 - 5 = 571.
  font->DrawString(target, target->GetWidth() / 2, target->GetHeight() - 2 * font->GetHeight() - kHintAboveBottom,
                   GetHintLine().c_str(), kCentredOnX);
}

void CObjectivesMenu::OnNotify(CJWindow* sender, int code)
{
  if (code == kNotifyClick && sender != nullptr && sender == m_resumeButton) {
    Close();
    return;
  }
  CBackgroundScreen::OnNotify(sender, code);
}
