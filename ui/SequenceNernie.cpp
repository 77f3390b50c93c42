/*
 * Plays a sequence in a loop, with an optional rest on its last frame. Update turns seconds into a
 * fractional frame position, and Draw shows the frame of its whole part. While m_rest is positive
 * that position stands still.
 */
#include "ui/SequenceNernie.h"

#include "core/PropertyBuilder.h"
#include "graphics/Frame.h"
#include "graphics/Sequence.h"

IMPLEMENT_PERSISTENT(CSequenceNernie, 1.0f, CNernie)

void CSequenceNernie::DeclareProperties(CPropertyBuilder<CSequenceNernie>& p)
{
  using C = CSequenceNernie;
  p.AddDescriptor(MakeTableChoice("Sequence", CFieldAccess::Of(&C::m_sequence), &GetSequenceTableList))
      .Setter(&C::SetSequence);
  p.Float("Time Between Loops", &C::m_timeBetweenLoops, 0.0f, 1, 0.0f, 10000.0f, 0.1f).Unit("Seconds");
}

CSequenceNernie::CSequenceNernie()
{
  ResetProperties();
}

void CSequenceNernie::SetSequence(int entry)
{
  m_sequence = entry;
  Reset();
}

CSequence* CSequenceNernie::GetSequence() const
{
  return GetSequenceTable().GetSequence(m_sequence);
}

void CSequenceNernie::Reset()
{
  m_time = 0.0f;
  m_frame = 0;
  m_rest = 0.0f;
}

void CSequenceNernie::Update(float seconds)
{
  CSequence* sequence = GetSequence();
  // Without frames there is no last frame to hold.
  if (sequence == nullptr || sequence->GetFrameCount() == 0) {
    return;
  }
  if (m_rest > 0.0f) {
    m_rest -= seconds;
    if (m_rest <= 0.0f) {
      // Reset makes m_rest exactly 0, so the update that ends the rest passes the next test and
      // already advances the animation.
      Reset();
    }
  }
  if (m_rest != 0.0f) {
    return;
  }
  const auto frameCount = static_cast<float>(sequence->GetFrameCount());
  m_time += seconds * sequence->GetFramesPerSecond();
  if (m_time >= frameCount) {
    if (m_timeBetweenLoops > 0.0f) {
      m_rest = m_timeBetweenLoops;
      // With 10 frames, a time of 10.2 becomes 9.0, so frame 9 is held during the rest.
      m_time = frameCount - 1.0f;
    } else {
      m_time = 0.0f;
    }
  }
  // A negative or broken frame rate from the data must not leave a time no
  // frame index can hold.
  if (!(m_time >= 0.0f)) {
    // The negated test also catches a NaN, for which every ordered comparison is false.
    m_time = 0.0f;
  }
  m_frame = static_cast<int>(m_time);
}

void CSequenceNernie::Draw(CFrameInterface* frame)
{
  CSequence* sequence = GetSequence();
  if (frame == nullptr || sequence == nullptr) {
    return;
  }
  DrawAtPosition(frame, sequence->GetFrame(static_cast<std::uint32_t>(m_frame)), sequence->GetBlitter());
}
