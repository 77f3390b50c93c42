#pragma once
// CSlowText: a text revealed a few characters at a time, as typed out: each
// step shows the characters that the elapsed time at the text's speed has
// reached. Saved with its owner, so a reloaded text goes on where it was.

#include "core/PersistentObject.h"
#include "core/RefString.h"

#include <cstdint>

class CSlowText : public CPersistentObject
{
  DECLARE_PERSISTENT(CSlowText)
public:
  static constexpr float kDefaultSpeed = 90.0f;

  CSlowText();
  // Stores the text (null is empty) and starts again at its beginning.
  void SetTextChars(const char* text);
  void SetText(const CRefString& text) { SetTextChars(text.GetText()); }
  // Moves on by the elapsed seconds at the speed, up to the end.
  void Advance(float seconds);
  // The characters shown so far.
  void GetVisibleText(CRefString& out) const;
  bool IsFinished() const { return m_curPos >= static_cast<float>(m_textLen); }
  // Shows the whole text at once.
  void Finish() { m_curPos = static_cast<float>(m_textLen); }
  // Whether the last Advance showed one more character.
  bool HasNewCharacter() const;
  const char* GetText() const { return m_text.GetText(); }
  float GetSpeed() const { return m_textSpeed; }
  void SetSpeed(float charactersPerSecond) { m_textSpeed = charactersPerSecond; }

private:
  CRefString m_text;
  std::uint32_t m_textLen = 0;
  float m_curPos = 0.0f;
  float m_textSpeed = kDefaultSpeed;
  float m_lastPos = 0.0f;
};
