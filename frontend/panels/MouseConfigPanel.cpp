/*
 * Shows what the mouse buttons do under the current control scheme and lets a switch change that
 * scheme. The constructor fills a two-entry table from the layout's texts; drawing and pointer
 * movement look up the current entry through the game options each time, so no copy of the choice
 * is kept here. A click on the switch writes the entry's value to the options and then notifies
 * the parent. MouseMove picks the help text that the next DrawFace paints.
 */
#include "frontend/panels/MouseConfigPanel.h"

#include "core/LocalizedTextTable.h"
#include "frontend/orvane/OrvaneConfigControlMenu.h"
#include "frontend/screens/GameOptions.h"
#include "graphics/Font.h"
#include "graphics/FrameInterface.h"
#include "ui/ControlMapper.h"
#include "ui/JStaticText.h"
#include "ui/JSwitchButton.h"
#include "ui/WindowResources.h"

#include <cstdint>

namespace
{
constexpr const char* kGroup = "Key Config";
constexpr int kLineGap = 2;
constexpr int kInventoryNextCommand = 1;
constexpr int kInventoryPrevCommand = 2;

// Turns a null text into "", so the scheme table holds no null pointers and the drawing code needs
// no check.
const char* TextOf(const CRefString& text)
{
  return text.GetText() != nullptr ? text.GetText() : "";
}

// True when the command's mouse mask has at least one of the wheel bits; the key, modifier and
// joystick parts of the binding are fetched but ignored.
bool OnWheel(const CControlMapper& mapper, int command)
{
  int key = 0;
  int modifier = 0;
  std::uint32_t joystickMask = 0;
  std::uint32_t mouseMask = 0;
  mapper.GetBinding(command, key, modifier, joystickMask, mouseMask);
  return (mouseMask & CControlMapper::kMouseWheelBits) != 0;
}

// Without game options the scheme counts as 0, the value of the table's first entry.
int CurrentSchemeValue()
{
  const CGameOptions* options = GetGameOptions();
  return options != nullptr ? options->GetControlScheme() : 0;
}
} // namespace

CMouseConfigPanel::CMouseConfigPanel(CJWindow* parent, COrvaneConfigControlMenu* layout, CControlMapper* mapper)
    : CJLayoutWindow(parent, nullptr), m_layout(layout), m_mapper(mapper),
      m_font(GetFontTable().FindFont("Orvane Small"))
{
  if (m_layout != nullptr) {
    SetLayoutRefs(&m_layout->GetMouseSize(), &m_layout->GetMousePos());
  }
  if (m_font != nullptr) {
    SetFont(m_font);
  }
  // The table must be filled before the switch is set below, because IndexOfScheme searches its
  // values.
  FillSchemes();
  m_mousePicture.Find(kGroup, "Mouse");
  m_reverseSwitch = new CJSwitchButton(this, "Reverse Mouse Buttons");
  AddChild(m_reverseSwitch, kPlaceAsSet, nullptr, 0, 0, kPlaceNoGrow);
  m_reverseSwitch->SetChecked(IndexOfScheme(CurrentSchemeValue()));
  m_title = new CJStaticText(this, "MOUSE CONFIG", true);
  AddChild(m_title, kPlaceAsSet, nullptr, 0, 0, kPlaceNoGrow);
}

CMouseConfigPanel::~CMouseConfigPanel()
{
  m_mousePicture.Release();
}

void CMouseConfigPanel::FillSchemes()
{
  static constexpr SScheme kEmpty{0, "", "", "", "", "", ""};
  m_schemes[0] = kEmpty;
  m_schemes[1] = kEmpty;
  // Without a layout the texts stay empty, but the two values must still differ so that the switch
  // can be matched to a scheme and back.
  m_schemes[1].value = 1;
  if (m_layout == nullptr) {
    return;
  }
  // The table keeps these bare pointers, not copies, so the texts must stay valid as long as the
  // panel shows them. They are read only here; a text replaced in the layout later isn't picked
  // up.
  const char* move = TextOf(m_layout->GetMoveText());
  const char* action = TextOf(m_layout->GetActionText());
  const char* inventory = TextOf(m_layout->GetInventoryText());
  const char* moveHelp = TextOf(m_layout->GetMoveHelpText());
  const char* actionHelp = TextOf(m_layout->GetActionHelpText());
  const char* inventoryHelp = TextOf(m_layout->GetInventoryHelpText());
  m_schemes[0] = SScheme{0, move, action, inventory, moveHelp, actionHelp, inventoryHelp};
  // Scheme 1 exchanges the move and action texts between left and right, each with its help; the
  // wheel entry is the same in both.
  m_schemes[1] = SScheme{1, action, move, inventory, actionHelp, moveHelp, inventoryHelp};
}

int CMouseConfigPanel::IndexOfScheme(int value) const
{
  for (int index = 0; index < kSchemeCount; ++index) {
    if (m_schemes[index].value == value) {
      return index;
    }
  }
  return 0;
}

