#pragma once
// A grid test part that also answers its integer position (monitors measure
// their areas from it) and logs "activate" when its layer starts it.

#include "kit/kernel/SortList2DTestPart.h"

class CLayerTestPart : public CGridTestPart
{
  DECLARE_PERSISTENT(CLayerTestPart)
public:
  using CGridTestPart::CGridTestPart;
  int GetXInt() const override { return static_cast<int>(m_x); }
  int GetYInt() const override { return static_cast<int>(m_y); }
  void Activate() override;
};
