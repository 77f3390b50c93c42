#pragma once
// CFrameSignature: what one frame of the game will show, as bytes, so that
// the frame loop draws a frame only when something in it changed since the
// last drawn one. Callers append the values their drawing depends on (the
// view's place, every draw item), and draw what can be recorded (the
// interface, the cursor) into the signature's recording frame instead of the
// screen: the drawing calls with their arguments stand for the pixels. A
// piece that cannot be described by its values (an item drawn through an
// effect that changes with time) makes the signature volatile: it then
// differs from every other, and the frame is drawn.

#include "graphics/RecordingFrame.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

class CFrameSignature
{
public:
  // Starts a new signature; the last ended one is kept for the comparison.
  void Begin();
  void Append(const void* bytes, std::size_t count);
  template <class T> void AppendValue(const T& value)
  {
    static_assert(std::is_trivially_copyable_v<T>, "values are appended as their bytes");
    Append(&value, sizeof(value));
  }
  void MarkVolatile() { m_volatile = true; }
  bool IsVolatile() const { return m_volatile; }
  // A frame that records the calls drawn into it (in the target's bounds)
  // into the signature and draws nothing; valid until the next Record or End.
  CFrameInterface& Record(CFrameInterface& target);
  // Ends the signature: true when it equals the last ended one and neither
  // is volatile. The new one becomes the last.
  bool EndUnchanged();
  // The next signature differs whatever it holds: the picture was changed
  // by other means than the frame the last signature described.
  void Forget() { m_lastValid = false; }

private:
  void EndRecording();

  std::vector<std::uint8_t> m_current;
  std::vector<std::uint8_t> m_last;
  CRecordingFrame m_recorder;
  bool m_recording = false;
  bool m_volatile = false;
  bool m_lastValid = false;
};
