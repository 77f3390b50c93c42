#pragma once
// A point or direction of the output's 3-D space (left-handed: x to the
// right, y up, z ahead of a listener facing front).

struct SAudioPoint {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  bool operator==(const SAudioPoint&) const = default;
};
