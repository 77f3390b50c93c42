#pragma once
// CLobbyChatInput: the lobby's chat input, a picture of the "Net Lobby"
// group holding the edit field and the "Se&nd" button. Enter in the field
// asks the lobby to send the line (a click notification from this window),
// so that it never reaches the lobby's default button, which leaves.

#include "platform/KeyCodes.h"
#include "ui/JImageWindow.h"

class CJEditField;
class CJMenuButton;
struct SIntPair;

class CLobbyChatInput : public CJImageWindow
{
public:
  static constexpr int kEnterCode = KeyCharacter::Enter;
  // The field's height beyond the font's, and the room between it and the button.
  static constexpr int kFieldExtraHeight = 8;
  static constexpr int kButtonGap = 8;

  explicit CLobbyChatInput(CJWindow* parent);

  // The button is added by the lobby (it lays the screen's buttons out).
  void SetSendButton(CJMenuButton* button) { m_sendButton = button; }
  // Not owned; null for none.
  void SetFieldPoint(const SIntPair* point) { m_fieldPoint = point; }
  CJEditField* GetField() const { return m_field; }
  CJMenuButton* GetSendButton() const { return m_sendButton; }
  // The field's text; "" for none.
  const char* GetLine() const;
  bool HasLine() const { return GetLine()[0] != '\0'; }
  void ClearLine();

  bool KeyDown(int code) override;
  // The field at its point, one font height plus 8 high, up to 8 pixels
  // short of the send button.
  void RefreshLayout() override;

private:
  CJEditField* m_field;
  CJMenuButton* m_sendButton = nullptr;
  const SIntPair* m_fieldPoint = nullptr;
};
