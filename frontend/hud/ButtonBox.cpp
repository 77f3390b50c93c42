/*
 * Runs the button box shown over play: it turns clicks and key commands into calls on the
 * registered game and shows the states that the game reports. Build is the way in, because the
 * buttons are made after construction and later methods use them without null checks. A key
 * command steps an image button first and then takes the click's path, whose button has already
 * stepped. Each update sets the vision and sound images again from the game's state, so a picture
 * lasts only while that state agrees; the move image is set through SetButtonState instead.
 */
#include "frontend/hud/ButtonBox.h"

#include "core/LocalizedTextTable.h"
#include "core/RefString.h"
#include "core/ScalarProperties.h"
#include "frontend/hooks/ButtonBoxGame.h"
#include "frontend/hooks/ControlLock.h"
#include "frontend/hooks/InGameCommands.h"
#include "frontend/hud/HudImageButton.h"
#include "frontend/hud/HudLayout.h"
#include "frontend/widgets/LayoutButton.h"
#include "frontend/widgets/MenuButtonFactory.h"
#include "frontend/windows/EscapeMenuWindow.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "graphics/FrameInterface.h"
#include "missions/OrvaneSaveData.h"
#include "ui/BitSet.h"
#include "ui/JMenuButton.h"
#include "ui/WindowResources.h"
#include "world/LayerGame.h"

#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr const char* kBoxGroup = "Button Box";
constexpr int kVisionStates = 3;
constexpr int kSoundStates = 2;
constexpr int kMoveStates = 3;
constexpr int kCentred = 1;
constexpr int kNoKeyAction = -1;
constexpr const char* kOptionsHelp = "Options (ESC)";

// The comma expression declares the text during static initialisation and then yields true for the
// flag.
const bool kButtonBoxTextsDeclared = (CLocalizedTextTable::DeclareText(kOptionsHelp), true);

// The custom-rules point of each child, in the order the children are made.
constexpr const char* kButtonPoints[] = {"Buttons/Move State Button",     "Buttons/Vision State Button",
                                         "Buttons/Sound State Button",    "Buttons/Select All Button",
                                         "Buttons/Objectives Button",     "Buttons/Options Button",
                                         "Buttons/CancelOrdersButton Pos"};

// With no lock registered the controls count as unlocked.
bool AreControlsLocked()
{
  const CControlLock* lock = GetControlLock();
  return lock != nullptr && lock->AreControlsLocked();
}

// The next of the button's images, shown, as a click on it shows it.
void StepImage(CHudImageButton& button, int count)
{
  // The remainder wraps the index: with three images, 0, 1 and 2 become 1, 2 and 0.
  button.SetChecked((button.GetChecked() + 1) % count);
}
} // namespace

CButtonBox* CButtonBox::Build(CJWindow* parent)
{
  auto* box = new CButtonBox(parent);
  // Has to come before the initial states below, which use m_vision and m_sound unchecked.
  box->AddButtons();
  if (CButtonBoxGame* game = GetButtonBoxGame()) {
    box->m_vision->SetChecked(game->GetLocalVisionState());
  }
  const COrvaneSaveData* state = LiveState();
  box->m_sound->SetChecked(state != nullptr && state->GetNoise().GetListeningState() ? 1 : 0);
  // Comes after AddButtons, since the layout passes over buttons that are still null.
  box->RefreshLayout();
  return box;
}

CButtonBox::CButtonBox(CJWindow* parent) : CJImageWindow(parent, nullptr, kBoxGroup, "Background")
{
  static_cast<void>(kButtonBoxTextsDeclared);
  SetFont(FindHudFont("Orvane Small"));
  EnableDirtyRectTracking(true);
  SetLayoutRefs(nullptr, FindHudPoint("Buttons/Button Box Pos"));
  m_multiMove.Find(kBoxGroup, "MultiMove Button");
}

void CButtonBox::AddButtons()
{
  // The order of the pictures is the state number sent to the game: 0 crouch, 1 walk, 2 run.
  // Reordering them would send the wrong state; the same holds for the vision and sound lists.
  m_moveState = AddImageButton("Move State", {"Crouch Button", "Walk Button", "Run Button"}, kCycleMovementCommand);
  m_vision = AddImageButton("Vision", {"Vision Default", "Vision Select", "Vision Press"}, kToggleVisionCommand);
  m_sound = AddImageButton("Sound", {"Sound Default", "Sound Press"}, kToggleSoundCommand);
  m_selectAll = AddMenuButton("Select All", kSelectEntireTeamCommand);
  m_objectives = AddMenuButton("Objectives Button", kDisplayObjectivesCommand);
  m_options = AddMenuButton("Escape Button", kNoKeyAction);
  m_options->SetHelpText(Translate(kOptionsHelp));
  m_cancelOrders = AddMenuButton("Cancel Orders", kCancelOrdersCommand);
  const char* text = FindHudText("Buttons/CancelOrdersButton Text")->GetText();
  const SIntPair* textPos = FindHudPoint("Buttons/CancelOrdersButton Text Pos");
  CFontTable& fonts = GetFontTable();
  // The font number comes from the layout and is checked against the table: with 5 fonts, 0 to 4
  // are used, while -1 or 5 passes a null font.
  const int font = *FindHudInt("Buttons/CancelOrdersButton Font");
  m_cancelOrders->SetLabel(text, textPos->x, textPos->y,
                           font >= 0 && font < fonts.GetEntryCount() ? fonts.GetFont(font) : nullptr, kCentred,
                           AcceleratorOf(text));
  m_cancelOrders->SetPressSound(FindHudInt("Buttons/CancelOrdersButton Press Sound"));
  m_cancelOrders->SetHoverSound(FindHudInt("Buttons/CancelOrdersButton Hover Sound"));
}

