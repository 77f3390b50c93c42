/*
 * Gives the AI operations neutral defaults, so that a derived AI overrides just what it needs:
 * updates and hooks do nothing, damage passes unchanged and messages stay unhandled. The object's
 * own state is a deletion mark and the link to the next AI of a chain. The drawing helpers use
 * neither; they turn a shape into straight lines in whole pixels on the frame they are given.
 */
#include "ai/AIBase.h"

#include "core/PropertyBuilder.h"
#include "graphics/Color.h"
#include "graphics/FrameInterface.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kFewestEllipseSegments = 10;
constexpr int kMostEllipseSegments = 25;
constexpr float kTwoPi = 6.2831855f;
} // namespace

IMPLEMENT_PERSISTENT_ABSTRACT(CAIBase, 1.0f, CPersistentObject)

void CAIBase::DeclareProperties(CPropertyBuilder<CAIBase>& p)
{
  p.Byte("Marked For Deletion", &CAIBase::m_markedForDeletion, 0);
  // One link is enough for a whole chain, since the linked AI declares its own successor the same
  // way.
  p.Object("SubAI", &CAIBase::m_subAI, CAIBase::GetStaticClassInfo());
}

void CAIBase::Notify(CPersistentObject* sender, const char* text)
{
  CPersistentObject::Notify(sender, text);
}

void CAIBase::OnAttach(CLayerPart*) {}

bool CAIBase::Begin(CLayerPart*)
{
  return true;
}

void CAIBase::Update(CLayerPart*, float) {}
void CAIBase::UpdateMotion(CLayerPart*, float) {}
void CAIBase::DrawHook(CLayerPart*, float) {}
void CAIBase::RenderHook(CLayerPart*, CFrameInterface*) {}

bool CAIBase::HandleMessage(CLayerPart*, CAIMessage&)
{
  return false;
}

float CAIBase::FilterDamage(CLayerPart*, float amount, int)
{
  return amount;
}

// Together with LetsPass returning false, this keeps the owner solid by default: collisions count
// and movers are not let through.
bool CAIBase::AllowCollision(CLayerPart*, CLayerPart*, CSegment2D*)
{
  return true;
}

bool CAIBase::LetsPass(CLayerPart*, CLayerPart*, CSegment2D*)
{
  return false;
}

void CAIBase::OnCollide(CLayerPart*, CLayerPart*, const SFloatPair&, const SFloatPair&, float) {}
void CAIBase::OfferPart(CLayerPart*, CLayerPart*) {}
void CAIBase::OnOwnerEnterLayer(CLayerPart*, CLayer*) {}
void CAIBase::DrawDebug(CLayerPart*, CFrameInterface*) {}

void CAIBase::SetSubAI(CAIBase* next)
{
  // The old successor is let go before the new one is stored, because whoever takes the chain
  // apart already owns it.
  m_subAI.Release();
  m_subAI.Reset(next);
}

void CAIBase::DrawEllipse(CFrameInterface* frame, const SFloatPair& centre, float radius, float yRatio,
                          const CColor& colour)
{
  if (frame == nullptr) {
    return;
  }
  const float larger = std::max(std::fabs(radius), std::fabs(radius * yRatio));
  // A radius of 60 with yRatio 0.5 gives 60 / 4 = 15 segments; a radius of 20 is raised from 5 to
  // 10 and one of 200 is cut from 50 to 25.
  const int segments = std::clamp(static_cast<int>(larger / 4.0f), kFewestEllipseSegments, kMostEllipseSegments);
  const auto pointAt = [&](int i, int& x, int& y) {
    const float angle = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
    x = static_cast<int>(centre.x + radius * std::cos(angle));
    y = static_cast<int>(centre.y + yRatio * radius * std::sin(angle));
  };
  int x0 = 0;
  int y0 = 0;
  pointAt(0, x0, y0);
  // The loop includes i == segments, a full turn, so the last line closes the ellipse.
  for (int i = 1; i <= segments; ++i) {
    int x1 = 0;
    int y1 = 0;
    pointAt(i, x1, y1);
    frame->DrawLine(x0, y0, x1, y1, &colour);
    x0 = x1;
    y0 = y1;
  }
}

void CAIBase::DrawArrow(CFrameInterface* frame, const SFloatPair& point, float angle, float yRatio, int red, int green,
                        int blue)
{
  if (frame == nullptr) {
    return;
  }
  constexpr float kShaft = 30.0f;
  constexpr float kBarb = 10.0f;
  // The barbs point back from the tip, 30 degrees either side of the shaft.
  constexpr float kBarbAngle = 2.6179938f;
  const CColor colour(red, green, blue, 255);
  const auto offset = [&](const SFloatPair& from, float length, float direction, int& x, int& y) {
    x = static_cast<int>(from.x + length * std::cos(direction));
    y = static_cast<int>(from.y + yRatio * length * std::sin(direction));
  };
  int tipX = 0;
  int tipY = 0;
  offset(point, kShaft, angle, tipX, tipY);
  frame->DrawLine(static_cast<int>(point.x), static_cast<int>(point.y), tipX, tipY, &colour);
  const SFloatPair tip{static_cast<float>(tipX), static_cast<float>(tipY)};
  // From (100, 100) with angle 0 and yRatio 0.5 the tip is (130, 100) and the barbs end at (121,
  // 102) and (121, 97).
  for (const float side : {kBarbAngle, -kBarbAngle}) {
    int x = 0;
    int y = 0;
    offset(tip, kBarb, angle + side, x, y);
    frame->DrawLine(tipX, tipY, x, y, &colour);
  }
}
