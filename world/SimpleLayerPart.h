#pragma once
// CSimpleLayerPart: the abstract base of map parts that have nothing but a
// plain floating-point position: no model, no shape polygon, no height. It
// supplies the position operations; its subclasses supply the bounds, the
// hit test, the drawing and the network state.

#include "kernel/LayerPart.h"

class CSimpleLayerPart : public CLayerPart
{
  DECLARE_PERSISTENT(CSimpleLayerPart)
public:
  // Leaves the old cells, stores the point, and is filed again where the
  // new bounds lie (the ground under both places is refreshed).
  void SetPosition(float x, float y) override;
  void GetPosition(SFloatPair& position) const override { position = SFloatPair{m_x, m_y}; }
  float GetX() const override { return m_x; }
  float GetY() const override { return m_y; }
  void GetShapeOrigin(SFloatPair& origin) const override { GetPosition(origin); }
  // Rounded in the processor's default mode: halves go to the even integer.
  int GetXInt() const override;
  int GetYInt() const override;
  // The class name without its leading "C".
  const char* GetDescription() const override;
  // Re-files the part from its current bounds and refreshes the cached
  // ground under them; nothing while the part lies on no layer.
  void UpdatePlacement() override;

  // The change callbacks of "Position/X" and "Position/Y".
  void SetPositionX(float x) { SetPosition(x, m_y); }
  void SetPositionY(float y) { SetPosition(m_x, y); }

protected:
  float m_x = 0.0f;
  float m_y = 0.0f;
};
