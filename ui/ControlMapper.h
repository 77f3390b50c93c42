#pragma once
// CControlMapper: one player's command bindings, updated once per step. A
// command is bound to a key with an optional modifier key, a joystick button
// mask and a mouse button mask. This first version keeps the bindings and
// describes them; defining commands, reading and writing them in the
// settings, capturing new ones, conflicts, the joystick and raising commands
// from the inputs come with the input subsystem (the update only counts).

#include <cstdint>
#include <string>
#include <vector>

class CControlMapper
{
public:
  // The mouse counts for player 0 only.
  explicit CControlMapper(int player = 0);
  virtual ~CControlMapper() = default;
  // controlsLive is false while the game is paused.
  virtual void Update(bool controlsLive, int reserved);
  int GetUpdateCount() const { return m_updateCount; }

  // Binds the command (key codes, 0 for none); an input equal to this one of
  // another command is taken from that command.
  void Bind(int index, int key, int modifier, std::uint32_t joystickMask, std::uint32_t mouseMask);
  // The text that names the command's inputs, parts separated by ", ": the
  // modifier's name, "+" and the key's name; the mouse buttons joined by "+"
  // ("Mouse Button 3", "Wheel Down", "Wheel Up"). Empty without inputs.
  void DescribeBinding(int index, std::string& out) const;

private:
  struct SRecord {
    int key = 0;
    int modifier = 0;
    std::uint32_t joystickMask = 0;
    std::uint32_t mouseMask = 0;
  };

  std::vector<SRecord> m_records;
  bool m_mouseAllowed;
  int m_updateCount = 0;
};
