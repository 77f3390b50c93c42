#pragma once
// The flags of a part in play: active, visible and collideable.

#include "kernel/LayerPart.h"

#include <cstdint>

constexpr std::uint32_t kLivePart = LayerPartActive | LayerPartVisible | LayerPartCollideable;
