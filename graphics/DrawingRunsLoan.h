#pragma once
// Drawing forms lent to frames for the length of one draw. A warp effect
// lends a frame a skinned copy of its main stream (CFrame::ExchangeStreamBlock)
// and with it the drawing form derived from that copy, so that the frame
// draws the copy below full alpha from the spelled-out runs (LevelRuns.h), as
// it draws its own pixels. CFrame's GetDrawingRuns, GetDrawingRunRowOffsets
// and GetLevelRuns take a lent form first, and only while the block it was
// derived from is the frame's main stream. The lender ends the loan before
// the form goes; a frame that goes ends its own.

class CDrawingRuns;
class CFrame;

// Lends the frame the form, or ends its loan with null; returns the form
// lent before (null for none). The frame never owns or frees it.
const CDrawingRuns* LendDrawingRuns(const CFrame& frame, const CDrawingRuns* runs);
// The form lent to the frame; null for none.
const CDrawingRuns* FindLentDrawingRuns(const CFrame& frame);
