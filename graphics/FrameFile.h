#pragma once
// Names and limits of frame files (the record itself is read and written by
// CFrame::ReadFrameFile and CFrame::WriteFrameFile, see FrameFile.cpp).

#include <cstdint>

// A block of a frame record larger than this is a corrupt file.
inline constexpr std::uint32_t kMaxFrameBlockSize = 0x400000;

// The frame-file extension without its dot for a depth: "frm", "frm16",
// "frm24" or "frm32"; null for any other depth.
const char* GetFrameExtensionForDepth(int depth);
// The same for the screen depth.
const char* GetFrameExtension();
