#pragma once
// CControlMapper: one player's command bindings, updated once per step. This
// first version only counts its updates; the bindings and the commands they
// raise come with the input subsystem.

class CControlMapper
{
public:
  virtual ~CControlMapper() = default;
  // controlsLive is false while the game is paused.
  virtual void Update(bool controlsLive, int reserved);
  int GetUpdateCount() const { return m_updateCount; }

private:
  int m_updateCount = 0;
};
