/*
 * Keeps frames as equal groups, one rotation after another, and answers which frame an angle
 * shows, how far an entity travels between two play positions, how a frame is cut into strips for
 * sorting and which triggers a step fires. The deltas are one owned table: a rotation's entry 0
 * holds the travel of a whole loop, its other entries the travel since its first frame. After a
 * text read the table may be shorter than the frame count until ApplyOffsets evens it, so that
 * call has to come before the delta queries.
 */
#include "graphics/RotationSequence.h"

#include "core/FastMath.h"
#include "core/FileHandle.h"
#include "core/NamedList.h"
#include "core/PropertyBuilder.h"
#include "core/TextObjectFile.h"
#include "graphics/Frame.h"
#include "graphics/TriggeredAction.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

constexpr float kTwoPi = 6.2831855f;
constexpr float kDegreesToRadians = 0.017453292f;
// A trigger walk covers at most this many frames (game times are small; a
// damaged value must not loop for long).
constexpr std::int64_t kMaxTriggerSteps = 4096;
// Frame positions beyond this are damage (and would not convert to integers).
constexpr float kLargestFramePosition = 1.0e9f;

// Takes a long long so that a value is tested before it is narrowed; what strtoll returns for an
// overflowing number is refused here too.
bool IsDeltaInRange(long long value)
{
  return value >= -kMaxFrameDelta && value <= kMaxFrameDelta;
}

// The value of a "Frame Delta" line as "%d, %d" scans it (x, then after a ','
// an optional y, 0 when missing), but without the undefined results of
// numbers too large for an int: false when x is missing or either value lies
// beyond kMaxFrameDelta.
bool ParseDeltaPair(const char* text, SIntPair& pair)
{
  // "3, -4" gives (3, -4), as strtoll skips the blank after the comma; "3" and "3, x" give (3, 0).
  // On false the pair is left as it was.
  char* end = nullptr;
  const long long x = std::strtoll(text, &end, 10);
  if (end == text || !IsDeltaInRange(x)) {
    return false;
  }
  long long y = 0;
  if (*end == ',') {
    const char* yText = end + 1;
    const long long parsed = std::strtoll(yText, &end, 10);
    if (end != yText) {
      if (!IsDeltaInRange(parsed)) {
        return false;
      }
      y = parsed;
    }
  }
  pair = SIntPair{static_cast<int>(x), static_cast<int>(y)};
  return true;
}

} // namespace

IMPLEMENT_PERSISTENT(CVerticalCut, 1.0f, CPersistentObject)

void CVerticalCut::DeclareProperties(CPropertyBuilder<CVerticalCut>& p)
{
  p.Int("Cut Offset", &CVerticalCut::m_cutOffset, 0);
  p.Int("Strip Sorting Y Offset", &CVerticalCut::m_stripSortingYOffset, 0);
}

IMPLEMENT_PERSISTENT(CAnimationTrigger, 2.0f, CPersistentObject)

void CAnimationTrigger::DeclareProperties(CPropertyBuilder<CAnimationTrigger>& p)
{
  p.Object("Action", &CAnimationTrigger::m_action, nullptr).BaseClassNamed("CAction");
  p.Bit("Trigger Forward", &CAnimationTrigger::m_flags, TriggerForward, 1);
  p.Bit("Trigger Reverse", &CAnimationTrigger::m_flags, TriggerReverse, 1);
}

CPersistentObject* CAnimationTrigger::GetAction() const
{
  return m_action.GetObject();
}

IMPLEMENT_PERSISTENT(CRotationSequence, 31.0f, CSequence)

