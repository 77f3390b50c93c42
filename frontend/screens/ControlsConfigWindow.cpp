/*
 * Lets the player rebind a control mapper's commands and pick a joystick, working directly on the
 * live mapper. The constructor saves a snapshot before anything can change; the edits then go
 * straight into the mapper, and RefreshRows copies its state back to the buttons and labels. OK
 * writes the bindings, while Cancel goes through Close, which opens CDiscardChangesDialog if the
 * mapper has changed; its Yes restores the snapshot. Two index rules hold it together: a bind
 * button's place in m_bindButtons is its command number, and a joystick's place in m_joystickIds
 * is its place in the list shown.
 */
#include "frontend/screens/ControlsConfigWindow.h"

#include "core/NamedList.h"
#include "platform/PlatformJoysticks.h"
#include "ui/BindButton.h"
#include "ui/ControlMapper.h"
#include "ui/JComboBox.h"
#include "ui/JPushButton.h"
#include "ui/JStaticText.h"
#include "ui/JTabControl.h"
#include "ui/Joystick.h"

#include <string>

namespace
{
constexpr int kBelowPreviousCentred = 12;
constexpr int kRightOfAnchorTopsAligned = 13;
constexpr int kResetSpacingY = 6;
constexpr int kOkSpacingY = 8;
constexpr int kOkShiftUnits = 2;
constexpr int kJoystickBoxWidthUnits = 30;
constexpr int kNoJoystickId = -1;
// The label keeps the size of this sample whatever it shows.
constexpr char kBindingLabelSample[] = "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX";

// Moves the button left by half its width and right by two font units, so
// that it and its right-hand neighbour sit around the middle.
void ShiftLeftOfCentre(CJPushButton* button)
{
  // With x 200, width 80 and a unit of 8 the button moves to 200 - 40 + 16 = 176. This has to
  // happen before the neighbour is added, since that one is placed to the right of it.
  button->SetX(button->GetX() - button->GetWidth() / 2 + kOkShiftUnits * button->GetUnit());
}
} // namespace

CControlsConfigWindow::CControlsConfigWindow(CJWindow* parent, CControlMapper* mapper)
    : CJFrameWindow(parent, "Controls Configuration"), m_mapper(mapper)
{
  // Must come before any control can alter the mapper, as this is the state a discard goes back
  // to.
  m_mapper->SaveSnapshot();
  AddCloseButton();
  m_tabControl = new CJTabControl(this);
  AddBindButtons();
  AddBindingLabels();
  m_tabControl->RelayoutPages();
  if (m_tabControl->GetPageCount() > 0) {
    m_tabControl->SelectPage(0, true);
  }
  AddChild(m_tabControl, kPlaceTopLeft, nullptr, kDefaultSpacing, kDefaultSpacing, 0);
  // The list comes before the box, which takes a pointer to it. m_joystickBox is still null during
  // this call, so the selection is made separately below.
  BuildJoystickList();
  m_joystickBox = new CJComboBox(this, m_joystickList.get(), kJoystickBoxWidthUnits);
  AddChild(m_joystickBox, kBelowPreviousCentred, nullptr, kDefaultSpacing, kDefaultSpacing, 0);
  m_joystickBox->SelectByKey(m_initialJoystickChoice, true);
  AddButtons();
  m_mapper->CheckJoystickNow();
  RefreshRows();
  SetDefaultButton(m_okButton);
  SetCancelButton(m_cancelButton);
}

CControlsConfigWindow::~CControlsConfigWindow() = default;

// Makes one button per command in command order, so that the vector index equals the command
// number; GetBindButton and RefreshRows rely on this. A page is made when the first command of its
// group turns up, so commands of one group need not be adjacent.
void CControlsConfigWindow::AddBindButtons()
{
  for (int command = 0; command < m_mapper->GetCommandCount(); ++command) {
    const char* group = m_mapper->GetCommandGroup(command);
    CJWindow* page = m_tabControl->FindPage(group != nullptr ? group : "");
    if (page == nullptr) {
      page = new CJWindow(m_tabControl, group != nullptr ? group : "");
      m_tabControl->AddPage(page);
    }
    const bool first = page->GetChildren().empty();
    auto* button = new CBindButton(page, nullptr);
    button->SetJustification(CJPushButton::kJustifyRight);
    page->AddChild(button, first ? kPlaceTopLeft : kPlaceBelowPrevious, nullptr, kDefaultSpacing, kDefaultSpacing, 0);
    // No label exists yet; AddBindingLabels sets the capture again with one.
    button->GetCapture().Set(m_mapper, command, nullptr);
    button->SetText(m_mapper->GetCommandName(command));
    m_bindButtons.push_back(button);
  }
  // Captions are fitted first and the widths evened out per page afterwards, so that the labels
  // anchored to the buttons' right sides line up in a column.
  for (CBindButton* button : m_bindButtons) {
    button->FitToCaption();
  }
  for (int page = 0; page < m_tabControl->GetPageCount(); ++page) {
    // This relies on the pages holding only bind buttons so far: once labels are added, the last
    // child would be a label.
    const auto& children = m_tabControl->GetPage(page)->GetChildren();
    if (!children.empty()) {
      m_tabControl->GetPage(page)->EqualizeWidths(children.back());
    }
  }
}

