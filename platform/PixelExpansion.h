#pragma once
// Widening RGB565 pixels to 32-bit XRGB8888 (alpha byte 0xFF), the format most
// windows are shown in. Each channel is widened by repeating its top bits, so
// full intensity stays full (0x1F becomes 0xFF) and black stays black.

#include <cstdint>

// The plain form, one pixel at a time.
void ExpandRgb565ToXrgb8888Plain(const std::uint16_t* source, std::uint32_t* destination, int count);
// The same results, eight pixels at a time with SSE2.
void ExpandRgb565ToXrgb8888(const std::uint16_t* source, std::uint32_t* destination, int count);
