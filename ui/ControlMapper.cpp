/*
 * Holds a table of commands with their key, joystick and mouse inputs, and turns the devices'
 * state into active commands on each Update. Bind, ReadBindings and the restore methods change the
 * inputs and then recompute the conflicts that InputActive depends on. CaptureBinding is called
 * again and again until it returns true, and Update polls nothing meanwhile. Bindings are stored
 * per player and joystick name, so when another controller appears the old set is written and the
 * new one read.
 */
#include "ui/ControlMapper.h"

#include "core/KeyboardState.h"
#include "core/LocalizedTextTable.h"
#include "core/MouseState.h"
#include "core/SettingsFile.h"
#include "core/Timing.h"
#include "platform/KeyCodes.h"
#include "sound/SoundBank.h"
#include "ui/Joystick.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr const char* kNoJoystick = "NO JOYSTICK";
constexpr const char* kOptions = "Options";
constexpr std::uint32_t kJoystickCheckInterval = 2000;
constexpr std::uint32_t kMouseBits = 0x1F;
constexpr std::uint32_t kWheelDownBit = 1u << 3;
constexpr std::uint32_t kWheelUpBit = 1u << 4;
// Left and right cannot be captured: they click the binding buttons.
constexpr std::uint32_t kCapturableButtons = 1u << 2;
// The stick directions cannot be captured.
constexpr std::uint32_t kCapturableJoystick = (1u << 28) - 1;
constexpr std::size_t kLongestSectionName = 64;
constexpr std::size_t kLongestValue = 100;

std::string PlayerPrefix(int player)
{
  // Player 0 has no prefix, while player 2's settings start with "Player 2 ".
  return player != 0 ? "Player " + std::to_string(player) + " " : "";
}

int StoredKey(long value)
{
  // Numbers outside the key codes become 0, which means no key.
  return value >= 1 && value <= KeyCode::Last ? static_cast<int>(value) : 0;
}

// "key,modifier,joystick,mouse": false unless four numbers are there.
bool ParseBinding(const char* text, long values[4])
{
  const char* at = text;
  for (int i = 0; i < 4; ++i) {
    char* end = nullptr;
    values[i] = std::strtol(at, &end, 10);
    // strtol leaves end at the start when it finds no number. "12,0,3" fails after the 3 for want
    // of a comma; text after a fourth number is ignored.
    if (end == at) {
      return false;
    }
    at = end;
    if (i < 3) {
      if (*at != ',') {
        return false;
      }
      ++at;
    }
  }
  return true;
}
} // namespace

std::string CleanJoystickSectionName(const std::string& name)
{
  std::string clean = name.substr(0, kLongestSectionName);
  for (char& character : clean) {
    // Without the cast, bytes from 128 up would be negative where char is signed, and count as
    // control characters below 32.
    const auto code = static_cast<unsigned char>(character);
    if (code < 32 || code == 127 || character == '[' || character == ']' || character == '=') {
      character = '_';
    }
  }
  return clean;
}

// Only player 0 gets the mouse. Choosing the controller here also writes its number back to the
// settings file.
CControlMapper::CControlMapper(int player, int defaultControllerId, int commandCount)
    : m_active(commandCount), m_mouseAllowed(player == 0), m_previous(commandCount), m_player(player)
{
  m_records.resize(static_cast<std::size_t>(std::max(commandCount, 0)));
  const std::string key = PlayerPrefix(player) + "Controler ID Number";
  // A default id of -1 is passed as 0 and comes out as -1 again below.
  const int stored = ReadSettingInt(GetSettingsFileName(), kOptions, key.c_str(), defaultControllerId + 1);
  // The file stores the id plus one; 0 or less (a hand-edited file may hold
  // the smallest int, whose id would overflow) means no controller.
  SetJoystick(stored > 0 ? stored - 1 : -1);
  m_nextJoystickCheck = GetTickCount() + kJoystickCheckInterval;
}

CControlMapper::~CControlMapper() = default;

// Records and both bit sets grow together, so that one index fits all three. Callers have already
// turned away negative indices.
void CControlMapper::EnsureCommand(int index)
{
  if (index >= GetCommandCount()) {
    m_records.resize(static_cast<std::size_t>(index) + 1);
    m_active.Resize(index + 1);
    m_previous.Resize(index + 1);
  }
}

