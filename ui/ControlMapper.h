#pragma once
// CControlMapper: one player's commands, each bound to a key with an
// optional modifier, a combination of joystick inputs and a combination of
// mouse inputs, turned once per update step into a bit set of active
// commands. A longer combination wins over a shorter one sharing its inputs;
// kind 1 commands fire once per activation, kind 2 every step while held.
// Bindings are captured interactively and kept in the settings file in a
// section named after the chosen joystick.

#include "ui/BitSet.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CJoystick;

class CControlMapper
{
public:
  static constexpr int kFiresOnce = 1;
  static constexpr int kFiresWhileHeld = 2;
  // The wheel's two bits (down, up) of a mouse mask.
  static constexpr std::uint32_t kMouseWheelBits = (1u << 3) | (1u << 4);
  using BindingChanged = void (*)(CControlMapper* mapper, int index);

  // Reads the stored controller (default: the default id) and opens it. The
  // mouse counts for player 0 only.
  explicit CControlMapper(int player = 0, int defaultControllerId = 0, int commandCount = 0);
  virtual ~CControlMapper();

  void DefineCommand(int index, const char* group, const char* name, int kind, int retriggerDelay);
  // Takes equal inputs from the other commands (telling the callback), then
  // stores the inputs. An index past the table grows it.
  void Bind(int index, int key, int modifier, std::uint32_t joystickMask, std::uint32_t mouseMask);
  void ComputeConflicts();
  // One step of an interactive capture; true when it ended. restored is set
  // when Escape put the old binding back.
  bool CaptureBinding(int index, const int* unbindableKeys, bool& restored);
  // The active commands of this step; nothing while disabled or capturing.
  virtual void Update(bool steer, bool ignoreMouse);
  int GetUpdateCount() const { return m_updateCount; }

  void SaveUndo() { m_undo = m_records; }
  void RestoreUndo();
  void SaveSnapshot() { m_snapshot = m_records; }
  void RestoreSnapshot();
  bool HasChanged() const;
  // Null means the mapper's own section.
  void WriteBindings(const char* section) const;
  void ReadBindings(const char* section);
  std::string GetSectionName() const;
  // -1 for none; writes the controller key.
  void SetJoystick(int id);
  int GetJoystickId() const;
  const std::string& GetJoystickName() const { return m_joystickName; }
  CJoystick* GetJoystick() const { return m_joystick.get(); }
  // Opens the joystick again; a changed name moves the bindings to its section.
  bool CheckJoystickNow();
  bool PollJoystickChange();

  // The text that names the command's inputs, parts separated by ", ".
  void DescribeBinding(int index, std::string& out) const;
  const char* GetCommandName(int index) const;
  const char* GetCommandGroup(int index) const;
  int GetCommandCount() const { return static_cast<int>(m_records.size()); }
  void GetBinding(int index, int& key, int& modifier, std::uint32_t& joystickMask, std::uint32_t& mouseMask) const;

  void SetBindingChanged(BindingChanged callback) { m_bindingChanged = callback; }
  bool IsCapturing() const { return m_capturing; }
  // Read and written by the game while screens hold the controls.
  CBitSet& GetActiveCommands() { return m_active; }
  bool IsActive(int index) const { return m_active.Test(index); }
  bool enabled = true;

private:
  struct SRecord {
    int key = 0;
    int modifier = 0;
    std::uint32_t joystickMask = 0;
    std::uint32_t mouseMask = 0;
    int kind = kFiresOnce;
    int retriggerDelay = 0;
    std::uint32_t retriggerTime = 0;
    const char* name = nullptr;
    const char* group = nullptr;
    std::uint32_t conflictingJoystick = 0;
    std::uint32_t conflictingMouse = 0;
    int conflictingModifier = 0;
    bool SameInputs(const SRecord& other) const
    {
      return key == other.key && modifier == other.modifier && joystickMask == other.joystickMask &&
             mouseMask == other.mouseMask;
    }
    bool HasInputs() const { return key != 0 || modifier != 0 || joystickMask != 0 || mouseMask != 0; }
  };

  bool IsCommand(int index) const { return index >= 0 && index < GetCommandCount(); }
  void EnsureCommand(int index);
  void NotifyChanged(int index);
  bool InputActive(const SRecord& record, std::uint32_t joystick, std::uint32_t mouse);
  std::uint32_t PollMouse(bool forCapture, int kind);
  void EndCapture() { m_capturing = false; }
  std::string KeyOf(const SRecord& record) const;
  void RestoreInputs(const std::vector<SRecord>& copy);

  CBitSet m_active;
  BindingChanged m_bindingChanged = nullptr;
  std::vector<SRecord> m_records;
  std::vector<SRecord> m_undo;
  std::vector<SRecord> m_snapshot;
  bool m_mouseAllowed;
  CBitSet m_previous;
  std::unique_ptr<CJoystick> m_joystick;
  bool m_firstUpdate = true;
  bool m_capturing = false;
  SRecord m_saved;
  std::string m_joystickName = "NO JOYSTICK";
  std::uint32_t m_nextJoystickCheck = 0;
  int m_player;
  int m_updateCount = 0;
};

// The section name of a joystick: characters that would end or break a
// settings line or section ('[', ']', '=', control characters) become '_',
// and the length is capped.
std::string CleanJoystickSectionName(const std::string& name);
