#pragma once
// Whole-file reading and safe whole-file replacement for the image readers
// and writers (TGA, BMP), over the file layer.

#include "core/LittleEndian.h"

#include <cstdint>
#include <memory>
#include <vector>

class CFrame;

// Reads a file (looked up as CFileHandle::Open with the flags plus read) whole
// into bytes; false when it does not open or cannot be read completely.
bool ReadWholeFile(const char* path, std::uint32_t flags, std::vector<std::uint8_t>& bytes);

// Writes bytes as the whole content of a disk file: first into a temporary
// file beside it, which then replaces the file by a rename, so that a failed
// write never loses what was there. Names that are not "as is" (0x20) must
// stay inside the game folder. False (and the old file untouched) on any
// failure.
bool ReplaceFileContent(const char* path, std::uint32_t flags, const std::vector<std::uint8_t>& bytes);

// A frame that holds plain rows for a writer: the frame itself, or a plain
// copy of an encoded one drawn with the default copy blitter into holder
// (null when it cannot be drawn).
CFrame* PlainFrameOf(CFrame& frame, std::unique_ptr<CFrame>& holder);

// Little-endian field writers for building file images.
inline void PutU8(std::vector<std::uint8_t>& out, std::uint32_t value)
{
  out.push_back(static_cast<std::uint8_t>(value));
}
inline void PutU16(std::vector<std::uint8_t>& out, std::uint32_t value)
{
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}
inline void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
  PutU16(out, value & 0xFFFF);
  PutU16(out, value >> 16);
}
