#pragma once
// The picture a saved game shows on the load screen: the player's view
// scaled with the filtered blitter to the width the save screen's layout
// asks for, keeping its proportions.

#include <memory>

class CFrame;

// Widths above this make no thumbnail: a damaged layout must not ask for a
// huge frame.
inline constexpr int kMaxThumbnailWidth = 4096;

// A frame width wide and (view height x width / view width) high at the
// view's depth; null for a width of 0 or above the limit, or a view without
// pixels.
std::unique_ptr<CFrame> MakeSaveThumbnail(CFrame& view, int width);