void CControlsConfigWindow::AddBindingLabels()
{
  for (CBindButton* button : m_bindButtons) {
    CJWindow* page = button->GetParent();
    auto* label = new CJStaticText(page, kBindingLabelSample, false);
    page->AddChild(label, kRightOfAnchorTopsAligned, button, kDefaultSpacing, kDefaultSpacing, 0);
    label->SetFramed(true);
    // The command set earlier is read back from the capture, so only the label changes.
    button->GetCapture().Set(m_mapper, button->GetCapture().GetCommand(), label);
  }
}

void CControlsConfigWindow::AddButtons()
{
  // Starting another program from here would run whatever a name finds on
  // the search path; the system's own joystick settings serve instead.
  m_joystickSetupButton = new CJPushButton(this, " &Joystick Setup and Calibration ");
  AddChild(m_joystickSetupButton, kBelowPreviousCentred, nullptr, kDefaultSpacing, kDefaultSpacing, 0);
  m_joystickSetupButton->Enable(false);
  m_resetButton = new CJPushButton(this, "&Reset To Default Controls");
  AddChild(m_resetButton, kBelowPreviousCentred, nullptr, 0, kResetSpacingY, 0);
  m_okButton = new CJPushButton(this, "    &OK    ");
  AddChild(m_okButton, kBelowPreviousCentred, nullptr, 0, kOkSpacingY, 0);
  ShiftLeftOfCentre(m_okButton);
  m_cancelButton = new CJPushButton(this, " &CANCEL ");
  AddChild(m_cancelButton, kPlaceRightOfPrevious, nullptr, kDefaultSpacing, kDefaultSpacing, 0);
}

// Fills the list and m_joystickIds in step: position 0 is no joystick, with id -1, and each later
// position is a joystick. With slots 0 to 3, only slot 2 present and slot 0 configured, the ids
// become -1, 0, 2 and the initial choice is 1.
void CControlsConfigWindow::BuildJoystickList()
{
  m_joystickList = std::make_unique<CDynamicNameList>();
  m_joystickIds.clear();
  m_joystickList->Add("0: No Joystick", nullptr);
  m_joystickIds.push_back(kNoJoystickId);
  m_initialJoystickChoice = 0;
  const int configured = m_mapper->GetJoystickId();
  const int slots = GetJoystickSlotCount();
  for (int id = 0; id < slots; ++id) {
    // The configured joystick is listed even when it is absent, so that opening the dialog does
    // not lose the player's choice.
    if (id == configured || IsJoystickPresent(id)) {
      AddJoystickChoice(id, configured);
    }
  }
  // A configured number beyond the slots (a device unplugged since it was
  // chosen among many) stays a choice, so that keeping it is possible.
  if (configured >= slots) {
    AddJoystickChoice(configured, configured);
  }
  // On a rebuild the assignment above has already freed the old list, so the box must get the new
  // one before a selection is made.
  if (m_joystickBox != nullptr) {
    m_joystickBox->SetDataSource(m_joystickList.get());
    m_joystickBox->SelectByKey(m_initialJoystickChoice, true);
  }
}

void CControlsConfigWindow::AddJoystickChoice(int id, int configured)
{
  if (id == configured) {
    // Read before the entry is added, the count is the position the entry is about to take.
    m_initialJoystickChoice = m_joystickList->GetCount();
  }
  // Ids count from 0 and the shown numbers from 1: id 2 reads "3: ", followed by the device's name
  // if one is found.
  std::string text = std::to_string(id + 1) + ": ";
  std::string name;
  if (HasJoystickOemName(id, name)) {
    text += name;
  }
  m_joystickList->Add(text.c_str(), nullptr);
  m_joystickIds.push_back(id);
}

CBindButton* CControlsConfigWindow::GetBindButton(int command) const
{
  return command >= 0 && command < static_cast<int>(m_bindButtons.size()) ? m_bindButtons[command] : nullptr;
}

