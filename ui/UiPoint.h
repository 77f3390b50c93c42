#pragma once
// A point of the toolkit: screen, window or map pixels.

struct SUiPoint {
  int x = 0;
  int y = 0;
  bool operator==(const SUiPoint&) const = default;
};
