/*
 * Lets the player bind keys to the mapper's commands, with one tab and one panel for each command
 * group, beside the mouse panel and the change list. m_groupNames, m_tabs and m_panels share the
 * group as their index, while m_rows is indexed by command. A finished capture or the mouse switch
 * reaches OnNotify as a value change, which refreshes the binding texts and sets m_changed; Leave
 * writes the settings only when that flag is set. The mapper reports binding changes to a static
 * function, which finds the screen through g_openScreen.
 */
#include "frontend/screens/KeyConfigScreen.h"

#include "core/FileHandle.h"
#include "core/LocalizedTextTable.h"
#include "core/SettingsFile.h"
#include "frontend/hooks/ControlLock.h"
#include "frontend/lists/KeyChangeList.h"
#include "frontend/orvane/OrvaneConfigControlMenu.h"
#include "frontend/panels/MouseConfigPanel.h"
#include "frontend/screens/ConfirmDialog.h"
#include "frontend/screens/GameOptions.h"
#include "frontend/screens/SaveGameScreenSupport.h"
#include "frontend/widgets/LayoutButton.h"
#include "frontend/widgets/LayoutField.h"
#include "graphics/Font.h"
#include "ui/ControlMapper.h"
#include "ui/JFadeTextButton.h"
#include "ui/JMenuButton.h"
#include "ui/JPanelWindow.h"
#include "ui/JSwitchButton.h"
#include "ui/KeyConfigBindButton.h"
#include "ui/PlacedLabel.h"

#include <algorithm>

namespace
{
constexpr const char* kResetQuestion = "Are you sure you want to reset your controls?";
// The samples are only measured, never drawn: they give all rows and all bindings the same width,
// whatever their texts.
constexpr const char* kRowSample = "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX";
constexpr const char* kBindingSample = "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX";
constexpr int kRowMargin = 2;
constexpr int kRowGap = 2;
constexpr int kFirstRowY = 24;

// Set at the end of the constructor and cleared by the destructor; the screen isn't owned through
// it.
CKeyConfigScreen* g_openScreen = nullptr;

int RowFontHeight(const CFont* font)
{
  return font != nullptr ? font->GetHeight() : 0;
}

void UseButtonSounds(CJMenuButton& button, const SMenuButton& record)
{
  button.SetPressSound(&record.pressSound);
  button.SetHoverSound(&record.hoverSound);
}

// A label's whole height: its text is drawn below its top margin, so a label
// only as high as the font cuts the letters' feet (Q reads as O).
int LabelHeight(const CJStaticText& label, const CFont* font)
{
  // A font 10 high with a margin of 2 gives 10 + 4 + 2 = 16.
  return RowFontHeight(font) + 2 * label.GetTextMargin() + 2;
}

int RowTextWidth(const CFont* font, const char* text)
{
  return font != nullptr ? font->GetTextWidth(text, -1) : 0;
}
} // namespace

CKeyConfigScreen* GetKeyConfigScreen()
{
  return g_openScreen;
}

// Gives null while a screen is already open, so callers must check the result.
CKeyConfigScreen* CreateKeyConfigScreen(CJWindow* parent, CControlMapper* mapper)
{
  return g_openScreen == nullptr ? new CKeyConfigScreen(parent, mapper) : nullptr;
}

