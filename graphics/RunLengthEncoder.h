#pragma once
// The run-length encoder of frames (load step 7), and the row encoders.
//
// Stream block: u32 total size (these 4 bytes included), then the rows back
// to back; the row table holds each row's byte offset in the block (row 0 at
// 4), at least two entries.
//
// Byte runs (encodings 1 and 2), one row: a skip byte, then while the covered
// pixels are fewer than the width: a count byte, that many pixels, a skip
// byte. Gaps and stretches longer than 255 are split with zero counts/skips.
//
// Packed runs (encoding 4), one row of control bytes until the width is
// covered: 1xxxxxxx skip 1..127; 01nnnnnn literal run of n pixels (n pixels
// follow); 00nnnnnn repeat run of n pixels (one pixel follows).
//
// Layouts written: 8 bits -> encoding 1, main only (index 0 transparent);
// 16 bits -> encoding 2, main only (value 0 transparent); 24 bits -> encoding
// 2 ((0,0,0) transparent), or when the target depth is 16 a copy at 32 bits
// in packed runs; 32 bits `mask` -> encoding 1 in alpha bands (230-255 main,
// 179-229 translucent, 128-178 alpha); 32 bits `alpha` -> encoding 4 (251-255
// main, 6-250 translucent, the alpha stream a copy of the translucent one).

#include <cstdint>
#include <vector>

class CFrame;

enum class ERunLengthVariant : std::int32_t { Mask = 0, Alpha = 1 };
enum class EPackedRunRules { Main, Translucent };

struct SRunLengthOptions {
  ERunLengthVariant variant = ERunLengthVariant::Alpha;
  // The step list's target depth (16 turns 24-bit frames into packed runs).
  int targetDepth = 16;
  // When the step list dithers: diffuses the error of one row of 32-bit
  // pixels in place before the main band is encoded (null: no dithering).
  void (*ditherRow)(std::uint8_t* pixels, int width) = nullptr;
};

// Encodes a plain frame in place. True when encoded or without pixels; false
// (frame unchanged) when already encoded or of a depth not handled.
bool EncodeFrameRunLength(CFrame& frame, const SRunLengthOptions& options);

// Appends one byte-run row of width pixels of the given depth; returns the
// new length of out.
std::size_t EncodeByteRunRow(const std::uint8_t* row, int depth, int width, std::vector<std::uint8_t>& out);
// Appends one packed-run row of 4-byte pixels.
void EncodePackedRunRow(const std::uint8_t* row, int width, EPackedRunRules rules, std::vector<std::uint8_t>& out);