CHudImageButton* CButtonBox::AddImageButton(const char* name, std::initializer_list<const char*> images, int command)
{
  auto* button = new CHudImageButton(this, name, nullptr);
  for (const char* image : images) {
    button->AddImage(FindInterfaceFrame(kBoxGroup, image));
  }
  // The command names the button in its tooltip, with its keys.
  button->SetCommand(command);
  AddChild(button, kPlaceAsSet, nullptr, 0, 0, kPlaceNoGrow);
  return button;
}

// Picture names are built from the caption, so "Select All" looks up "Select All Default" and
// "Select All Press". Changing a caption therefore changes which pictures are found.
CJMenuButton* CButtonBox::AddMenuButton(const char* caption, int keyAction)
{
  const std::string name(caption);
  CFrame* normal = FindInterfaceFrame(kBoxGroup, (name + " Default").c_str());
  CJMenuButton* button = nullptr;
  // With its default and press pictures listed the button takes every state
  // picture of its caption; a box short of them (a game without its
  // interface pictures) still works, on what it has.
  if (normal != nullptr && FindInterfaceFrame(kBoxGroup, (name + " Press").c_str()) != nullptr) {
    CreateMenuButton(this, &button, kBoxGroup, caption, nullptr, nullptr);
  } else {
    // The normal picture may be null here, when only the press picture or neither was found.
    button = new CJMenuButton(normal, nullptr);
  }
  button->SetKeyAction(keyAction);
  AddChild(button, kPlaceAsSet, nullptr, 0, 0, kPlaceNoGrow);
  return button;
}

// Taken from this window's layer game, not from the registered button box game. The callers treat
// null as a normal case.
COrvaneSaveData* CButtonBox::LiveState()
{
  CLayerGame* game = GetLayerGame();
  return GameStateOf(game);
}

void CButtonBox::RefreshLayout()
{
  CJImageWindow::RefreshLayout();
  // Must stay in the order of kButtonPoints, as one index serves both lists.
  const std::vector<CJWindow*> buttons = {m_moveState,  m_vision,  m_sound,       m_selectAll,
                                          m_objectives, m_options, m_cancelOrders};
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (buttons[i] != nullptr) {
      const SIntPair* at = FindHudPoint(kButtonPoints[i]);
      buttons[i]->MoveTo(at->x, at->y);
    }
  }
}

// A kind is not an image number: kind 0 shows walk, 1 run and 2 crouch. Another kind keeps the
// present image, but the multi-move flag is still taken over.
void CButtonBox::SetButtonState(int kind, bool multiMove)
{
  static constexpr int kImageOfKind[] = {kWalk, kRun, kCrouch};
  if (kind >= 0 && kind < static_cast<int>(std::size(kImageOfKind))) {
    m_moveState->SetChecked(kImageOfKind[kind]);
  }
  m_multiMoveShown = multiMove;
}

void CButtonBox::HandleCommands(const CBitSet& commands)
{
  CButtonBoxGame* game = GetButtonBoxGame();
  if (game != nullptr) {
    static constexpr struct {
      int command;
      int state;
    } kMoveCommands[] = {{kRunCommand, kRun}, {kCrouchCommand, kCrouch}, {kWalkCommand, kWalk}};
    // These commands send their state without touching the button's picture. Each is tested on its
    // own, so several set at once are all sent, in table order.
    for (const auto& move : kMoveCommands) {
      if (commands.Test(move.command)) {
        game->SendMoveState(move.state);
      }
    }
  }
  if (commands.Test(kCycleMovementCommand)) {
    // A key press has not stepped the button as a click would, so it is stepped here before
    // SendMoveState reads the image.
    StepImage(*m_moveState, kMoveStates);
    SendMoveState();
  }
  if (commands.Test(kToggleVisionCommand)) {
    // Switches between none and the selected members' cones; from every
    // member's back to none.
    if (m_vision->GetChecked() == 1) {
      // From 1 the image is moved to 2 so that the step below wraps to 0; 0 still goes to 1, and 2
      // to 0.
      m_vision->SetChecked(2);
    }
    StepImage(*m_vision, kVisionStates);
    SendVisionState();
  }
  if (commands.Test(kToggleSoundCommand)) {
    StepImage(*m_sound, kSoundStates);
    SendListeningState();
  }
  // Sent through OnNotify as if clicked, so its tests for a missing game and locked controls cover
  // the keys as well.
  for (const auto& [command, button] :
       {std::pair{kSelectEntireTeamCommand, m_selectAll}, std::pair{kCancelOrdersCommand, m_cancelOrders},
        std::pair{kDisplayObjectivesCommand, m_objectives}}) {
    if (commands.Test(command)) {
      OnNotify(button, kNotifyClick);
    }
  }
}

