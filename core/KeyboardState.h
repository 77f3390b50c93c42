#pragma once
// The global keyboard state: which keys are held, which were pressed since
// a consumer last took them, and the last typed characters. Key codes are PC
// scan codes, plus 256 for the extended keys (1 to 511; 0 is "no key").

#include "platform/KeyCodes.h"

#include <bitset>
#include <cstdint>

class CKeyboardState
{
public:
  static constexpr int kLastKeyCode = KeyCode::Last;
  static constexpr int kTypedCapacity = 10;
  // One ring slot stays free: a tenth character drops the oldest.
  static constexpr int kMaxWaitingTyped = kTypedCapacity - 1;

  // Offered every typed character first, with its context; true when it
  // took the character.
  using CharacterHook = bool (*)(void* context, unsigned character);

  // The clearing operations pump the window messages first unless noPump is
  // set, so that keys already on their way are cleared too; Clear pumps
  // before each of its steps (pressed, down, typed).
  void Clear(bool noPump);
  void ClearPressed(bool noPump);
  void ClearDown(bool noPump);
  void ClearTyped(bool noPump);
  // Clear, but the keys pressed in this pass of the message loop that no
  // window took with a typed character (and that are not being offered to
  // one right now) stay pressed (and held while down): they came after what
  // the clearing forgets and nobody has acted on them yet.
  // Ending a screen's hold on the controls in the step a map loads must not
  // lose a key pressed in that step.
  void ClearAllButUnseen(bool noPump);
  // A new pass of the message loop begins: the keys pressed from now on are
  // its own.
  void BeginPass();

  // Key code 0 counts as held, so that a binding or modifier of "no key" always passes.
  bool IsDown(int keyCode) const;
  // Either Shift key; either Ctrl key; either Alt key.
  bool IsShiftDown() const { return IsDown(KeyCode::LeftShift) || IsDown(KeyCode::RightShift); }
  bool IsCtrlDown() const { return IsDown(KeyCode::LeftCtrl) || IsDown(KeyCode::RightCtrl); }
  bool IsAltDown() const { return IsDown(KeyCode::LeftAlt) || IsDown(KeyCode::RightAlt); }
  void OnKeyDown(int keyCode);
  // Pressed stays set, so that a tap between two reads is not lost.
  void OnKeyUp(int keyCode);
  // Whether the key is held or was pressed; clears its pressed bit.
  bool TakeDownOrPressed(int keyCode);
  // Whether the key was pressed while the modifier keys (0 for none) are
  // held; clears its pressed bit when so.
  bool TakePressedWith(int keyCode, int modifier1 = 0, int modifier2 = 0, int modifier3 = 0);
  // The lowest key code held or pressed (clearing its pressed bit); 0 when none.
  int TakeAnyKey();
  // The lowest pressed key code (clearing its pressed bit); 0 when none.
  int TakeNextPressed();
  // Clears the pressed bits from code 1 up to the first pressed key other
  // than skipped and answers that key; 0 when there is none (every pressed
  // bit is then clear).
  int TakeNextPressedExcept(int skipped);

  // Stores a typed character (0 is ignored), unless the hook takes it.
  void PutChar(unsigned character);
  // The oldest waiting typed character, 0 when none.
  unsigned GetChar();
  void SetCharacterHook(CharacterHook hook, void* context);

  // The keys held or pressed now go to the windows with a typed character,
  // until the offer ends (the window that took it answers them first).
  void OfferHeldKeys();
  void EndOffer() { m_offered.reset(); }

  // A key pressed that nobody asked about (no command read it, no window
  // took its character) is told apart: the explorer reports such a key.
  // A window that took a typed character answers the keys held with it (they
  // count as taken in this pass).
  void AnswerHeldKeys();
  // Called once a pass: the keys released unanswered a whole pass ago and
  // still unanswered are counted as untaken (each press once) when counted
  // is set (the toolkit sets it while a window is shown).
  void CountUnansweredReleases(bool counted);
  int GetUntakenKeys() const { return m_untakenKeys; }

  // The display name of the key, as the system names it; the translation of
  // "No Key Mapping" when the system has none.
  static const char* GetKeyName(int keyCode);

private:
  static bool IsValid(int keyCode) { return keyCode > 0 && keyCode <= kLastKeyCode; }
  static std::size_t Slot(int keyCode) { return static_cast<std::size_t>(keyCode); }
  void Answer(int keyCode) const;

  std::bitset<kLastKeyCode + 1> m_down;
  std::bitset<kLastKeyCode + 1> m_pressed;
  // Pressed in this pass; taken by a window with a character in it; going
  // to the windows with the character being routed.
  std::bitset<kLastKeyCode + 1> m_pressedThisPass;
  std::bitset<kLastKeyCode + 1> m_takenThisPass;
  std::bitset<kLastKeyCode + 1> m_offered;
  // Pressed and not asked about yet; of those, released; of those, released
  // before the last count.
  mutable std::bitset<kLastKeyCode + 1> m_unanswered;
  std::bitset<kLastKeyCode + 1> m_releasedUnanswered;
  std::bitset<kLastKeyCode + 1> m_agedUnanswered;
  int m_untakenKeys = 0;
  unsigned char m_typed[kTypedCapacity] = {};
  int m_typedCount = 0;
  int m_typedWrite = 0;
  int m_typedRead = 0;
  CharacterHook m_characterHook = nullptr;
  void* m_characterHookContext = nullptr;
};

CKeyboardState& GetKeyboardState();

// The system's keyboard repeat delay and interval in seconds; the root
// screen window times key and mouse repeats with them.
float GetKeyRepeatDelay();
float GetKeyRepeatInterval();
// The same from a delay setting (0 to 3) and a speed setting (0 to 31).
float KeyRepeatDelayForSetting(int delay);
float KeyRepeatIntervalForSetting(int speed);
