/*
 * Key events set bits in several sets indexed by key code, and readers test or consume those bits.
 * The down set follows the key itself, the pressed set lasts until someone takes the press, and
 * the unanswered sets follow presses that no reader has asked about. Typed characters go
 * separately through a small ring. BeginPass has to open each pass and CountUnansweredReleases has
 * to run once in it, since both work by comparing one pass with the next.
 */
#include "core/KeyboardState.h"

#include "core/ApplicationShell.h"
#include "core/EngineState.h"
#include "core/LocalizedTextTable.h"
#include "platform/PlatformSystem.h"
#include "platform/ScanCodeTable.h"

CKeyboardState& GetKeyboardState()
{
  static CKeyboardState keyboard;
  return keyboard;
}

namespace
{
void PumpUnless(bool noPump)
{
  if (!noPump) {
    PumpMessages();
  }
}
} // namespace

void CKeyboardState::Clear(bool noPump)
{
  ClearPressed(noPump);
  ClearDown(noPump);
  ClearTyped(noPump);
}

void CKeyboardState::ClearPressed(bool noPump)
{
  PumpUnless(noPump);
  m_pressed.reset();
  m_unanswered.reset();
  m_releasedUnanswered.reset();
  m_agedUnanswered.reset();
}

void CKeyboardState::ClearDown(bool noPump)
{
  PumpUnless(noPump);
  m_down.reset();
}

void CKeyboardState::ClearTyped(bool noPump)
{
  PumpUnless(noPump);
  m_typedCount = 0;
  m_typedWrite = 0;
  m_typedRead = 0;
}

void CKeyboardState::ClearAllButUnseen(bool noPump)
{
  PumpUnless(noPump);
  // These copies are made after the pump, so keys it delivers are judged too, and before Clear,
  // which wipes the sets they come from. Clear gets true because a second pump could bring in a
  // key that is missing from the copies and then lost.
  const auto unseen = m_pressed & m_pressedThisPass & ~m_takenThisPass & ~m_offered;
  const auto unseenDown = unseen & m_down;
  const auto unseenUnanswered = unseen & m_unanswered;
  Clear(true);
  m_pressed = unseen;
  m_down = unseenDown;
  m_unanswered = unseenUnanswered;
}

void CKeyboardState::BeginPass()
{
  m_pressedThisPass.reset();
  m_takenThisPass.reset();
}

void CKeyboardState::OfferHeldKeys()
{
  m_offered = m_down | m_pressed;
}

bool CKeyboardState::IsDown(int keyCode) const
{
  if (keyCode == 0) {
    return true;
  }
  if (!IsValid(keyCode) || !m_down.test(Slot(keyCode))) {
    return false;
  }
  // Asking is enough to answer a held key, which is why this const method changes the mutable
  // unanswered set.
  Answer(keyCode);
  return true;
}

void CKeyboardState::Answer(int keyCode) const
{
  m_unanswered.reset(Slot(keyCode));
}

void CKeyboardState::AnswerHeldKeys()
{
  m_takenThisPass |= m_down | m_pressed;
  m_unanswered &= ~(m_down | m_pressed);
  // A tap that has already ended is in the pressed set but no longer down, so its release mark is
  // dropped through the pressed set.
  m_releasedUnanswered &= ~m_pressed;
}

// A release must survive two calls: the first moves it to the aged set, the second finds it in
// both sets and counts it. If a reader answers the key in between, the first line drops it.
void CKeyboardState::CountUnansweredReleases(bool counted)
{
  m_releasedUnanswered &= m_unanswered;
  const auto untaken = m_releasedUnanswered & m_agedUnanswered;
  m_releasedUnanswered &= ~untaken;
  m_unanswered &= ~untaken;
  m_agedUnanswered = m_releasedUnanswered;
  if (counted) {
    m_untakenKeys += static_cast<int>(untaken.count());
  }
}

void CKeyboardState::OnKeyDown(int keyCode)
{
  if (IsValid(keyCode)) {
    m_down.set(Slot(keyCode));
    m_pressed.set(Slot(keyCode));
    m_pressedThisPass.set(Slot(keyCode));
    m_unanswered.set(Slot(keyCode));
    // A key that is down again is no longer waiting as a release.
    m_releasedUnanswered.reset(Slot(keyCode));
  }
}

void CKeyboardState::OnKeyUp(int keyCode)
{
  if (IsValid(keyCode)) {
    m_down.reset(Slot(keyCode));
    if (m_unanswered.test(Slot(keyCode))) {
      m_releasedUnanswered.set(Slot(keyCode));
    }
  }
}

