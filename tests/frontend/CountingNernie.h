#pragma once
// A decoration that counts the calls its screen definition makes on it,
// registered for the front end's suite only.

#include "ui/Nernie.h"

class CCountingNernie : public CNernie
{
  DECLARE_PERSISTENT(CCountingNernie)
public:
  void Reset() override { ++resets; }
  void Release() override { ++releases; }
  void Draw(CFrameInterface* /*frame*/) override { ++draws; }
  void Update(float seconds) override { updatedSeconds += seconds; }

  int resets = 0;
  int releases = 0;
  int draws = 0;
  float updatedSeconds = 0.0f;
};
