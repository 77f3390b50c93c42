#pragma once
// The step the model tests advance a layer, a part or a behaviour by: one
// update at 30 frames a second, the layer game's largest step.

constexpr float kFrameStep = 1.0f / 30.0f;