bool CKeyboardState::TakeDownOrPressed(int keyCode)
{
  if (!IsValid(keyCode)) {
    return false;
  }
  const bool answer = m_down.test(Slot(keyCode)) || m_pressed.test(Slot(keyCode));
  // Only the pressed bit goes, so a key still held gives true on each call.
  m_pressed.reset(Slot(keyCode));
  if (answer) {
    Answer(keyCode);
  }
  return answer;
}

bool CKeyboardState::TakePressedWith(int keyCode, int modifier1, int modifier2, int modifier3)
{
  if (!IsValid(keyCode) || !m_pressed.test(Slot(keyCode))) {
    return false;
  }
  // A missing modifier leaves the pressed bit set, so another combination can still take the key.
  if (!IsDown(modifier1) || !IsDown(modifier2) || !IsDown(modifier3)) {
    return false;
  }
  m_pressed.reset(Slot(keyCode));
  Answer(keyCode);
  return true;
}

int CKeyboardState::TakeAnyKey()
{
  for (int keyCode = 1; keyCode <= kLastKeyCode; ++keyCode) {
    if (m_down.test(Slot(keyCode)) || m_pressed.test(Slot(keyCode))) {
      m_pressed.reset(Slot(keyCode));
      Answer(keyCode);
      return keyCode;
    }
  }
  return 0;
}

int CKeyboardState::TakeNextPressed()
{
  return TakeNextPressedExcept(0);
}

int CKeyboardState::TakeNextPressedExcept(int skipped)
{
  if (m_pressed.none()) {
    return 0;
  }
  for (int keyCode = 1; keyCode <= kLastKeyCode; ++keyCode) {
    if (m_pressed.test(Slot(keyCode))) {
      m_pressed.reset(Slot(keyCode));
      // The skipped key has lost its pressed bit by now but stays unanswered.
      if (keyCode != skipped) {
        Answer(keyCode);
        return keyCode;
      }
    }
  }
  return 0;
}

void CKeyboardState::PutChar(unsigned character)
{
  if (character == 0) {
    return;
  }
  if (m_characterHook != nullptr && m_characterHook(m_characterHookContext, character)) {
    return;
  }
  // The hook sees the full value, while the ring keeps only its low byte.
  m_typed[m_typedWrite] = static_cast<unsigned char>(character);
  m_typedWrite = (m_typedWrite + 1) % kTypedCapacity;
  ++m_typedCount;
  // With nine waiting, a tenth makes the count 10; it goes back to 9 and the read index steps past
  // the oldest.
  if (m_typedCount > kMaxWaitingTyped) {
    m_typedCount = kMaxWaitingTyped;
    m_typedRead = (m_typedRead + 1) % kTypedCapacity;
  }
}

unsigned CKeyboardState::GetChar()
{
  if (m_typedCount == 0) {
    return 0;
  }
  const unsigned character = m_typed[m_typedRead];
  m_typedRead = (m_typedRead + 1) % kTypedCapacity;
  --m_typedCount;
  return character;
}

void CKeyboardState::SetCharacterHook(CharacterHook hook, void* context)
{
  m_characterHook = hook;
  m_characterHookContext = context;
}

const char* CKeyboardState::GetKeyName(int keyCode)
{
  const char* name = GetKeyCodeName(keyCode);
  return name != nullptr ? name : Translate("No Key Mapping");
}

float GetKeyRepeatDelay()
{
  return KeyRepeatDelayForSetting(GetKeyboardDelaySetting());
}

float GetKeyRepeatInterval()
{
  return KeyRepeatIntervalForSetting(GetKeyboardSpeedSetting());
}

float KeyRepeatDelayForSetting(int delay)
{
  // Setting 0 gives 0.25 seconds and setting 3 gives 1 second.
  return static_cast<float>(delay) / 3.0f * 0.75f + 0.25f;
}

float KeyRepeatIntervalForSetting(int speed)
{
  // Speed 31 gives about 0.033 seconds and speed 0 gives 0.4.
  return static_cast<float>(31 - speed) / 31.0f * 0.36666667f + 0.033333335f;
}

namespace
{
void ResetKeyboard()
{
  GetKeyboardState().SetCharacterHook(nullptr, nullptr);
  GetKeyboardState().Clear(true);
}

const bool kKeyboardReset = AddEngineStateReset(&ResetKeyboard);
} // namespace
