#include "world/SortList2D.h"

// The grid files no parts yet, so a query finds none.
void CSortList2D::Query(CObjectPointerList&, const CRect*, int, std::uint32_t, std::uint32_t, std::uint32_t) {}