// Pulls the reported states into the images, calling SetChecked only where they differ. Without a
// game the vision image stays as it is, while a missing live state shows the sound image as off.
void CButtonBox::ApplyHostStates()
{
  if (CButtonBoxGame* game = GetButtonBoxGame();
      game != nullptr && m_vision->GetChecked() != game->GetLocalVisionState()) {
    m_vision->SetChecked(game->GetLocalVisionState());
  }
  const COrvaneSaveData* state = LiveState();
  const int listening = state != nullptr && state->GetNoise().GetListeningState() ? 1 : 0;
  if (m_sound->GetChecked() != listening) {
    m_sound->SetChecked(listening);
  }
}

void CButtonBox::Update(float seconds)
{
  // Done before the base update, which then runs with the current images.
  ApplyHostStates();
  CJImageWindow::Update(seconds);
}

void CButtonBox::Draw(CFrameInterface* target)
{
  // The base draws first so that the overlay lies on top of the move button.
  CJImageWindow::Draw(target);
  CFrame* overlay = m_multiMove.Get();
  if (target == nullptr || overlay == nullptr || !m_multiMoveShown || !m_moveState->IsVisible()) {
    return;
  }
  // The button's position is relative to the box, so the scroll offset is added: an offset of 100
  // and a button at 12 give 112.
  target->DrawFrame(overlay, GetScrollX() + m_moveState->GetX(), GetScrollY() + m_moveState->GetY(),
                    &GetWindowResources().GetInterfaceBlitter());
}

void CButtonBox::SendMoveState()
{
  const int state = m_moveState->GetChecked();
  // Cleared even when no game is registered, because one state has now been chosen.
  m_multiMoveShown = false;
  if (CButtonBoxGame* game = GetButtonBoxGame()) {
    game->SendMoveState(state);
  }
}

// Until GetLocalVisionState returns the new value, ApplyHostStates puts the earlier picture back
// at the next update.
void CButtonBox::SendVisionState()
{
  const int state = m_vision->GetChecked();
  if (CButtonBoxGame* game = GetButtonBoxGame()) {
    game->SendVisionCones(state);
  }
}

// Writes directly to the live state, with no button box game involved, and ApplyHostStates reads
// the value back from there. Without a live state nothing is stored and the next update returns
// the image to 0.
void CButtonBox::SendListeningState()
{
  const int state = m_sound->GetChecked();
  if (COrvaneSaveData* live = LiveState()) {
    live->GetNoise().SetListeningState(state != 0);
  }
}

void CButtonBox::ClickOptions()
{
  // An open menu closes even while controls are locked; the lock only bars opening one.
  if (CEscapeMenuWindow* menu = GetEscapeMenu()) {
    menu->Close();
    return;
  }
  CButtonBoxGame* game = GetButtonBoxGame();
  if (game != nullptr && !AreControlsLocked()) {
    game->ShowEscapeMenu();
  }
}

// Select All, Objectives and Cancel Orders test for the game in their conditions, so without one
// their clicks go to the base class. The other buttons' handlers deal with a missing game
// themselves.
void CButtonBox::OnNotify(CJWindow* sender, int code)
{
  if (code != kNotifyClick || sender == nullptr) {
    CJImageWindow::OnNotify(sender, code);
    return;
  }
  CButtonBoxGame* game = GetButtonBoxGame();
  // A clicked image button has already stepped to its next image.
  if (sender == m_moveState) {
    SendMoveState();
  } else if (sender == m_vision) {
    SendVisionState();
  } else if (sender == m_sound) {
    SendListeningState();
  } else if (sender == m_selectAll && game != nullptr) {
    game->SendSelectWholeTeam();
  } else if (sender == m_objectives && game != nullptr) {
    // Locked controls pass false, which still lets an open objectives screen close.
    game->ToggleObjectivesMenu(!AreControlsLocked());
  } else if (sender == m_options) {
    ClickOptions();
  } else if (sender == m_cancelOrders && game != nullptr) {
    game->SendCancelOrders();
  } else {
    CJImageWindow::OnNotify(sender, code);
  }
}

CSequence* CButtonBox::GetCursor(SUiPoint point) const
{
  const CInGameCommands* commands = GetInGameCommands();
  // With commands registered the result may be null, meaning the toolkit's own cursor; the base
  // class is asked only without them.
  return commands != nullptr ? commands->GetPlayfieldCursor() : CJImageWindow::GetCursor(point);
}
