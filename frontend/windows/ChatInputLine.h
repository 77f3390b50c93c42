#pragma once
// CChatInputLine: the line a player types a chat message into in a network
// game. Enter sends the text to the host as the local player's chat message,
// Esc drops it; either way, and after 10 seconds without a key, the text is
// cleared and the line hides.

#include "platform/KeyCodes.h"
#include "ui/JImageWindow.h"

class CJEditField;

class CChatInputLine : public CJImageWindow
{
public:
  static constexpr float kIdleTime = 10.0f;
  static constexpr int kEnterCode = KeyCharacter::Enter;
  static constexpr int kEscapeCode = KeyCharacter::Escape;

  explicit CChatInputLine(CJWindow* parent);
  ~CChatInputLine() override;

  void Update(float seconds) override;
  bool KeyDown(int code) override;
  // Showing gives the player another 10 seconds.
  void Show(bool visible, bool raise = false) override;
  // At "Chat Input Pos", the field at "Chat Field Input Offset", as wide as
  // the window less that offset on both sides and one line of the font tall.
  void RefreshLayout() override;

  CJEditField* GetField() const { return m_field; }
  float GetIdleTime() const { return m_idleTime; }

private:
  void ClearAndHide();

  CJEditField* m_field;
  float m_idleTime = kIdleTime;
};

// The game's chat input line; null while none is open.
CChatInputLine* GetGameChatInputLine();