CKeyConfigScreen::CKeyConfigScreen(CJWindow* parent, CControlMapper* mapper)
    : CBackgroundScreen(parent, "", kGroup, "Background", kMenuId), m_mapper(mapper)
{
  if (CControlLock* lock = GetControlLock()) {
    lock->LockControls();
    // Noted so that the destructor unlocks only what this screen locked.
    m_locked = true;
  }
  BeginLogSection("Key Config");
  SetFont(GetFontTable().FindFont("Zerava Vadodedad"));
  AddMenuButtons();
  auto* layout = GetMenuDefinitionOf<COrvaneConfigControlMenu>();
  m_mousePanel = new CMouseConfigPanel(this, layout, m_mapper);
  AddChild(m_mousePanel, kPlaceAsSet, nullptr, 0, 0, kPlaceNoGrow);
  m_changeList = new CKeyChangeList(this);
  if (layout != nullptr) {
    // The list is given addresses inside the layout, so the layout must stay alive as long as the
    // list uses them.
    m_changeList->SetLayoutRefs(&layout->GetKeyChangeListSize(), &layout->GetKeyChangeListPos());
  }
  AddChild(m_changeList, kPlaceAsSet, nullptr, 0, 0, kPlaceNoGrow);
  if (m_mapper != nullptr) {
    // Taken before the rows exist, so before the player can change a binding here.
    m_mapper->SaveSnapshot();
    m_mapper->SetBindingChanged(&CKeyConfigScreen::OnBindingChanged);
  }
  m_rowFont = GetFontTable().FindFont("Orvane Small");
  CollectGroupNames();
  // Sized before the groups are added, because AddRow stores each row at its command's index.
  // Without a mapper it stays empty, and so do the group names, so AddGroup isn't called and can
  // use the mapper unchecked.
  m_rows.assign(static_cast<std::size_t>(m_mapper != nullptr ? m_mapper->GetCommandCount() : 0), nullptr);
  for (int group = 0; group < static_cast<int>(m_groupNames.size()); ++group) {
    AddGroup(group);
  }
  if (!m_tabs.empty()) {
    SelectTab(0);
  }
  RefreshLayout();
  SetDefaultButton(m_exitButton);
  SetCancelButton(m_exitButton);
  BringToFront(m_exitButton);
  EndLogSection();
  // Anything notified while the screen was being built isn't the player's change; without this
  // reset it could make Leave write the settings.
  m_changed = false;
  g_openScreen = this;
}

CKeyConfigScreen::~CKeyConfigScreen()
{
  // The question was opened as a sibling of this screen, not added as a child, so the screen has
  // to see to it here.
  SaveGameScreen::CloseUnanswered(m_resetDialog);
  if (m_mapper != nullptr) {
    // Unhooked so that the mapper doesn't go on reporting to a screen that is gone.
    m_mapper->SetBindingChanged(nullptr);
  }
  if (g_openScreen == this) {
    g_openScreen = nullptr;
  }
  if (CControlLock* lock = GetControlLock(); lock != nullptr && m_locked) {
    lock->UnlockControls();
  }
}

void CKeyConfigScreen::AddMenuButtons()
{
  auto* layout = GetMenuDefinitionOf<COrvaneConfigControlMenu>();
  m_exitButton = AddLayoutButton(this, kGroup, "Exit", LayoutField(layout, &COrvaneConfigControlMenu::GetExitButton));
  m_resetButton =
      AddLayoutButton(this, kGroup, "Reset", LayoutField(layout, &COrvaneConfigControlMenu::GetResetButton));
  if (layout != nullptr) {
    UseButtonSounds(*m_exitButton, layout->GetExitButton());
    UseButtonSounds(*m_resetButton, layout->GetResetButton());
  }
}

void CKeyConfigScreen::CollectGroupNames()
{
  for (int command = 0; m_mapper != nullptr && command < m_mapper->GetCommandCount(); ++command) {
    const char* group = m_mapper->GetCommandGroup(command);
    const std::string name = group != nullptr ? group : "";
    // Keeps the order in which the groups first appear, which becomes the order of the tabs:
    // commands in groups A, B, A give the tabs A, B.
    if (std::find(m_groupNames.begin(), m_groupNames.end(), name) == m_groupNames.end()) {
      m_groupNames.push_back(name);
    }
  }
}

