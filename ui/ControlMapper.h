#pragma once
// CControlMapper: one player's mapping from keys, mouse buttons and the
// joystick to the game's commands, updated once per step. A first version
// that the layer game holds and updates; the bindings, the active commands
// and the capture of new bindings come with the UI toolkit's input.

class CControlMapper
{
public:
  virtual ~CControlMapper() = default;
  // Works out the commands active in this step; steer is the game's steering
  // answer.
  virtual void Update(bool steer, bool ignoreMouse);
  unsigned GetUpdateCount() const { return m_updateCount; }

private:
  unsigned m_updateCount = 0;
};
