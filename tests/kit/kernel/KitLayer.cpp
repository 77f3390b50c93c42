/*
 * Gives a layer and its part storage the same dimensions, then fills it with square polygon parts.
 * AddPart builds each one through MakePart and files it in the layer, while a part from MakePart
 * alone stays with the caller.
 */
#include "kit/kernel/KitLayer.h"

#include "graphics/Polygon2D.h"

#include <gtest/gtest.h>

namespace
{
constexpr float kHalfSide = 4.0f;
} // namespace

CKitLayer::CKitLayer(int width, int height)
{
  GetRecord().SetSize(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
  EXPECT_TRUE(GetRecord().GetParts().SetSize(width, height));
}

CFreeRangePoly* CKitLayer::MakePart(const char* name, float x, float y, std::uint32_t flags)
{
  auto* part = new CFreeRangePoly();
  part->ResetProperties();
  CPolygon2D square;
  square.InsertPoint(x - kHalfSide, y - kHalfSide, -1);
  square.InsertPoint(x + kHalfSide, y - kHalfSide, -1);
  square.InsertPoint(x + kHalfSide, y + kHalfSide, -1);
  square.InsertPoint(x - kHalfSide, y + kHalfSide, -1);
  square.Close();
  part->SetPolygon(square);
  part->SetName(name);
  // Clears the three default bits before adding flags, so passing 0 turns them all off while other
  // bits the part already has stay set.
  part->AssignFlags((part->GetFlags() & ~(LayerPartActive | LayerPartVisible | LayerPartCollideable)) | flags);
  return part;
}

CFreeRangePoly* CKitLayer::AddPart(const char* name, float x, float y, std::uint32_t flags)
{
  CFreeRangePoly* part = MakePart(name, x, y, flags);
  EXPECT_TRUE(CLayer::AddPart(part));
  return part;
}
