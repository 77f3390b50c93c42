#pragma once
// Conversion of loaded frames to the 16-bit display depth.

class CFrame;

// Plain 24- and 32-bit frames: every pixel through PackRGB565. Packed-run
// 32-bit frames: the main and translucent streams keep their control bytes
// with each pixel packed to 16 bits, and the alpha stream keeps only the
// alpha byte of each stored pixel (one per literal pixel, one per repeat
// run). Dithering is not done here yet: the dither flag is ignored. Always
// true; frames it does not handle keep their depth.
bool ConvertFrameTo16(CFrame& frame, bool dither);
