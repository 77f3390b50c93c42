#pragma once
// A point in the sound space: map points become (x, 0, -y).

struct SSoundPoint {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  bool operator==(const SSoundPoint&) const = default;
};
