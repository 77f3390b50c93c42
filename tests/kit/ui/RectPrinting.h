#pragma once
// Rectangles in test failures as (left, top, right, bottom).

#include "graphics/Rect.h"

#include <ostream>

inline void PrintTo(const CRect& rect, std::ostream* out)
{
  *out << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ")";
}