void CKeyConfigScreen::AddGroup(int group)
{
  // Points into m_groupNames, which is complete by now; adding names later could move the strings.
  const char* name = m_groupNames[static_cast<std::size_t>(group)].c_str();
  auto* tab = new CJFadeTextButton(this, name, GetFont(), nullptr);
  AddChild(tab, kPlaceAsSet, nullptr, 0, 0, kPlaceNoGrow);
  m_tabs.push_back(tab);
  auto* panel = new CJPanelWindow(this, nullptr);
  auto* layout = GetMenuDefinitionOf<COrvaneConfigControlMenu>();
  if (layout != nullptr) {
    panel->SetLayoutRefs(&layout->GetConfigStartSize(), &layout->GetConfigStartPos());
  }
  AddChild(panel, kPlaceAsSet, nullptr, 0, 0, kPlaceNoGrow);
  m_panels.push_back(panel);
  auto* title = new CPlacedLabel(panel, name, true);
  title->SetFont(m_rowFont);
  title->SetJustification(1);
  // No higher than the room above the first row.
  title->SetSize(RowTextWidth(m_rowFont, title->GetText()), std::min(LabelHeight(*title, m_rowFont), kFirstRowY));
  const int panelWidth = layout != nullptr ? layout->GetConfigStartSize().x : panel->GetWidth();
  // Centres the title: 100 wide in a panel 400 wide, it starts at 150.
  title->Place((panelWidth - title->GetWidth()) / 2, 0);
  panel->AddChild(title, kPlaceAsSet, nullptr, 0, 0, kPlaceNoGrow);
  int y = kFirstRowY;
  for (int command = 0; command < m_mapper->GetCommandCount(); ++command) {
    if (m_groupNames[static_cast<std::size_t>(group)] == m_mapper->GetCommandGroup(command)) {
      // AddRow returns the row's lower edge and the gap is added here. With a font 10 high a row
      // is 10 + 4 + 2 = 16 high, so the rows start at 24, 42 and 60.
      y = AddRow(*panel, command, y) + kRowGap;
    }
  }
  // Stays hidden until SelectTab chooses its group.
  panel->Show(false);
}

int CKeyConfigScreen::AddRow(CJPanelWindow& panel, int command, int y)
{
  auto* row = new CKeyConfigBindButton(&panel, m_mapper->GetCommandName(command), m_rowFont);
  row->SetTextMargin(kRowMargin);
  row->SetJustification(CJPushButton::kJustifyRight);
  row->SetSize(RowTextWidth(m_rowFont, kRowSample), RowFontHeight(m_rowFont) + 2 * kRowMargin + 2);
  row->Place(0, y);
  panel.AddChild(row, kPlaceAsSet, nullptr, 0, 0, kPlaceNoGrow);
  auto* binding = new CPlacedLabel(&panel, "", false);
  binding->SetFont(m_rowFont);
  // As high as its row and the gap below it: the next row's name starts
  // where this one ends.
  binding->SetSize(RowTextWidth(m_rowFont, kBindingSample), row->GetHeight() + kRowGap);
  // Starts at the row's right edge. The name is right-justified in the row, so name and binding
  // stand next to each other.
  binding->Place(row->GetWidth(), y);
  panel.AddChild(binding, kPlaceAsSet, nullptr, 0, 0, kPlaceNoGrow);
  // The capture must know its mapper, command and label before RefreshLabel can fill the label.
  row->GetCapture().Set(m_mapper, command, binding);
  row->GetCapture().RefreshLabel();
  m_rows[static_cast<std::size_t>(command)] = row;
  return y + row->GetHeight();
}

void CKeyConfigScreen::RefreshLayout()
{
  CBackgroundScreen::RefreshLayout();
  auto* layout = GetMenuDefinitionOf<COrvaneConfigControlMenu>();
  if (layout == nullptr) {
    return;
  }
  const SIntPair& start = layout->GetButtonStartPos();
  for (std::size_t i = 0; i < m_tabs.size(); ++i) {
    // The step is taken from each tab's own height, so the tabs stand evenly only when they are
    // equally high. From y 100, with tabs 20 high and a spacing of 5, they land at 100, 125 and
    // 150.
    const int step = m_tabs[i]->GetHeight() + layout->GetButtonSpacing();
    m_tabs[i]->MoveTo(start.x, start.y + static_cast<int>(i) * step);
  }
}

// Shows one panel and hides the others, with the tabs marked to match. A group outside the range
// would hide them all.
void CKeyConfigScreen::SelectTab(int group)
{
  for (std::size_t i = 0; i < m_tabs.size(); ++i) {
    const bool chosen = static_cast<int>(i) == group;
    m_panels[i]->Show(chosen);
    m_tabs[i]->SetChecked(chosen ? 1 : 0);
    m_tabs[i]->SetActive(chosen);
  }
  for (CJPanelWindow* panel : m_panels) {
    panel->RefreshLayout();
  }
}