int CControlsConfigWindow::GetJoystickIdAt(int position) const
{
  // A position outside the list, such as when nothing is selected, means no joystick.
  return position >= 0 && position < static_cast<int>(m_joystickIds.size()) ? m_joystickIds[position] : kNoJoystickId;
}

void CControlsConfigWindow::RefreshRows()
{
  for (int command = 0; command < static_cast<int>(m_bindButtons.size()); ++command) {
    CBindButton* button = m_bindButtons[command];
    CBindingCapture& capture = button->GetCapture();
    // The capture is set again with the label it already has, so the row keeps its label while the
    // command and its name are taken afresh from the mapper.
    capture.Set(m_mapper, command, capture.GetLabel());
    button->SetText(m_mapper->GetCommandName(command));
    capture.RefreshLabel();
  }
}

void CControlsConfigWindow::Draw(CFrameInterface* target)
{
  // Polled on each draw, and before the window is painted, so the same frame already shows rows
  // that match the new joystick state.
  if (m_mapper->PollJoystickChange()) {
    m_mapper->CheckJoystickNow();
    RefreshRows();
  }
  CJFrameWindow::Draw(target);
}

bool CControlsConfigWindow::Close()
{
  // False means the dialog is still open; the question now decides, and its Yes destroys this
  // window without coming back through here.
  if (m_mapper->HasChanged()) {
    OpenModal(new CDiscardChangesDialog(this), kPlaceCentred);
    return false;
  }
  Destroy();
  return true;
}

void CControlsConfigWindow::OnNotify(CJWindow* sender, int code)
{
  // Clicks from the joystick box are left to the base class; only its value change matters here.
  if (code == kNotifyClick && sender != m_joystickBox) {
    OnClick(sender);
    return;
  }
  if (code == kNotifyValueChanged && sender == m_joystickBox) {
    // The selected key is a list position, not a joystick id, hence the lookup. The rows are
    // refreshed because the mapper's joystick has changed under them.
    m_mapper->SetJoystick(GetJoystickIdAt(m_joystickBox->GetSelectedKey()));
    RefreshRows();
    return;
  }
  if (code == CBindButton::kBindingChangedCode && dynamic_cast<CBindButton*>(sender) != nullptr) {
    RefreshRows();
    return;
  }
  CJFrameWindow::OnNotify(sender, code);
}

void CControlsConfigWindow::OnClick(CJWindow* sender)
{
  if (sender == m_cancelButton) {
    Close();
  } else if (sender == m_okButton) {
    // Nothing is written when nothing changed. Destroy is called rather than Close, which would
    // ask about discarding the changes just accepted.
    if (m_mapper->HasChanged()) {
      m_mapper->WriteBindings(nullptr);
    }
    Destroy();
  } else if (sender == m_resetButton) {
    m_mapper->RestoreUndo();
    m_mapper->CheckJoystickNow();
    // Needed because the mapper was changed directly, without a notification from a bind button.
    RefreshRows();
  } else if (sender != m_joystickSetupButton && dynamic_cast<CBindButton*>(sender) == nullptr) {
    // Clicks from bind buttons and the setup button stop here; any other sender goes to the frame
    // window's own handling.
    CJFrameWindow::OnNotify(sender, kNotifyClick);
  }
}

CDiscardChangesDialog::CDiscardChangesDialog(CControlsConfigWindow* owner)
    : CJFrameWindow(owner, nullptr), m_owner(owner)
{
  auto* question = new CJStaticText(this, "Do you really want to lose your changes?", true);
  AddChild(question, kPlaceTopLeft, nullptr, kDefaultSpacing, kDefaultSpacing, 0);
  m_yesButton = new CJPushButton(this, " &Yes ");
  AddChild(m_yesButton, kBelowPreviousCentred, nullptr, kDefaultSpacing, kDefaultSpacing, 0);
  ShiftLeftOfCentre(m_yesButton);
  m_noButton = new CJPushButton(this, " &No ");
  AddChild(m_noButton, kPlaceRightOfPrevious, nullptr, kDefaultSpacing, kDefaultSpacing, 0);
  BringToFront(m_noButton);
  SetDefaultButton(m_noButton);
  SetCancelButton(m_noButton);
}

void CDiscardChangesDialog::OnNotify(CJWindow* sender, int code)
{
  if (code != kNotifyClick) {
    return;
  }
  if (sender == m_yesButton) {
    Destroy();
    // The bindings go back before the owner is destroyed, because the mapper is reached through
    // it. Calling Destroy on the owner instead of Close avoids asking the question a second time.
    m_owner->GetMapper()->RestoreSnapshot();
    m_owner->Destroy();
  } else if (sender == m_noButton) {
    Destroy();
  }
}
