/*
 * Holds the key configuration layout between the property system, which writes the fields through
 * member pointers, and the screen, which reads them through accessors. Points and button records
 * come back as changeable references, texts as read-only references, and the button spacing as a
 * copy.
 */
#pragma once
// COrvaneConfigControlMenu: the layout of the key configuration screen: the
// column of group buttons, the bindings list, the mouse page with its three
// button areas and help texts, and the key list (menu id 8, "Config Control
// Screen").

#include "core/RefString.h"
#include "core/ScalarProperties.h"
#include "frontend/orvane/MenuButton.h"
#include "frontend/orvane/OrvaneMenuDefinition.h"

#include <cstdint>

// The object owns its fields, so a reference from an accessor must not be used after the
// definition is gone.
class COrvaneConfigControlMenu : public COrvaneMenuDefinition
{
  DECLARE_PERSISTENT(COrvaneConfigControlMenu)
public:
  // Refers to the whole record, so position, caption, font and sounds are reached through one call
  // and stay current.
  SMenuButton& GetExitButton() { return m_exitButton; }
  SMenuButton& GetResetButton() { return m_resetButton; }
  SIntPair& GetButtonStartPos() { return m_buttonStartPos; }
  SIntPair& GetConfigStartPos() { return m_configStartPos; }
  SIntPair& GetConfigStartSize() { return m_configStartSize; }
  // A copy, unlike the points: keep the definition and ask again rather than storing the number,
  // or a live change goes unnoticed.
  std::int32_t GetButtonSpacing() const { return m_buttonSpacing; }
  // Read-only, so callers cannot alter the text here; it changes through its property. The
  // reference avoids a copy and follows later changes.
  const CRefString& GetActionText() const { return m_actionText; }
  const CRefString& GetMoveText() const { return m_moveText; }
  const CRefString& GetInventoryText() const { return m_inventoryText; }
  const CRefString& GetActionHelpText() const { return m_actionHelpText; }
  const CRefString& GetMoveHelpText() const { return m_moveHelpText; }
  const CRefString& GetInventoryHelpText() const { return m_inventoryHelpText; }
  SIntPair& GetButton1Pos() { return m_button1Pos; }
  SIntPair& GetButton1Size() { return m_button1Size; }
  SIntPair& GetButton2Pos() { return m_button2Pos; }
  SIntPair& GetButton2Size() { return m_button2Size; }
  SIntPair& GetButton3Pos() { return m_button3Pos; }
  SIntPair& GetButton3Size() { return m_button3Size; }
  SIntPair& GetHelpTextPos() { return m_helpTextPos; }
  SIntPair& GetHelpTextSize() { return m_helpTextSize; }
  SIntPair& GetMouseTitlePos() { return m_mouseTitlePos; }
  SIntPair& GetMouseConfigPos() { return m_mouseConfigPos; }
  SIntPair& GetMousePos() { return m_mousePos; }
  SIntPair& GetMouseSize() { return m_mouseSize; }
  SIntPair& GetKeyChangeListPos() { return m_keyChangeListPos; }
  SIntPair& GetKeyChangeListSize() { return m_keyChangeListSize; }
  SIntPair& GetMouseImagePos() { return m_mouseImagePos; }
  SIntPair& GetReverseMousePos() { return m_reverseMousePos; }

private:
  SMenuButton m_exitButton;
  SMenuButton m_resetButton;
  SIntPair m_buttonStartPos{0, 0};
  SIntPair m_configStartPos{0, 0};
  SIntPair m_configStartSize{0, 0};
  // The one layout value here that does not start at zero; the same 2 is given as the default in
  // the property declaration.
  std::int32_t m_buttonSpacing = 2;
  // The texts start empty, and their declarations name no default text.
  CRefString m_actionText;
  CRefString m_moveText;
  CRefString m_inventoryText;
  CRefString m_actionHelpText;
  CRefString m_moveHelpText;
  CRefString m_inventoryHelpText;
  SIntPair m_button1Pos{0, 0};
  // A zero size describes an empty area, so an area has no extent until its property is set.
  SIntPair m_button1Size{0, 0};
  SIntPair m_button2Pos{0, 0};
  SIntPair m_button2Size{0, 0};
  SIntPair m_button3Pos{0, 0};
  SIntPair m_button3Size{0, 0};
  SIntPair m_helpTextPos{0, 0};
  SIntPair m_helpTextSize{0, 0};
  SIntPair m_mouseTitlePos{0, 0};
  SIntPair m_mouseConfigPos{0, 0};
  SIntPair m_mousePos{0, 0};
  SIntPair m_mouseSize{0, 0};
  SIntPair m_keyChangeListPos{0, 0};
  SIntPair m_keyChangeListSize{0, 0};
  SIntPair m_mouseImagePos{0, 0};
  SIntPair m_reverseMousePos{0, 0};
};