// Goes through all rows and not just the one that changed, as a new binding can also affect
// another command's.
void CKeyConfigScreen::RefreshBindingTexts()
{
  for (CKeyConfigBindButton* row : m_rows) {
    if (row != nullptr) {
      row->GetCapture().RefreshLabel();
    }
  }
}

void CKeyConfigScreen::OnNotify(CJWindow* sender, int code)
{
  // The sender is tested before the code, so that the dialog's own codes aren't taken for clicks
  // or value changes of the screen's controls.
  if (sender != nullptr && sender == m_resetDialog) {
    if (code == CConfirmDialog::kNotifyAnswered) {
      OnResetAnswer();
    } else if (code == CConfirmDialog::kNotifyGone) {
      // The dialog went away by itself; with the pointer dropped, AskToReset can open a new one.
      m_resetDialog = nullptr;
    }
    return;
  }
  if (code == kNotifyClick) {
    OnClick(sender);
  } else if (code == kNotifyValueChanged) {
    // A row that finished a capture, or the mouse page's switch.
    RefreshBindingTexts();
    m_changed = true;
  } else {
    CBackgroundScreen::OnNotify(sender, code);
  }
}

void CKeyConfigScreen::OnClick(CJWindow* sender)
{
  const auto tab = std::find(m_tabs.begin(), m_tabs.end(), sender);
  if (tab != m_tabs.end()) {
    SelectTab(static_cast<int>(tab - m_tabs.begin()));
  } else if (sender != nullptr && sender == m_exitButton) {
    Leave();
  } else if (sender != nullptr && sender == m_resetButton) {
    AskToReset();
  }
}

void CKeyConfigScreen::Leave()
{
  if (m_changed) {
    if (m_mapper != nullptr) {
      m_mapper->WriteBindings(nullptr);
    }
    const int index = m_mousePanel->GetReverseSwitch()->GetChecked() != 0 ? 1 : 0;
    // The switch only picks position 0 or 1; what is stored is the value of the scheme at that
    // position.
    WriteSettingInt(GetSettingsFileName(), "Options", "Control Scheme", m_mousePanel->GetScheme(index).value);
  }
  Close();
}

void CKeyConfigScreen::AskToReset()
{
  // One question at a time: further presses of reset are ignored while it is open.
  if (m_resetDialog != nullptr) {
    return;
  }
  CLocalizedTextTable::DeclareText(kResetQuestion);
  m_resetDialog = new CConfirmDialog(this, Translate(kResetQuestion), true);
  m_resetDialog->SetModal(true);
  OpenSibling(m_resetDialog, kPlaceCentred);
}

void CKeyConfigScreen::OnResetAnswer()
{
  // Cleared before the dialog is closed, so that a notice sent by the closing no longer matches
  // m_resetDialog. The pointer isn't null here, as OnNotify has just matched it with the sender.
  CConfirmDialog* dialog = std::exchange(m_resetDialog, nullptr);
  if (dialog->IsYes()) {
    if (m_mapper != nullptr) {
      m_mapper->RestoreUndo();
    }
    // Has to follow the restoring, since the labels show what the mapper holds now.
    RefreshBindingTexts();
    if (CGameOptions* options = GetGameOptions()) {
      options->SetControlScheme(0);
    }
    // The panel is set as well as the game's options, because Leave reads the scheme from the
    // panel's switch.
    m_mousePanel->SetSchemeShown(0);
  }
  dialog->Close();
  m_changed = true;
}

void CKeyConfigScreen::OnBindingChanged(CControlMapper* mapper, int command)
{
  // Without an open screen the change isn't listed. That is also so while the constructor runs, as
  // it sets g_openScreen last.
  if (g_openScreen != nullptr && mapper != nullptr) {
    g_openScreen->m_changeList->AddDeletedCommand(mapper->GetCommandName(command));
  }
}
