/*
 * Shows one frame of a sequence and swaps it for a random one in timed cycles of changes and
 * rests. Update runs the clock and raises m_pickFrame; Draw makes the pick, since it needs the
 * frame count. Each cycle draws its own number of changes and each rest its own length, so Reset
 * must run to set the first ones from the data.
 */
#include "ui/RandomSequenceNernie.h"

#include "core/PropertyBuilder.h"
#include "core/Random.h"
#include "graphics/Frame.h"
#include "graphics/Sequence.h"

#include <algorithm>
#include <cstdint>

IMPLEMENT_PERSISTENT(CRandomSequenceNernie, 1.0f, CNernie)

void CRandomSequenceNernie::DeclareProperties(CPropertyBuilder<CRandomSequenceNernie>& p)
{
  using C = CRandomSequenceNernie;
  p.AddDescriptor(MakeTableChoice("Sequence", CFieldAccess::Of(&C::m_sequence), &GetSequenceTableList))
      .Setter(&C::SetSequence);
  p.Float("Idle Time", &C::m_idleTime, 0.0f, 1, 0.0f, 100.0f).Unit("Seconds");
  p.Float("Plus or Minus Time", &C::m_idleTimeSpread, 0.0f, 1, 0.0f, 100.0f);
  p.Float("Time Between Changes", &C::m_timeBetweenChanges, 2.0f, 1, 0.01f, 100.0f, 0.01f).Unit("Seconds");
  p.Unsigned("Number of Changes", &C::m_numberOfChanges, 1, 1, 1, 100);
  p.Unsigned("Plus or Minus Changes", &C::m_changesSpread, 0, 1, 0, 100);
}

CRandomSequenceNernie::CRandomSequenceNernie()
{
  ResetProperties();
}

void CRandomSequenceNernie::SetSequence(int entry)
{
  m_sequence = entry;
  // The old index might lie past the end of the new sequence.
  m_frame = 0;
}

CSequence* CRandomSequenceNernie::GetSequence() const
{
  return GetSequenceTable().GetSequence(m_sequence);
}

void CRandomSequenceNernie::DrawChangesOfCycle()
{
  // Counts and spreads come from data: kept in 64 bits so that no sum overflows.
  const auto spread = static_cast<std::int32_t>(std::min<std::uint32_t>(m_changesSpread, INT32_MAX));
  const std::int64_t changes =
      static_cast<std::int64_t>(m_numberOfChanges) + GetSharedRandom().RandomRange(-spread, spread);
  // With 3 changes and a draw of -5 the sum is -2, kept as 0. A cycle of 0 runs like one of 1: one
  // pick on leaving idle, then a rest after one interval.
  m_changesOfCycle = static_cast<int>(std::clamp<std::int64_t>(changes, 0, INT32_MAX));
}

void CRandomSequenceNernie::DrawIdleDuration()
{
  const float idle = m_idleTime + GetSharedRandom().RandomFloat(-m_idleTimeSpread, m_idleTimeSpread);
  // A spread wider than the idle time can give a negative sum, which becomes no wait at all.
  m_idleDuration = std::max(0.0f, idle);
}

void CRandomSequenceNernie::Reset()
{
  m_pickFrame = true;
  m_idle = true;
  m_timer = 0.0f;
  m_changeCount = 0;
  m_frame = 0;
  DrawChangesOfCycle();
  DrawIdleDuration();
}

void CRandomSequenceNernie::Update(float seconds)
{
  m_timer += seconds;
  if (m_idle) {
    if (m_timer >= m_idleDuration) {
      m_idle = false;
      m_pickFrame = true;
      // The excess is carried over rather than dropped: a wait of 1.0 ended at 1.05 starts the
      // first interval at 0.05.
      m_timer -= m_idleDuration;
      m_changeCount = 0;
      DrawChangesOfCycle();
    }
    return;
  }
  if (m_timer >= m_timeBetweenChanges) {
    ++m_changeCount;
    m_timer -= m_timeBetweenChanges;
    // With 3 changes, leaving idle picks the first frame, two intervals pick the others, and the
    // third interval ends in the rest.
    if (m_changeCount < m_changesOfCycle) {
      m_pickFrame = true;
    } else {
      DrawIdleDuration();
      m_idle = true;
    }
  }
}

void CRandomSequenceNernie::Draw(CFrameInterface* frame)
{
  CSequence* sequence = GetSequence();
  if (frame == nullptr || sequence == nullptr) {
    return;
  }
  // A sequence without frames has no frame to pick: the pick waits for one.
  if (m_pickFrame && sequence->GetFrameCount() > 0) {
    m_frame = static_cast<int>(GetSharedRandom().RandomInt(sequence->GetFrameCount()));
    m_pickFrame = false;
  }
  DrawAtPosition(frame, sequence->GetFrame(static_cast<std::uint32_t>(m_frame)), sequence->GetBlitter());
}
