#pragma once
// COrvaneInventoryInfoRenderer: what the info bar shows for an item kind,
// held by the kind's definition ("Info Renderer"). The bar attaches the
// renderer of the item it shows and detaches it when another kind replaces
// it; in between it hands the renderer the notifications of its children
// first, its update, and two drawing passes: the background behind the
// bar's buttons and the foreground over them, both at the point P of the
// custom rules, in the bar's coordinates. The base loops its "Background
// Sequence" behind the buttons.

#include "core/PersistentObject.h"
#include "core/ScalarProperties.h"

#include <cstdint>

class CBlitter;
class CFrame;
class CFrameInterface;
class CInfoBarWindow;
class CJWindow;
class CLayerPart;
class COrvaneInventoryItemDefinition;
class CSequence;

class COrvaneInventoryInfoRenderer : public CPersistentObject
{
  DECLARE_PERSISTENT(COrvaneInventoryInfoRenderer)
public:
  // The background animation starts again.
  virtual void Attach(CInfoBarWindow* bar, const COrvaneInventoryItemDefinition* definition);
  virtual void Detach(CInfoBarWindow* bar, const COrvaneInventoryItemDefinition* definition);
  // The live state's scanner text changed.
  virtual void OnScannerTextChanged(CInfoBarWindow* bar);
  // A child of the bar notified it; true ends the bar's own handling.
  virtual bool OnNotify(CInfoBarWindow* bar, CJWindow* sender, int code);
  // The background frame of the current position at P.
  virtual void DrawBackground(CInfoBarWindow* bar, CFrameInterface* target,
                              const COrvaneInventoryItemDefinition* definition, SIntPair point);
  virtual void DrawForeground(CInfoBarWindow* bar, CFrameInterface* target,
                              const COrvaneInventoryItemDefinition* definition, SIntPair point);
  // Moves the background on by the elapsed seconds, looping.
  virtual void Update(float seconds);
  // An item of the kind was used by the owner.
  virtual void OnItemUsed(CLayerPart* owner);

  void SetBackgroundSequence(int entry) { m_backgroundSequence = entry; }

protected:
  // The sequence of a sequence-table entry; none for entry 0 or outside the table.
  static CSequence* SequenceAt(int entry);
  // The looping position moved on: back to 0 once it reaches the frame count
  // (and for a rate or time that is not a number).
  static float AdvanceLoop(float position, const CSequence* sequence, float seconds);
  // The frame of a position, the position truncated and kept below the
  // frame count; none without frames.
  static CFrame* FrameAtPosition(const CSequence* sequence, float position);
  // The blitter the sequence's frames were made for (their encoding may be
  // packed runs a plain copy cannot draw); the plain one without.
  static CBlitter* SequenceBlitter(const CSequence& sequence);

private:
  std::int32_t m_backgroundSequence = 0;
  float m_backgroundPosition = 0.0f;
};