void CRotationSequence::DeclareProperties(CPropertyBuilder<CRotationSequence>& p)
{
  p.Unsigned("Num Rotations", &CRotationSequence::m_rotations, 1)
      .Unit("Rotations")
      .Setter(&CRotationSequence::SetNumRotations);
  p.Int("Editor Display Offset", &CRotationSequence::m_editorDisplayOffset, -100, 0);
  p.Unsigned("", &CRotationSequence::m_framesPerRotation, 0, 0);
  p.Bit("Render/Render On Ground", &CRotationSequence::m_loadFlags, RotationRenderOnGround, 0);
  p.Bit("Render/Is Shadow", &CRotationSequence::m_loadFlags, RotationShadow, 0);
  p.Bit("Auto-Animate", &CRotationSequence::m_loadFlags, RotationAutoAnimate, 0).AlternateName("Animated");
  p.Bit("Editor Only", &CRotationSequence::m_loadFlags, RotationEditorOnly, 0);
  p.Bit("Load/Always Visible", &CRotationSequence::m_loadFlags, RotationAlwaysVisible, 0)
      .AlternateName("Always Visable");
  p.Unsigned("", &CRotationSequence::m_linkIndex, kNoLinkedSequence, 0);
  p.Float("Rotational Offset", &CRotationSequence::m_rotationalOffset, 0.0f, 1, -kTwoPi, kTwoPi, 0.0174533f)
      .Unit("Degrees", DegreesUnitConverter());
  p.Float("Rotational Range", &CRotationSequence::m_rotationalRange, kTwoPi, 1, 0.0f, kTwoPi, 0.0174533f)
      .Unit("Degrees", DegreesUnitConverter());
  p.Int("Sort/Sorting Y Offset", &CRotationSequence::m_sortingYOffset, 0);
  p.ObjectArray("Sort/Cutting Lines", &CRotationSequence::m_cutLines);
  p.ObjectArray("Trigger", &CRotationSequence::m_triggers, false, 0);
}

CRotationSequence::CRotationSequence() = default;

CRotationSequence::~CRotationSequence()
{
  FreeDeltas();
}

// The read count must go back to 0 with the table, or ReadUnknownKey would skip growing it and
// write through a null pointer.
void CRotationSequence::FreeDeltas()
{
  delete[] m_frameDeltas;
  m_frameDeltas = nullptr;
  m_deltaEntriesRead = 0;
}

void CRotationSequence::ResetProperties()
{
  FreeDeltas();
  CSequence::ResetProperties();
}

// pairs must not point into this object's own table, which is freed first. Frames without a pair
// get zeros and surplus pairs are ignored. The read count stays 0, so ApplyOffsets does not take
// this table for one read from text.
void CRotationSequence::SetDeltaPairs(const SIntPair* pairs, std::uint32_t count)
{
  FreeDeltas();
  m_frameDeltas = new SIntPair[m_frameCount]();
  for (std::uint32_t i = 0; i < std::min(count, m_frameCount); ++i) {
    m_frameDeltas[i] = SIntPair{std::clamp(pairs[i].x, -kMaxFrameDelta, kMaxFrameDelta),
                                std::clamp(pairs[i].y, -kMaxFrameDelta, kMaxFrameDelta)};
  }
}

SIntPair CRotationSequence::GetDeltaPair(std::uint32_t index) const
{
  return m_frameDeltas != nullptr && index < m_frameCount ? m_frameDeltas[index] : SIntPair{0, 0};
}

void CRotationSequence::SetRotationalRange(float offset, float range)
{
  m_rotationalOffset = offset;
  m_rotationalRange = range;
}

// Refuses a count that does not divide the frames: 64 frames take 8 rotations of 8, while 60 keep
// the old values. With no frames yet a nonzero count passes with 0 frames per rotation, which
// ApplyOffsets works out again.
void CRotationSequence::SetNumRotations(std::uint32_t n)
{
  if (n == 0 || m_frameCount % n != 0) {
    return;
  }
  m_framesPerRotation = m_frameCount / n;
  m_rotations = n;
}

// ReadUnknownKey parses these lines back, so the prefix and the number format must change in both
// places.
void CRotationSequence::WriteExtraText(CTextObjectFile& file)
{
  if (m_frameDeltas == nullptr) {
    return;
  }
  for (std::uint32_t i = 0; i < m_frameCount; ++i) {
    char line[96];
    std::snprintf(line, sizeof line, "Frame Delta %u=%d, %d", i, m_frameDeltas[i].x, m_frameDeltas[i].y);
    file.WriteLine(line);
  }
}