void CControlMapper::DefineCommand(int index, const char* group, const char* name, int kind, int retriggerDelay)
{
  if (index < 0) {
    return;
  }
  EnsureCommand(index);
  SRecord& record = m_records[static_cast<std::size_t>(index)];
  // Only the pointers are kept, so both strings must outlive the mapper. Inputs already bound to
  // the command stay.
  record.group = group;
  record.name = name;
  record.kind = kind;
  record.retriggerDelay = retriggerDelay;
}

void CControlMapper::NotifyChanged(int index)
{
  if (m_bindingChanged != nullptr) {
    m_bindingChanged(this, index);
  }
}

void CControlMapper::Bind(int index, int key, int modifier, std::uint32_t joystickMask, std::uint32_t mouseMask)
{
  if (index < 0) {
    return;
  }
  EnsureCommand(index);
  // An input belongs to one command: another command with the same key and modifier pair, the same
  // joystick mask or the same mouse mask loses that part and keeps the rest. Key 30 alone does not
  // take key 30 with modifier 29 away; ComputeConflicts separates those two.
  for (int i = 0; i < GetCommandCount(); ++i) {
    if (i == index) {
      continue;
    }
    SRecord& other = m_records[static_cast<std::size_t>(i)];
    bool cleared = false;
    if (other.key == key && other.modifier == modifier) {
      // Zero also matches zero, so a command that had nothing bound there must not be reported as
      // changed.
      cleared = other.key != 0 || other.modifier != 0;
      other.key = 0;
      other.modifier = 0;
    }
    if (other.joystickMask == joystickMask) {
      cleared = cleared || other.joystickMask != 0;
      other.joystickMask = 0;
    }
    if (other.mouseMask == mouseMask) {
      cleared = cleared || other.mouseMask != 0;
      other.mouseMask = 0;
    }
    if (cleared) {
      NotifyChanged(i);
    }
  }
  SRecord& record = m_records[static_cast<std::size_t>(index)];
  // The command itself is reported only when it loses its inputs, not when it gets new ones. The
  // callback runs before the record is changed and still finds the old inputs.
  if (record.HasInputs() && key == 0 && modifier == 0 && joystickMask == 0 && mouseMask == 0) {
    NotifyChanged(index);
  }
  record.key = key;
  record.modifier = modifier;
  record.joystickMask = joystickMask;
  record.mouseMask = mouseMask;
  ComputeConflicts();
}

void CControlMapper::ComputeConflicts()
{
  for (SRecord& record : m_records) {
    record.conflictingJoystick = 0;
    record.conflictingMouse = 0;
    record.conflictingModifier = 0;
    // Commands of this kind get no conflicts and so also fire as part of a larger combination.
    if (record.kind == kFiresWhileHeld) {
      continue;
    }
    for (const SRecord& other : m_records) {
      if (&other == &record) {
        continue;
      }
      if ((record.joystickMask & other.joystickMask) != 0) {
        // Collects the extra bits of overlapping combinations. With mask 1 here and 3 on the other
        // command, 3 & ~1 = 2 is the conflict; seen from the other side, 1 & ~3 = 0, so the larger
        // combination is never held back by the smaller.
        record.conflictingJoystick |= other.joystickMask & ~record.joystickMask;
      }
      if ((record.mouseMask & other.mouseMask) != 0) {
        record.conflictingMouse |= other.mouseMask & ~record.mouseMask;
      }
      if (record.key == other.key) {
        // If key 30 is bound alone here and with modifier 29 elsewhere, 29 is stored, and this
        // command stays quiet while 29 is down.
        record.conflictingModifier = other.modifier;
      }
    }
  }
}

std::uint32_t CControlMapper::PollMouse(bool forCapture, int kind)
{
  CMouseState& mouse = GetMouseState();
  // Three button bits are kept, which leaves bits 3 and 4 free for the wheel.
  std::uint32_t bits = mouse.GetButtons() & 7u;
  if (forCapture) {
    bits &= kCapturableButtons;
  }
  const int steps = mouse.TakeWheelSteps();
  // While capturing, the wheel is accepted only for commands that fire once; for others the error
  // sound plays and the step is left out.
  if (steps != 0 && forCapture && kind != kFiresOnce) {
    GetSoundBank().PlaySound("Error.wav");
    return bits;
  }
  if (steps < 0) {
    bits |= kWheelDownBit;
  } else if (steps > 0) {
    bits |= kWheelUpBit;
  }
  return bits;
}

