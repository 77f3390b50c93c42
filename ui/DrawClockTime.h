#pragma once
// DrawClockTime: a time of play as hours:minutes:seconds ("%02d" pairs
// separated by ':'), each pair drawn in fixed cells of the font's widest of
// '5', '2' and '0', so that a running clock keeps its width as it counts.

class CFont;
class CFrameInterface;

// Draws the seconds (truncated toward zero; a time above 24 hours wraps so
// that the clock shows at most 24:00:00; a negative time shows 00:00:00)
// with the left edge of the hours at x and the glyphs' top at y.
void DrawClockTime(CFrameInterface* target, const CFont* font, int x, int y, float seconds);

// The whole seconds the clock shows for a time: the truncated time, wrapped
// into 1..86400 above a day; 0 for a negative one.
long long ClockSeconds(float seconds);