const CMouseConfigPanel::SScheme& CMouseConfigPanel::CurrentScheme() const
{
  return m_schemes[IndexOfScheme(CurrentSchemeValue())];
}

const char* CMouseConfigPanel::WheelText(const SScheme& scheme) const
{
  // Both inventory commands must be on the wheel: with only one of them there, the answer is
  // already "Custom".
  const bool wheel =
      m_mapper != nullptr && OnWheel(*m_mapper, kInventoryNextCommand) && OnWheel(*m_mapper, kInventoryPrevCommand);
  return wheel ? scheme.wheelText : Translate("Custom");
}

void CMouseConfigPanel::DrawAreaText(CFrameInterface* target, const SIntPair& position, const SIntPair& size,
                                     const char* text) const
{
  // Uses m_font unchecked, so callers must first make sure that it isn't null, as DrawFace does.
  // The text wraps at the area's width; its height isn't used here.
  m_font->DrawWrapped(target, GetScrollX() + position.x, GetScrollY() + position.y, text, size.x, kLineGap);
}

void CMouseConfigPanel::DrawFace(CFrameInterface* target)
{
  CJLayoutWindow::DrawFace(target);
  if (target == nullptr || m_layout == nullptr) {
    return;
  }
  if (CFrame* mouse = m_mousePicture.Get()) {
    const SIntPair& at = m_layout->GetMouseImagePos();
    target->DrawFrame(mouse, GetScrollX() + at.x, GetScrollY() + at.y, &GetWindowResources().GetInterfaceBlitter());
  }
  // The picture needs no font and is already drawn by now; only the texts are skipped.
  if (m_font == nullptr) {
    return;
  }
  const SScheme& scheme = CurrentScheme();
  DrawAreaText(target, m_layout->GetButton1Pos(), m_layout->GetButton1Size(), scheme.leftText);
  DrawAreaText(target, m_layout->GetButton2Pos(), m_layout->GetButton2Size(), scheme.rightText);
  DrawAreaText(target, m_layout->GetButton3Pos(), m_layout->GetButton3Size(), WheelText(scheme));
  if (m_helpText != nullptr) {
    DrawAreaText(target, m_layout->GetHelpTextPos(), m_layout->GetHelpTextSize(), m_helpText);
  }
}

bool CMouseConfigPanel::InArea(SUiPoint point, const SIntPair& position, const SIntPair& size) const
{
  // The point is in screen coordinates while the layout's areas are relative to the panel, so the
  // panel's screen position is taken off first.
  const int x = point.x - GetScreenX();
  const int y = point.y - GetScreenY();
  // The left and top edges belong to the area, the right and bottom ones don't: position 10 with
  // size 20 covers 10 to 29, so areas that touch don't share a pixel.
  return x >= position.x && y >= position.y && x < position.x + size.x && y < position.y + size.y;
}

bool CMouseConfigPanel::MouseMove(SUiPoint point, SUiPoint movement, CSequence*& cursor)
{
  // Cleared on each move, so the help disappears once the pointer is over none of the areas. Where
  // areas overlap, the last one tested wins.
  m_helpText = nullptr;
  if (m_layout != nullptr) {
    const SScheme& scheme = CurrentScheme();
    if (InArea(point, m_layout->GetButton1Pos(), m_layout->GetButton1Size())) {
      m_helpText = scheme.leftHelp;
    }
    if (InArea(point, m_layout->GetButton2Pos(), m_layout->GetButton2Size())) {
      m_helpText = scheme.rightHelp;
    }
    if (InArea(point, m_layout->GetButton3Pos(), m_layout->GetButton3Size())) {
      m_helpText = scheme.wheelHelp;
    }
  }
  return CJLayoutWindow::MouseMove(point, movement, cursor);
}

void CMouseConfigPanel::OnNotify(CJWindow* sender, int code)
{
  if (sender == m_reverseSwitch && code == kNotifyClick) {
    // The switch state serves as the table index, with any nonzero state taken as 1; what goes
    // into the options is that entry's value.
    const int index = m_reverseSwitch->GetChecked() != 0 ? 1 : 0;
    if (CGameOptions* options = GetGameOptions()) {
      options->SetControlScheme(m_schemes[index].value);
    }
    // The screen marks itself changed.
    NotifyParent(kNotifyValueChanged);
    return;
  }
  CJLayoutWindow::OnNotify(sender, code);
}

void CMouseConfigPanel::RefreshLayout()
{
  CJLayoutWindow::RefreshLayout();
  // Without a layout the switch and the title stay where they are.
  if (m_layout == nullptr) {
    return;
  }
  m_reverseSwitch->MoveTo(m_layout->GetReverseMousePos().x, m_layout->GetReverseMousePos().y);
  m_title->MoveTo(m_layout->GetMouseTitlePos().x, m_layout->GetMouseTitlePos().y);
}

void CMouseConfigPanel::SetSchemeShown(int value)
{
  // Only the switch changes: the options keep their scheme, and the drawn texts follow the
  // options, not this call. An unknown value shows entry 0.
  m_reverseSwitch->SetChecked(IndexOfScheme(value));
}
