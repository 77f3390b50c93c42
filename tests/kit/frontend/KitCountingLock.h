#pragma once
// A stand-in for the game's control lock, registered for one test: the
// number of locks held now.

#include "frontend/hooks/ControlLock.h"

class CKitCountingLock : public CControlLock
{
public:
  CKitCountingLock() { SetControlLock(this); }
  ~CKitCountingLock() override
  {
    // A game registered since keeps its own.
    if (GetControlLock() == this) {
      SetControlLock(nullptr);
    }
  }
  CKitCountingLock(const CKitCountingLock&) = delete;
  CKitCountingLock& operator=(const CKitCountingLock&) = delete;
  void LockControls() override { ++locks; }
  void UnlockControls() override { --locks; }
  bool AreControlsLocked() const override { return locks > 0; }
  int locks = 0;
};
