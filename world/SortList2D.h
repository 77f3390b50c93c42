#pragma once
// CSortList2D: a layer's sorting grid. Only the area query that layer parts
// call is declared here; the grid itself lives with the sorting grid work.

#include "core/ObjectPointerList.h"
#include "graphics/Rect.h"

#include <cstdint>

class CSortList2D
{
public:
  void Query(CObjectPointerList& list, const CRect* rect, int kind, std::uint32_t required, std::uint32_t excluded,
             std::uint32_t anyOf);
};
