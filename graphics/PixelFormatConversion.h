#pragma once
// Conversion of loaded frames to the display depth, in place.

class CFrame;

// Plain 24- and 32-bit frames: every pixel through PackRGB565, or with
// dither through the error diffusion (reset distance 0.5, every channel at 31
// levels). Packed-run 32-bit frames: the main and translucent streams keep
// their control bytes with each pixel packed to 16 bits, and the alpha stream
// keeps only the alpha byte of each stored pixel (one per literal pixel, one
// per repeat run); they are not dithered here. Always true; frames it does
// not handle (8- and 16-bit, other encodings) keep their depth.
bool ConvertFrameTo16(CFrame& frame, bool dither);

// Plain 32-bit frames: alpha dropped, 3-byte pixels from the front of the
// block. Always true; other frames keep their depth.
bool ConvertFrameTo24(CFrame& frame);