void CRotationSequence::ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file)
{
  static constexpr char kFrameDelta[] = "Frame Delta ";
  constexpr std::size_t kPrefixLength = sizeof kFrameDelta - 1;
  char prefix[kPrefixLength + 1] = {};
  // Copies at most 12 characters into a zeroed buffer of 13, so the result is terminated even for
  // longer keys. A shorter key cannot match, hence key + kPrefixLength stays inside the string
  // below.
  std::strncpy(prefix, key, kPrefixLength);
  if (CompareNamesNoCase(prefix, kFrameDelta) == 0) {
    char* end = nullptr;
    const unsigned long entry = std::strtoul(key + kPrefixLength, &end, 10);
    // A damaged index must not grow the table without bound.
    if (end == key + kPrefixLength || entry >= kMaxFrameDeltaEntries) {
      return;
    }
    const auto index = static_cast<std::uint32_t>(entry);
    // Lines may come in any order: after entries 0 to 2, index 5 grows the table to 6 with 3 and 4
    // at zero. The count is the highest index plus one, not the number of lines.
    if (index >= m_deltaEntriesRead) {
      auto* grown = new SIntPair[index + 1]();
      if (m_frameDeltas != nullptr) {
        std::copy(m_frameDeltas, m_frameDeltas + m_deltaEntriesRead, grown);
      }
      delete[] m_frameDeltas;
      m_frameDeltas = grown;
      m_deltaEntriesRead = index + 1;
    }
    SIntPair pair;
    // A value that does not parse leaves the entry as it was, zero if new, though the count has
    // already grown.
    if (ParseDeltaPair(value, pair)) {
      m_frameDeltas[index] = pair;
    }
    return;
  }
  // This key gives degrees, while the member holds radians.
  if (CompareNamesNoCase(key, "Rotation Offset") == 0) {
    m_rotationalOffset = ParseFloatText(value) * kDegreesToRadians;
    return;
  }
  CSequence::ReadUnknownKey(key, value, file);
}

void CRotationSequence::WriteExtraBinary(CTextObjectFile& file)
{
  // ReadExtraBinary expects the frames first, then a pair for each frame, so zeros are written
  // even when there is no table.
  WriteFrames(file);
  for (std::uint32_t i = 0; i < m_frameCount; ++i) {
    const SIntPair pair = GetDeltaPair(i);
    file.WriteInt32(pair.x).WriteInt32(pair.y);
  }
}

// The product of the rotation check is taken in 64 bits: 65536 x 65536 would wrap to 0 in 32 bits
// and pass.
bool CRotationSequence::ReadExtraBinary(CTextObjectFile& file)
{
  // Rotations and frames per rotation index the frames and the deltas: a
  // record whose rotations need more frames than it holds is damage.
  if (static_cast<std::uint64_t>(m_rotations) * m_framesPerRotation > m_frameCount) {
    return false;
  }
  if (!ReadFrames(file)) {
    return false;
  }
  FreeDeltas();
  m_frameDeltas = new SIntPair[m_frameCount]();
  for (std::uint32_t i = 0; i < m_frameCount; ++i) {
    // Deltas beyond the range no sound record holds are damage: they are
    // subtracted and summed as ints when the entity moves.
    if (!file.ReadInt32(m_frameDeltas[i].x) || !file.ReadInt32(m_frameDeltas[i].y) ||
        !IsDeltaInRange(m_frameDeltas[i].x) || !IsDeltaInRange(m_frameDeltas[i].y)) {
      // A failure part way also frees the deltas, so no half-read table stays behind.
      Clear();
      FreeDeltas();
      return false;
    }
  }
  return true;
}

int CRotationSequence::GetMemoryUsage() const
{
  std::size_t usage = static_cast<std::size_t>(CSequence::GetMemoryUsage());
  if (m_frameDeltas != nullptr) {
    usage += 8u * m_frameCount;
  }
  usage += static_cast<std::size_t>(m_cutLines.GetCount()) * CVerticalCut::GetStaticClassInfo()->GetInstanceSize();
  usage += static_cast<std::size_t>(m_triggers.GetCount()) * CAnimationTrigger::GetStaticClassInfo()->GetInstanceSize();
  return static_cast<int>(usage);
}

