#pragma once
// The load steps that turn an image read from disk into what the renderer
// draws: alpha noise cut, transparent border cropped, black blending undone,
// hot spot centred, run-length encoded and converted to the display depth.
//
// A list is itself a step (type 0) whose next field heads a chain of steps
// kept sorted by type, at most one per type, so the steps always run in the
// order 2, 3, 4, 5, 6, 7, 9, 10 whatever order they were added in.

#include "graphics/Rect.h"
#include "graphics/RunLengthEncoder.h"

class CFrame;
class CFrameLoadSteps;

enum EFrameLoadStepType : int {
  FrameStepList = 0,
  FrameStepCentreHotSpot = 2,
  FrameStepAlphaCutOff = 3,
  FrameStepBlackBias = 4,
  FrameStepCrop = 5,
  FrameStepUnblendBlack = 6,
  FrameStepEncode = 7,
  FrameStepPaletteFromHistogram = 9,
  FrameStepConvert = 10,
};

class CFrameLoadStep
{
public:
  explicit CFrameLoadStep(int type) : m_type(type) {}
  // Deletes the chain that follows too.
  virtual ~CFrameLoadStep();
  CFrameLoadStep(const CFrameLoadStep&) = delete;
  CFrameLoadStep& operator=(const CFrameLoadStep&) = delete;

  // A new step with the same settings (not the chain).
  virtual CFrameLoadStep* Clone() const = 0;
  // Runs on the frame; rect is the frame's size before the first step ran.
  // False when the step cannot handle the frame (which is left as it was).
  virtual bool Apply(CFrame& frame, const CRect& rect, const CFrameLoadSteps& list) = 0;

  int GetType() const { return m_type; }
  CFrameLoadStep* GetNext() const { return m_next; }

protected:
  friend class CFrameLoadSteps;
  CFrameLoadStep* m_next = nullptr;
  int m_type;
  int m_depth = -1;
  bool m_locked = false;
};

class CCentreHotSpotStep : public CFrameLoadStep
{
public:
  CCentreHotSpotStep() : CFrameLoadStep(FrameStepCentreHotSpot) {}
  CFrameLoadStep* Clone() const override { return new CCentreHotSpotStep(); }
  bool Apply(CFrame& frame, const CRect& rect, const CFrameLoadSteps& list) override;
};

class CAlphaCutOffStep : public CFrameLoadStep
{
public:
  explicit CAlphaCutOffStep(int threshold) : CFrameLoadStep(FrameStepAlphaCutOff), m_threshold(threshold) {}
  CFrameLoadStep* Clone() const override { return new CAlphaCutOffStep(m_threshold); }
  bool Apply(CFrame& frame, const CRect& rect, const CFrameLoadSteps& list) override;
  int GetThreshold() const { return m_threshold; }
  void SetThreshold(int threshold) { m_threshold = threshold; }

private:
  int m_threshold;
};

// Prepares frames for the "Blend Black Bias" blitter.
class CBlackBiasStep : public CFrameLoadStep
{
public:
  CBlackBiasStep() : CFrameLoadStep(FrameStepBlackBias) {}
  CFrameLoadStep* Clone() const override { return new CBlackBiasStep(); }
  bool Apply(CFrame& frame, const CRect& rect, const CFrameLoadSteps& list) override;
};

class CCropStep : public CFrameLoadStep
{
public:
  CCropStep() : CFrameLoadStep(FrameStepCrop) {}
  CFrameLoadStep* Clone() const override { return new CCropStep(); }
  bool Apply(CFrame& frame, const CRect& rect, const CFrameLoadSteps& list) override;
};

class CUnblendBlackStep : public CFrameLoadStep
{
public:
  CUnblendBlackStep() : CFrameLoadStep(FrameStepUnblendBlack) {}
  CFrameLoadStep* Clone() const override { return new CUnblendBlackStep(); }
  bool Apply(CFrame& frame, const CRect& rect, const CFrameLoadSteps& list) override;
};

class CEncodeStep : public CFrameLoadStep
{
public:
  explicit CEncodeStep(ERunLengthVariant variant) : CFrameLoadStep(FrameStepEncode), m_variant(variant) {}
  CFrameLoadStep* Clone() const override { return new CEncodeStep(m_variant); }
  bool Apply(CFrame& frame, const CRect& rect, const CFrameLoadSteps& list) override;
  ERunLengthVariant GetVariant() const { return m_variant; }

private:
  ERunLengthVariant m_variant;
};

class CPaletteFromHistogramStep : public CFrameLoadStep
{
public:
  CPaletteFromHistogramStep() : CFrameLoadStep(FrameStepPaletteFromHistogram) {}
  CFrameLoadStep* Clone() const override { return new CPaletteFromHistogramStep(); }
  bool Apply(CFrame& frame, const CRect& rect, const CFrameLoadSteps& list) override;
};

class CConvertStep : public CFrameLoadStep
{
public:
  CConvertStep(int depth, bool dither) : CFrameLoadStep(FrameStepConvert), m_targetDepth(depth), m_dither(dither) {}
  CFrameLoadStep* Clone() const override { return new CConvertStep(m_targetDepth, m_dither); }
  bool Apply(CFrame& frame, const CRect& rect, const CFrameLoadSteps& list) override;
  int GetTargetDepth() const { return m_targetDepth; }
  bool IsDithering() const { return m_dither; }

private:
  int m_targetDepth;
  bool m_dither;
};

class CFrameLoadSteps : public CFrameLoadStep
{
public:
  explicit CFrameLoadSteps(int type = FrameStepList) : CFrameLoadStep(type) {}
  ~CFrameLoadSteps() override = default;

  // A list with clones of every step, same depth and lock.
  CFrameLoadStep* Clone() const override;
  bool Apply(CFrame& frame, const CRect& rect, const CFrameLoadSteps& list) override;

  void Clear();
  // Creates the step of number n (see the .cpp for the numbers) and inserts it.
  void AddStep(int n);
  // Puts the step before the first step of a higher type; one of the same type
  // is deleted and replaced. The list takes the step (deleted when locked).
  void InsertStep(CFrameLoadStep* step);
  bool RemoveStep(int type);
  CFrameLoadStep* FindStep(int type) const;
  // The depth of the conversion step, else GetDepth().
  int GetTargetDepth() const;
  // Inserts a clone of every step into the other list.
  void CopyTo(CFrameLoadSteps& other) const;
  // The list's own depth, or the screen's when that is -1.
  int GetDepth() const;
  void SetDepth(int depth) { m_depth = depth; }
  void SetLocked(bool locked) { m_locked = locked; }
  bool IsLocked() const { return m_locked; }
  CFrameLoadStep* GetFirst() const { return m_next; }

  // Runs every step in chain order with the rectangle (0, 0, width, height)
  // taken before the first; true when every step returned true.
  bool Apply(CFrame& frame) const;
};

// The process-wide default list of frames: cleared and rebuilt (3, 5, 6, 11, 7)
// by every call.
CFrameLoadSteps& GetDefaultFrameLoadSteps();
