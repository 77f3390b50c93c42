/*
 * Collects one frame's bytes between Begin and EndUnchanged and compares them with the previous
 * frame's. Recorded drawing is appended only when its recording ends, so values appended meanwhile
 * land ahead of it.
 */
#include "graphics/FrameSignature.h"

#include "core/Stream.h"

void CFrameSignature::Begin()
{
  m_current.clear();
  m_volatile = false;
  m_recording = false;
}

void CFrameSignature::Append(const void* bytes, std::size_t count)
{
  const auto* first = static_cast<const std::uint8_t*>(bytes);
  m_current.insert(m_current.end(), first, first + count);
}

CFrameInterface& CFrameSignature::Record(CFrameInterface& target)
{
  EndRecording();
  m_recorder.SetFrame(&target);
  m_recorder.Reset();
  m_recording = true;
  return m_recorder;
}

void CFrameSignature::EndRecording()
{
  if (!m_recording) {
    return;
  }
  m_recording = false;
  m_recorder.EndRecording();
  CMemoryStream& stream = m_recorder.GetStream();
  Append(stream.GetData(), static_cast<std::size_t>(stream.GetSize()));
  m_recorder.SetFrame(nullptr);
}

bool CFrameSignature::EndUnchanged()
{
  EndRecording();
  const bool unchanged = m_lastValid && !m_volatile && m_current == m_last;
  // Swapping keeps both buffers' memory for reuse; Begin clears the older bytes now left in
  // m_current.
  m_current.swap(m_last);
  m_lastValid = !m_volatile;
  return unchanged;
}
