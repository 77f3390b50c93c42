#pragma once
// CSequenceNernie: a sequence looping in place at its frame rate; with a
// "Time Between Loops" it holds the last frame that long before starting
// again at the first.

#include "ui/Nernie.h"

#include <cstdint>

class CSequence;

class CSequenceNernie : public CNernie
{
  DECLARE_PERSISTENT(CSequenceNernie)
public:
  CSequenceNernie();
  void Reset() override;
  void Update(float seconds) override;
  void Draw(CFrameInterface* frame) override;

  // Takes the sequence table's entry and starts the animation again.
  void SetSequence(int entry);
  int GetFrameIndex() const { return m_frame; }
  float GetRestRemaining() const { return m_rest; }

private:
  CSequence* GetSequence() const;

  std::int32_t m_sequence = 0;
  float m_timeBetweenLoops = 0.0f;

  // In frames.
  float m_time = 0.0f;
  int m_frame = 0;
  float m_rest = 0.0f;
};