// Moves frames back by their own deltas. With 10 frames per rotation, rotation 2 shifts frames 21
// to 29 and skips 20, whose entry is the loop's travel. A second call on the same table would
// shift them again.
void CRotationSequence::ApplyOffsets()
{
  m_framesPerRotation = m_rotations != 0 ? m_frameCount / m_rotations : 0;
  // A table that does not match the frame count exactly is discarded whole; the zeroed one that
  // replaces it has the size that the indexing elsewhere relies on.
  if (m_frameDeltas != nullptr && m_deltaEntriesRead == m_frameCount) {
    for (std::uint32_t r = 0; r < m_rotations; ++r) {
      for (std::uint32_t j = 1; j < m_framesPerRotation; ++j) {
        const std::uint32_t index = r * m_framesPerRotation + j;
        if (CFrame* frame = GetFrame(index)) {
          frame->MoveOffsets(-m_frameDeltas[index].x, -m_frameDeltas[index].y);
        }
      }
    }
  } else {
    delete[] m_frameDeltas;
    m_frameDeltas = new SIntPair[m_frameCount]();
  }
  CSequence::ApplyOffsets();
}

// The angle relative to the offset is scaled to rotations and rounded to the nearest. With 8
// rotations over a full circle, 0.8 gives 1.02, so 1; 6.2 gives 7.89, rounds to 8 and wraps to 0.
// Over half a circle 3.1 also rounds to 8, but stays at 7, the last.
std::uint32_t CRotationSequence::GetRotationForAngle(float angle) const
{
  if (m_rotations == 0 || !(m_rotationalRange > 0.0f) || !std::isfinite(angle)) {
    return 0;
  }
  float a = ClampAngle(angle, m_rotationalOffset, m_rotationalOffset + m_rotationalRange) - m_rotationalOffset;
  if (a < 0.0f) {
    a += kTwoPi;
  }
  if (a >= kTwoPi) {
    a -= kTwoPi;
  }
  const float scaled = static_cast<float>(static_cast<double>(a) * m_rotations / m_rotationalRange);
  const float rounded = std::nearbyint(scaled);
  // The negated test also catches NaN; the cap below keeps the conversion within 32 bits.
  if (!(rounded >= 0.0f)) {
    return 0;
  }
  const auto r = static_cast<std::uint32_t>(std::min(rounded, 4.0e9f));
  if (r < m_rotations) {
    return r;
  }
  if (std::fabs(m_rotationalRange - kTwoPi) < 0.01f) {
    return std::min(r - m_rotations, m_rotations - 1);
  }
  return m_rotations - 1;
}

// The step is range / rotations, so the last rotation lies one step before the end: with 8 over a
// full circle, rotation 2 is at offset + 1.571.
float CRotationSequence::GetAngleOfRotation(std::uint32_t rotation) const
{
  if (m_rotations < 2) {
    return m_rotationalOffset;
  }
  return m_rotationalOffset + m_rotationalRange / static_cast<float>(m_rotations) * static_cast<float>(rotation);
}

void CRotationSequence::GetAngleRange(float& start, float& end) const
{
  start = m_rotationalOffset;
  end = m_rotationalOffset + m_rotationalRange;
}

// Answers -1 for no frame. With 10 frames per rotation, rotation 2 and frame 3 give 23. The frame
// number is checked even when auto-animation then replaces it; with a single frame per rotation it
// is ignored.
int CRotationSequence::GetFrameIndex(std::uint32_t frameNumber, float angle, std::uintptr_t phase) const
{
  if (m_framesPerRotation == 0) {
    return -1;
  }
  if (m_framesPerRotation == 1) {
    frameNumber = 0;
  } else if (frameNumber >= m_framesPerRotation) {
    return -1;
  }
  const std::uint32_t rotation = GetRotationForAngle(angle);
  if (IsAutoAnimated()) {
    frameNumber = GetAnimationFrameFromTime(m_framesPerRotation, phase, m_framesPerSecond);
  }
  return static_cast<int>(rotation * m_framesPerRotation + frameNumber);
}

