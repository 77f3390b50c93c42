/*
 * Runs the looping background animation of the info bar and gives the other renderer events empty
 * default handling for derived classes to override. Attach rewinds the position, Update moves it
 * on by the sequence's frame rate, and DrawBackground turns it into a frame. The position is a
 * fractional frame number, so slow rates still advance over several short steps.
 */
#include "items/orvane/OrvaneInventoryInfoRenderer.h"

#include "core/FloatConversion.h"
#include "core/PropertyBuilder.h"
#include "graphics/DefaultBlitter.h"
#include "graphics/Frame.h"
#include "graphics/Model.h"
#include "graphics/Sequence.h"

IMPLEMENT_PERSISTENT_ABSTRACT(COrvaneInventoryInfoRenderer, 2.0f, CPersistentObject)

namespace
{
CNamedList* GetInfoSequenceList()
{
  return &GetSequenceTable();
}
} // namespace

void COrvaneInventoryInfoRenderer::DeclareProperties(CPropertyBuilder<COrvaneInventoryInfoRenderer>& p)
{
  p.AddDescriptor(new CIndexEnumProperty("Background Sequence",
                                         CFieldAccess::Of(&COrvaneInventoryInfoRenderer::m_backgroundSequence), 4,
                                         &GetInfoSequenceList, 1, true));
}

void COrvaneInventoryInfoRenderer::Attach(CInfoBarWindow*, const COrvaneInventoryItemDefinition*)
{
  m_backgroundPosition = 0.0f;
}

void COrvaneInventoryInfoRenderer::Detach(CInfoBarWindow*, const COrvaneInventoryItemDefinition*) {}

void COrvaneInventoryInfoRenderer::OnScannerTextChanged(CInfoBarWindow*) {}

bool COrvaneInventoryInfoRenderer::OnNotify(CInfoBarWindow*, CJWindow*, int)
{
  return false;
}

void COrvaneInventoryInfoRenderer::DrawBackground(CInfoBarWindow*, CFrameInterface* target,
                                                  const COrvaneInventoryItemDefinition*, SIntPair point)
{
  const CSequence* sequence = SequenceAt(m_backgroundSequence);
  // A frame is found only when the sequence exists, which is what makes dereferencing the sequence
  // below valid.
  if (CFrame* frame = target != nullptr ? FrameAtPosition(sequence, m_backgroundPosition) : nullptr) {
    target->DrawFrame(frame, point.x, point.y, SequenceBlitter(*sequence));
  }
}

void COrvaneInventoryInfoRenderer::DrawForeground(CInfoBarWindow*, CFrameInterface*,
                                                  const COrvaneInventoryItemDefinition*, SIntPair)
{
}

void COrvaneInventoryInfoRenderer::Update(float seconds)
{
  m_backgroundPosition = AdvanceLoop(m_backgroundPosition, SequenceAt(m_backgroundSequence), seconds);
}

void COrvaneInventoryInfoRenderer::OnItemUsed(CLayerPart*) {}

CBlitter* COrvaneInventoryInfoRenderer::SequenceBlitter(const CSequence& sequence)
{
  CBlitter* blitter = sequence.GetBlitter();
  return blitter != nullptr ? blitter : &DefaultBlitter();
}

CSequence* COrvaneInventoryInfoRenderer::SequenceAt(int entry)
{
  CSequenceTable& table = GetSequenceTable();
  // Entry 0 stands for no sequence, so the first usable entry is 1.
  return entry > 0 && entry < table.GetEntryCount() ? table.GetSequence(entry) : nullptr;
}

float COrvaneInventoryInfoRenderer::AdvanceLoop(float position, const CSequence* sequence, float seconds)
{
  if (sequence == nullptr) {
    return position;
  }
  const float next = position + sequence->GetFramesPerSecond() * seconds;
  // The overshoot is dropped and not carried over: with 10 frames, 9.5 moved on by 1 gives 0, not
  // 0.5. The test is written as a range that must hold, so a NaN fails it and also restarts the
  // loop.
  return next >= 0.0f && next < static_cast<float>(sequence->GetFrameCount()) ? next : 0.0f;
}

CFrame* COrvaneInventoryInfoRenderer::FrameAtPosition(const CSequence* sequence, float position)
{
  if (sequence == nullptr || sequence->GetFrameCount() == 0) {
    return nullptr;
  }
  const int frame = TruncateToInt(position);
  const int last = static_cast<int>(sequence->GetFrameCount()) - 1;
  // SetBackgroundSequence leaves the position alone, so it may lie past the end of a shorter
  // sequence: position 12.7 with 8 frames gives frame 7.
  return sequence->GetFrame(static_cast<std::uint32_t>(frame < 0 ? 0 : (frame > last ? last : frame)));
}
