#pragma once
// CRotationSequence: one animation drawn from several facing directions, the
// kind of sequence models are made of. Frames are stored rotation after
// rotation, the same number for each. It picks the rotation for an angle and
// the frame for a frame number, plays by itself from the clock when asked,
// carries per-frame movement deltas, can be cut into vertical strips sorted
// on their own, and fires scripted actions as the animation passes frames.
//
// Binary record: the CSequence record (signature 30575.0) with its own
// properties after the sequence's, then bounds and frames, then frame count
// pairs of i32 (x, y) movement deltas.

#include "core/ObjectProperties.h"
#include "core/ScalarProperties.h"
#include "graphics/Sequence.h"

class CLayerPart;

// Load-flag bits of rotation sequences (the word of CSequence).
enum ERotationSequenceFlags : std::uint32_t {
  RotationShadow = 0x20,
  RotationRenderOnGround = 0x40,
  RotationAutoAnimate = 0x80,
  RotationEditorOnly = 0x100,
  RotationAlwaysVisible = 0x200,
};

inline constexpr std::uint32_t kNoLinkedSequence = 0xFFFFFFFF;
// "Frame Delta N" lines beyond this many entries are refused.
inline constexpr std::uint32_t kMaxFrameDeltaEntries = 16384;
// The largest movement a delta pair may hold on either axis. Frames lie
// within 16-bit coordinates and a loop covers a step or two of a figure, so a
// million pixels is far beyond any real value; larger ones are damage, and the
// differences and sums taken of the deltas would not fit an int.
inline constexpr std::int32_t kMaxFrameDelta = 1 << 20;

// A vertical line cutting frames into strips sorted on their own.
class CVerticalCut : public CPersistentObject
{
  DECLARE_PERSISTENT(CVerticalCut)
public:
  std::int32_t m_cutOffset = 0;
  std::int32_t m_stripSortingYOffset = 0;
};

// An action run when the animation passes a frame.
class CAnimationTrigger : public CPersistentObject
{
  DECLARE_PERSISTENT(CAnimationTrigger)
public:
  enum : std::uint32_t { TriggerForward = 1, TriggerReverse = 2 };
  // The action held (a registered subclass of "CAction"); null when none.
  CPersistentObject* GetAction() const;
  bool Fires(std::uint32_t direction) const { return (m_flags & direction) != 0 && GetAction() != nullptr; }

  TObjectPtr<CPersistentObject> m_action;
  std::uint32_t m_flags = TriggerForward | TriggerReverse;
};

class CRotationSequence : public CSequence
{
  DECLARE_PERSISTENT(CRotationSequence)
public:
  CRotationSequence();
  ~CRotationSequence() override;

  void WriteExtraText(CTextObjectFile& file) override;
  void ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file) override;
  void WriteExtraBinary(CTextObjectFile& file) override;
  bool ReadExtraBinary(CTextObjectFile& file) override;
  void ResetProperties() override;
  int GetMemoryUsage() const override;
  void ApplyOffsets() override;

  // Change callback of "Num Rotations": ignored unless n divides the frame count.
  void SetNumRotations(std::uint32_t n);
  std::uint32_t GetRotationForAngle(float angle) const;
  float GetAngleOfRotation(std::uint32_t rotation) const;
  void GetAngleRange(float& start, float& end) const;
  // The frame index for a frame number facing an angle; -1 when out of range.
  int GetFrameIndex(std::uint32_t frameNumber, float angle, std::uintptr_t phase) const;

  void GetDeltaAt(SFloatPair& out, std::uint32_t rotation, float position) const;
  void GetFrameDelta(SFloatPair& out, std::uint32_t rotation, float from, float to, int loops) const;
  void GetFrameDeltaDirected(SFloatPair& out, std::uint32_t rotation, float from, float to, bool forward) const;

  int GetStripSortingOffset(std::uint32_t strip) const;
  bool GetCutBounds(std::uint32_t frameIndex, std::uint32_t strip, CRect& rect) const;
  std::uint32_t GetStripCount() const { return m_cutLines.GetCount() + 1; }

  void FireTriggersForward(float from, float to, CLayerPart* entity);
  void FireTriggersReverse(float from, float to, CLayerPart* entity);
  void FireTriggers(float playRatio, float from, float to, CLayerPart* entity);
  CPersistentObject* FindTrigger(const CClassInfo* classInfo) const;

  std::uint32_t GetRotations() const { return m_rotations; }
  std::uint32_t GetFramesPerRotation() const { return m_framesPerRotation; }
  std::uint32_t GetLinkIndex() const { return m_linkIndex; }
  void SetLinkIndex(std::uint32_t index) { m_linkIndex = index; }
  float GetRotationalOffset() const { return m_rotationalOffset; }
  float GetRotationalRange() const { return m_rotationalRange; }
  void SetRotationalRange(float offset, float range);
  bool IsAutoAnimated() const { return (m_loadFlags & RotationAutoAnimate) != 0; }
  bool IsEditorOnly() const { return (m_loadFlags & RotationEditorOnly) != 0; }
  bool IsShadow() const { return (m_loadFlags & RotationShadow) != 0; }
  bool IsRenderedOnGround() const { return (m_loadFlags & RotationRenderOnGround) != 0; }
  // Delta pair i (zero when there is no table or i is out of range).
  SIntPair GetDeltaPair(std::uint32_t index) const;
  std::uint32_t GetDeltaEntriesRead() const { return m_deltaEntriesRead; }
  bool HasFrameDeltas() const { return m_frameDeltas != nullptr; }
  // Replaces the delta table by frame count pairs (tools and tests); each
  // value is limited to +-kMaxFrameDelta.
  void SetDeltaPairs(const SIntPair* pairs, std::uint32_t count);
  TObjectArray<CVerticalCut>& GetCutLines() { return m_cutLines; }
  TObjectArray<CAnimationTrigger>& GetTriggers() { return m_triggers; }

private:
  void FreeDeltas();
  void FireTriggersFrom(std::int64_t first, std::int64_t last, std::uint32_t direction, CLayerPart* entity);

  float m_rotationalOffset = 0.0f;
  float m_rotationalRange = 6.2831855f;
  std::int32_t m_sortingYOffset = 0;
  SIntPair* m_frameDeltas = nullptr;
  std::uint32_t m_framesPerRotation = 0;
  std::uint32_t m_rotations = 1;
  std::uint32_t m_linkIndex = kNoLinkedSequence;
  TObjectArray<CVerticalCut> m_cutLines;
  TObjectArray<CAnimationTrigger> m_triggers;
  std::uint32_t m_deltaEntriesRead = 0;
  std::int32_t m_editorDisplayOffset = 0;
};