// Interpolates between neighbouring entries. With x entries {40, 10, 20, 30}, position 1.5 gives
// 15; at 3.5 the next frame opens the following loop and counts as 0 + 40, giving 35.
void CRotationSequence::GetDeltaAt(SFloatPair& out, std::uint32_t rotation, float position) const
{
  out = SFloatPair{0.0f, 0.0f};
  // Comparing through a negation refuses NaN along with huge positions.
  if (m_frameDeltas == nullptr || m_framesPerRotation == 0 || rotation >= m_rotations ||
      !(std::fabs(position) < kLargestFramePosition)) {
    return;
  }
  // Floor keeps the fraction from turning negative: -0.25 becomes -1 and 0.75.
  const int whole = FloorToInt(position);
  const float fraction = position - static_cast<float>(whole);
  const auto perRotation = static_cast<std::int64_t>(m_framesPerRotation);
  // Positions are within one loop; others are taken modulo the loop.
  const auto i = static_cast<std::uint32_t>(((whole % perRotation) + perRotation) % perRotation);
  const std::uint32_t base = rotation * m_framesPerRotation;
  std::uint32_t next = i + 1;
  bool wrapped = false;
  if (next >= m_framesPerRotation) {
    next = 0;
    wrapped = true;
  }
  // Entry 0 is the loop's travel, so index 0 must read as no travel.
  const SIntPair d = i != 0 ? m_frameDeltas[base + i] : SIntPair{0, 0};
  SIntPair e = next != 0 ? m_frameDeltas[base + next] : SIntPair{0, 0};
  if (wrapped) {
    e.x += m_frameDeltas[base].x;
    e.y += m_frameDeltas[base].y;
  }
  out.x = static_cast<float>(d.x) + fraction * static_cast<float>(e.x - d.x);
  out.y = static_cast<float>(d.y) + fraction * static_cast<float>(e.y - d.y);
}

// Positions do not tell how many loops were completed, so the caller passes them. With x entries
// {40, 10, 20, 30}, going from 3.5 to 0.5 over one loop is 5 + 40 - 35 = 10.
void CRotationSequence::GetFrameDelta(SFloatPair& out, std::uint32_t rotation, float from, float to, int loops) const
{
  SFloatPair start, end;
  GetDeltaAt(start, rotation, from);
  GetDeltaAt(end, rotation, to);
  const SIntPair loop = rotation < m_rotations ? GetDeltaPair(rotation * m_framesPerRotation) : SIntPair{0, 0};
  out.x = end.x + static_cast<float>(loops) * static_cast<float>(loop.x) - start.x;
  out.y = end.y + static_cast<float>(loops) * static_cast<float>(loop.y) - start.y;
}

void CRotationSequence::GetFrameDeltaDirected(SFloatPair& out, std::uint32_t rotation, float from, float to,
                                              bool forward) const
{
  // A position that moved against the play direction has passed the loop's end: forward from 9.5
  // to 0.5 counts 1, reverse from 0.5 to 9.5 counts -1. Further whole loops within a step are not
  // counted.
  const int loops = forward && to < from ? 1 : !forward && to > from ? -1 : 0;
  GetFrameDelta(out, rotation, from, to, loops);
}

// Strip n above 0 takes the offset of cut line n - 1, the cut at its left edge.
int CRotationSequence::GetStripSortingOffset(std::uint32_t strip) const
{
  if (strip == 0) {
    return m_sortingYOffset;
  }
  return strip - 1 < m_cutLines.GetCount() ? m_cutLines[strip - 1].m_stripSortingYOffset : 0;
}

