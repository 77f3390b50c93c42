#pragma once
// CRandomSequenceNernie: one random frame of a sequence. It starts idle; after
// an idle time of "Idle Time" give or take "Plus or Minus Time" it shows a new
// random frame every "Time Between Changes", "Number of Changes" give or take
// "Plus or Minus Changes" times, then rests for a new idle time.

#include "ui/Nernie.h"

#include <cstdint>

class CSequence;

class CRandomSequenceNernie : public CNernie
{
  DECLARE_PERSISTENT(CRandomSequenceNernie)
public:
  CRandomSequenceNernie();
  void Reset() override;
  void Update(float seconds) override;
  void Draw(CFrameInterface* frame) override;

  // Takes the sequence table's entry and starts again at frame 0.
  void SetSequence(int entry);
  int GetFrameIndex() const { return m_frame; }
  bool IsIdle() const { return m_idle; }
  int GetChangesOfThisCycle() const { return m_changesOfCycle; }
  float GetIdleDuration() const { return m_idleDuration; }

private:
  CSequence* GetSequence() const;
  void DrawChangesOfCycle();
  void DrawIdleDuration();

  std::int32_t m_sequence = 0;
  float m_idleTime = 0.0f;
  float m_idleTimeSpread = 0.0f;
  float m_timeBetweenChanges = 2.0f;
  std::uint32_t m_numberOfChanges = 1;
  std::uint32_t m_changesSpread = 0;

  int m_frame = 0;
  bool m_pickFrame = true;
  bool m_idle = true;
  float m_timer = 0.0f;
  int m_changeCount = 0;
  float m_idleDuration = 0.0f;
  int m_changesOfCycle = 0;
};
