#pragma once
// Names and limits of frame files (the record itself is read and written by
// CFrame::ReadFrameFile and CFrame::WriteFrameFile, see FrameFile.cpp).

#include "core/RebuildableCacheScope.h"

#include <cstdint>

class CFrameLoadSteps;
class CRefString;

// A block of a frame record larger than this is a corrupt file.
inline constexpr std::uint32_t kMaxFrameBlockSize = 0x400000;

// The frame-file extension without its dot for a depth: "frm", "frm16",
// "frm24" or "frm32"; null for any other depth.
const char* GetFrameExtensionForDepth(int depth);
// The same for the screen depth.
const char* GetFrameExtension();

// The path CFrame::LoadFrameFile reads: folder (under the cache folder when
// cache is set) / name + the extension of the steps' depth (the screen's
// without steps). False, and out left as it was, for a depth without an
// extension.
bool BuildFrameFilePath(CRefString& out, const char* folder, const char* name, const CFrameLoadSteps* steps,
                        bool cache);