// N cuts make N + 1 strips: bounds 0 to 100 with cuts at 30 and 60 give 0..30, 30..60 and 60..100.
// The cuts are not sorted here, so they must run from left to right. On false, rect may already
// have been changed.
bool CRotationSequence::GetCutBounds(std::uint32_t frameIndex, std::uint32_t strip, CRect& rect) const
{
  const CFrame* frame = GetFrame(frameIndex);
  if (frame == nullptr) {
    return false;
  }
  frame->GetBounds(rect);
  const std::uint32_t cuts = m_cutLines.GetCount();
  if (cuts == 0) {
    return true;
  }
  if (strip > cuts) {
    return false;
  }
  if (strip > 0) {
    const int x = m_cutLines[strip - 1].m_cutOffset;
    if (x >= rect.right) {
      return false;
    }
    rect.left = std::max(rect.left, x);
  }
  if (strip < cuts) {
    const int x = m_cutLines[strip].m_cutOffset;
    // rect.left may just have moved to the left cut, so this also drops a strip without width
    // between two cuts.
    if (x <= rect.left) {
      return false;
    }
    rect.right = std::min(rect.right, x);
  }
  return true;
}

void CRotationSequence::FireTriggersFrom(std::int64_t first, std::int64_t last, std::uint32_t direction,
                                         CLayerPart* entity)
{
  last = std::min(last, first + kMaxTriggerSteps);
  for (std::int64_t i = first; i <= last; ++i) {
    std::int64_t k = i;
    // Folds one loop back: with 10 frames, 9 to 11 visits 9, 0 and 1.
    if (k >= static_cast<std::int64_t>(m_framesPerRotation)) {
      k -= m_framesPerRotation;
    }
    // Trigger k belongs to frame k of whichever rotation is shown; there may be fewer triggers
    // than frames.
    if (k < 0 || k >= static_cast<std::int64_t>(m_triggers.GetCount())) {
      continue;
    }
    CAnimationTrigger& trigger = m_triggers[static_cast<std::uint32_t>(k)];
    if (!trigger.Fires(direction)) {
      continue;
    }
    if (auto* action = dynamic_cast<CTriggeredAction*>(trigger.GetAction())) {
      action->RunForTrigger(entity, this, static_cast<int>(k));
    }
  }
}

void CRotationSequence::FireTriggersForward(float from, float to, CLayerPart* entity)
{
  if (!(std::fabs(from) < kLargestFramePosition) || !(std::fabs(to) < kLargestFramePosition)) {
    return;
  }
  // The frame at from is left out and the one at to is included, so consecutive steps do not fire
  // a frame twice: 2.7 to 5.2 fires 3, 4 and 5, and 2.1 to 2.8 none. Past the loop's end, to must
  // come unwrapped (10.5, not 0.5).
  const auto a = static_cast<std::int64_t>(std::floor(from));
  const auto b = static_cast<std::int64_t>(std::floor(to));
  FireTriggersFrom(a + 1, b, CAnimationTrigger::TriggerForward, entity);
}

void CRotationSequence::FireTriggersReverse(float from, float to, CLayerPart* entity)
{
  if (!(std::fabs(from) < kLargestFramePosition) || !(std::fabs(to) < kLargestFramePosition)) {
    return;
  }
  // Here too the starting frame is left out: 5.2 down to 2.7 covers 2, 3 and 4, visited upwards.
  const auto a = static_cast<std::int64_t>(std::floor(from));
  const auto b = static_cast<std::int64_t>(std::floor(to));
  FireTriggersFrom(b, a - 1, CAnimationTrigger::TriggerReverse, entity);
}

void CRotationSequence::FireTriggers(float playRatio, float from, float to, CLayerPart* entity)
{
  // A ratio of 0 takes the reverse path, which fires nothing while both positions lie in one
  // frame.
  if (playRatio > 0.0f) {
    FireTriggersForward(from, to, entity);
  } else {
    FireTriggersReverse(from, to, entity);
  }
}

// Takes the first match in array order; triggers without the forward flag are passed over, and
// null means no match.
CPersistentObject* CRotationSequence::FindTrigger(const CClassInfo* classInfo) const
{
  for (std::uint32_t i = 0; i < m_triggers.GetCount(); ++i) {
    const CAnimationTrigger& trigger = m_triggers[i];
    CPersistentObject* action = trigger.GetAction();
    if (action != nullptr && (trigger.m_flags & CAnimationTrigger::TriggerForward) && action->IsKindOf(classInfo)) {
      return action;
    }
  }
  return nullptr;
}
