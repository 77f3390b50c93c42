#pragma once
// The counted suspension of the local player's control bindings that a
// dialog holds while it is open. One of the game's roles implements it and
// the game registers it (CGameHooks); without one nothing is locked.

class CControlLock
{
public:
  virtual ~CControlLock() = default;
  virtual void LockControls() = 0;
  virtual void UnlockControls() = 0;
  // Whether any lock is held now.
  virtual bool AreControlsLocked() const { return false; }
};

void SetControlLock(CControlLock* lock);
// Null when no game registered one.
CControlLock* GetControlLock();