bool CControlMapper::InputActive(const SRecord& record, std::uint32_t joystick, std::uint32_t mouse)
{
  CKeyboardState& keyboard = GetKeyboardState();
  // A key bound alone has modifier 0, which goes to IsDown as well, so the result depends on its
  // answer for 0.
  if (record.key != 0 && (record.conflictingModifier == 0 || !keyboard.IsDown(record.conflictingModifier)) &&
      keyboard.TakeDownOrPressed(record.key) && keyboard.IsDown(record.modifier)) {
    return true;
  }
  // All bits of the mask must be down and no conflicting one: with mask 1 and conflict 2, a state
  // of 1 fires and 3 does not.
  if (record.joystickMask != 0 && (joystick & record.joystickMask) == record.joystickMask &&
      (joystick & record.conflictingJoystick) == 0) {
    return true;
  }
  return record.mouseMask != 0 && (mouse & record.mouseMask) == record.mouseMask &&
         (mouse & record.conflictingMouse) == 0;
}

void CControlMapper::Update(bool /*steer*/, bool ignoreMouse)
{
  ++m_updateCount;
  if (!enabled || m_capturing) {
    return;
  }
  if (m_firstUpdate) {
    m_firstUpdate = false;
    CheckJoystickNow();
  }
  m_active.ClearAll();
  const std::uint32_t joystick = m_joystick != nullptr ? m_joystick->Poll() : 0;
  const std::uint32_t mouse = m_mouseAllowed && !ignoreMouse ? PollMouse(false, kFiresOnce) : 0;
  for (int i = 0; i < GetCommandCount(); ++i) {
    if (InputActive(m_records[static_cast<std::size_t>(i)], joystick, mouse)) {
      m_active.Set(i, true);
    }
  }
  // The inputs are remembered before the loop below filters them. Were the filtered bits kept
  // instead, a held key that fires once would be off in the second step and fire again in the
  // third.
  const CBitSet previous = m_previous;
  m_previous = m_active;
  const std::uint32_t now = GetTickCount();
  for (int i = 0; i < GetCommandCount(); ++i) {
    if (!m_active.Test(i)) {
      continue;
    }
    SRecord& record = m_records[static_cast<std::size_t>(i)];
    if (previous.Test(i)) {
      // Input held since the last step: only the kind that fires while held stays active.
      m_active.Set(i, record.kind == kFiresWhileHeld);
    } else if (static_cast<std::int32_t>(now - record.retriggerTime) >= 0 || record.kind == kFiresWhileHeld) {
      // Due at the re-trigger time itself, not only after it: every command
      // of the game has no delay, and a strict test would drop a command's
      // first activation while the tick count still reads the re-trigger
      // time it starts from (0), and a new activation in the millisecond of
      // the last one. A held key is one activation either way (the previous
      // step's bit above).
      record.retriggerTime = now + static_cast<std::uint32_t>(record.retriggerDelay);
    } else {
      // Too early: with a delay of 500, a command fired at 1000 ignores a new press at 1200. Its
      // bit is already in m_previous, so holding on does not fire it later; the input must be let
      // go first.
      m_active.Set(i, false);
    }
  }
}

bool CControlMapper::CaptureBinding(int index, const int* unbindableKeys, bool& restored)
{
  restored = false;
  // An unknown command counts as finished, or a caller polling for the end would wait for ever.
  if (!IsCommand(index)) {
    return true;
  }
  SRecord& record = m_records[static_cast<std::size_t>(index)];
  CKeyboardState& keyboard = GetKeyboardState();
  if (!m_capturing) {
    m_capturing = true;
    // Each way of ending puts this copy back before anything else, so Bind starts from the old
    // inputs and the kinds of input not captured are kept.
    m_saved = record;
    keyboard.ClearPressed(false);
    record.key = 0;
    record.modifier = 0;
    record.joystickMask = 0;
    record.mouseMask = 0;
  }
  const int pressed = keyboard.TakeNextPressedExcept(record.key);
  const std::uint32_t joystick = m_joystick != nullptr ? m_joystick->Poll() & kCapturableJoystick : 0;
  const std::uint32_t mouse = m_mouseAllowed ? PollMouse(true, record.kind) : 0;
  // Delete and Escape are handled before the list of unbindable keys, so they work even when that
  // list names them.
  if (pressed == KeyCode::Delete) {
    record = m_saved;
    Bind(index, 0, 0, 0, 0);
    NotifyChanged(index);
    EndCapture();
    return true;
  }
  if (pressed == KeyCode::Escape) {
    record = m_saved;
    EndCapture();
    restored = true;
    return true;
  }
  if (pressed != 0) {
    bool refused = false;
    for (const int* key = unbindableKeys; key != nullptr && *key != 0; ++key) {
      refused = refused || *key == pressed;
    }
    if (refused) {
      GetSoundBank().PlaySound("Error.wav");
    } else if (record.key == 0) {
      record.key = pressed;
    } else if (record.modifier == 0) {
      // The first key becomes the modifier of the second: 29 and then 30 gives key 30 with
      // modifier 29. A third key changes nothing.
      record.modifier = record.key;
      record.key = pressed;
    }
  }
  // Keys are bound once the keyboard reports none any more, which leaves time to add a second key.
  // This comes before the joystick and the mouse, so a finished key wins and bits gathered from
  // those are dropped.
  if (record.key != 0 && keyboard.TakeAnyKey() == 0) {
    const int key = record.key;
    const int modifier = record.modifier;
    record = m_saved;
    Bind(index, key, modifier, m_saved.joystickMask, m_saved.mouseMask);
    EndCapture();
    return true;
  }
  // Bits add up over the polls until all are released: states 1, 3, 2 and 0 bind mask 3, so the
  // buttons need not go down or up together.
  record.joystickMask |= joystick;
  if (record.joystickMask != 0 && joystick == 0) {
    const std::uint32_t mask = record.joystickMask;
    record = m_saved;
    Bind(index, m_saved.key, m_saved.modifier, mask, m_saved.mouseMask);
    EndCapture();
    return true;
  }
  record.mouseMask |= mouse;
  // A wheel step ends the same way, at the first later poll that finds no step and no button.
  if (record.mouseMask != 0 && mouse == 0) {
    const std::uint32_t mask = record.mouseMask;
    record = m_saved;
    Bind(index, m_saved.key, m_saved.modifier, m_saved.joystickMask, mask);
    EndCapture();
    return true;
  }
  return false;
}

void CControlMapper::RestoreInputs(const std::vector<SRecord>& copy)
{
  // Only the inputs are copied; names, kinds and re-trigger times stay. Commands beyond the end of
  // the copy keep what they have, and no change is reported.
  for (std::size_t i = 0; i < m_records.size() && i < copy.size(); ++i) {
    m_records[i].key = copy[i].key;
    m_records[i].modifier = copy[i].modifier;
    m_records[i].joystickMask = copy[i].joystickMask;
    m_records[i].mouseMask = copy[i].mouseMask;
  }
  ComputeConflicts();
}

void CControlMapper::RestoreUndo()
{
  RestoreInputs(m_undo);
}

void CControlMapper::RestoreSnapshot()
{
  RestoreInputs(m_snapshot);
}

bool CControlMapper::HasChanged() const
{
  for (std::size_t i = 0; i < m_records.size(); ++i) {
    // A command added since the snapshot counts as a change.
    if (i >= m_snapshot.size() || !m_records[i].SameInputs(m_snapshot[i])) {
      return true;
    }
  }
  return false;
}

std::string CControlMapper::GetSectionName() const
{
  // Player 2 without a controller gets "Player 2 NO JOYSTICK Control Configuration".
  return PlayerPrefix(m_player) + CleanJoystickSectionName(m_joystickName) + " Control Configuration";
}

std::string CControlMapper::KeyOf(const SRecord& record) const
{
  return std::string(record.group != nullptr ? record.group : "") + " " + (record.name != nullptr ? record.name : "");
}

void CControlMapper::WriteBindings(const char* section) const
{
  const std::string name = section != nullptr ? section : GetSectionName();
  for (const SRecord& record : m_records) {
    char value[64];
    // The masks are written as signed numbers. One with the top bit set appears as negative, and
    // the cast in ReadBindings restores the same bits.
    std::snprintf(value, sizeof value, "%d,%d,%d,%d", record.key, record.modifier,
                  static_cast<int>(record.joystickMask), static_cast<int>(record.mouseMask));
    WriteSettingString(GetSettingsFileName(), name.c_str(), KeyOf(record).c_str(), value);
  }
}

void CControlMapper::ReadBindings(const char* section)
{
  // Must come first, because the default section name is built from it.
  m_joystickName = m_joystick != nullptr ? m_joystick->GetName() : kNoJoystick;
  const std::string name = section != nullptr ? section : GetSectionName();
  for (SRecord& record : m_records) {
    char value[kLongestValue + 1] = "";
    ReadSettingString(GetSettingsFileName(), name.c_str(), KeyOf(record).c_str(), value, sizeof value);
    long values[4] = {};
    // A line without four numbers leaves the binding as it was.
    if (value[0] == '\0' || !ParseBinding(value, values)) {
      continue;
    }
    record.key = StoredKey(values[0]);
    record.modifier = StoredKey(values[1]);
    record.joystickMask = static_cast<std::uint32_t>(values[2]);
    record.mouseMask = static_cast<std::uint32_t>(values[3]) & kMouseBits;
  }
  ComputeConflicts();
  // What was just read becomes the state that HasChanged compares with.
  SaveSnapshot();
}

void CControlMapper::SetJoystick(int id)
{
  // The old controller is destroyed before the next is created, so two are never held at once.
  // Bindings are not reloaded here; that takes a ReadBindings call.
  m_joystick.reset();
  if (id < 0) {
    id = -1;
    m_joystickName = kNoJoystick;
  } else {
    m_joystick = std::make_unique<CJoystick>(id);
    m_joystickName = m_joystick->GetName();
  }
  const std::string key = PlayerPrefix(m_player) + "Controler ID Number";
  // Stored plus one: no controller gives 0, id 3 gives 4.
  WriteSettingInt(GetSettingsFileName(), kOptions, key.c_str(), id + 1);
}

int CControlMapper::GetJoystickId() const
{
  return m_joystick != nullptr ? m_joystick->GetId() : -1;
}

bool CControlMapper::CheckJoystickNow()
{
  m_nextJoystickCheck = GetTickCount() + kJoystickCheckInterval;
  if (m_joystick == nullptr) {
    return false;
  }
  m_joystick->Open(m_joystick->GetId());
  if (m_joystick->GetName() == m_joystickName) {
    return false;
  }
  // The order matters: m_joystickName still holds the old name, so the bindings are saved in the
  // old controller's section before ReadBindings takes the new name and loads its set.
  WriteBindings(nullptr);
  ReadBindings(nullptr);
  return true;
}

bool CControlMapper::PollJoystickChange()
{
  // The signed difference keeps the comparison right when the tick count wraps round to 0.
  if (static_cast<std::int32_t>(GetTickCount() - m_nextJoystickCheck) < 0) {
    return false;
  }
  return CheckJoystickNow();
}

void CControlMapper::GetBinding(int index, int& key, int& modifier, std::uint32_t& joystickMask,
                                std::uint32_t& mouseMask) const
{
  // An unknown command reads as having no inputs.
  key = modifier = 0;
  joystickMask = mouseMask = 0;
  if (IsCommand(index)) {
    const SRecord& record = m_records[static_cast<std::size_t>(index)];
    key = record.key;
    modifier = record.modifier;
    joystickMask = record.joystickMask;
    mouseMask = record.mouseMask;
  }
}

const char* CControlMapper::GetCommandName(int index) const
{
  return IsCommand(index) ? m_records[static_cast<std::size_t>(index)].name : nullptr;
}

const char* CControlMapper::GetCommandGroup(int index) const
{
  return IsCommand(index) ? m_records[static_cast<std::size_t>(index)].group : nullptr;
}

void CControlMapper::DescribeBinding(int index, std::string& out) const
{
  out.clear();
  if (!IsCommand(index)) {
    return;
  }
  const SRecord& record = m_records[static_cast<std::size_t>(index)];
  if (record.key != 0) {
    if (record.modifier != 0) {
      out += CKeyboardState::GetKeyName(record.modifier);
      out += "+";
    }
    out += CKeyboardState::GetKeyName(record.key);
    out += ", ";
  }
  std::string joystick;
  // A mask stays bound without a controller but is not described then.
  if (record.joystickMask != 0 && m_joystick != nullptr && m_joystick->DescribeMask(record.joystickMask, joystick)) {
    out += joystick + ", ";
  }
  if (record.mouseMask != 0 && m_mouseAllowed) {
    bool first = true;
    // Bits 0 and 4 together give "Mouse Button 1+Wheel Up" when the texts are untranslated.
    for (int bit = 0; bit <= 4; ++bit) {
      if ((record.mouseMask & (1u << bit)) == 0) {
        continue;
      }
      if (!first) {
        out += "+";
      }
      first = false;
      if (bit == 3) {
        out += Translate("Wheel Down");
      } else if (bit == 4) {
        out += Translate("Wheel Up");
      } else {
        // Appended in steps: GCC 12 at -O3 takes `" " + std::string` for an
        // overlapping copy (a false -Wrestrict alarm).
        out += Translate("Mouse Button");
        out += ' ';
        out += std::to_string(bit + 1);
      }
    }
    if (!first) {
      out += ", ";
    }
  }
  // Each part above ends in a comma and a space; the last pair is cut off here, and an empty
  // description stays empty.
  if (out.size() >= 2) {
    out.resize(out.size() - 2);
  }
}
