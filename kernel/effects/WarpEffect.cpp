#include "kernel/effects/WarpEffect.h"

#include "core/GameApplication.h"
#include "core/PropertyBuilder.h"
#include "graphics/Frame.h"
#include "kernel/FrameDrawItem.h"
#include "net/NetPacket.h"

#include <cmath>

namespace
{
// The low byte of trunc(value): out-of-range and NaN values, which cannot
// come from the effect's own setters but may come from a behaviour's
// arithmetic, are clamped first, as casting them would be undefined.
std::uint8_t TruncatedByte(float value)
{
  if (!(value > -2147483648.0f)) {
    return 0;
  }
  const double clamped = std::fmin(static_cast<double>(value), 2147483647.0);
  return static_cast<std::uint8_t>(static_cast<std::int64_t>(clamped));
}
} // namespace

IMPLEMENT_PERSISTENT_ABSTRACT(CWarpEffect, 1.0f, CRenderEffect)

void CWarpEffect::DeclareProperties(CPropertyBuilder<CWarpEffect>&) {}

bool CWarpEffect::WriteNetState(CNetPacket& packet, bool withType)
{
  if (withType) {
    packet.WriteMessageType(&GetCreateMessage());
  }
  packet.WriteByte(TruncatedByte(m_intensity * 255.0f));
  packet.WriteByte(TruncatedByte(GetSpeed() * 8.0f));
  return true;
}

bool CWarpEffect::ReadNetState(CNetPacket& packet)
{
  std::uint8_t intensity = 0;
  std::uint8_t speed = 0;
  if (!packet.ReadByte(intensity) || !packet.ReadByte(speed)) {
    return false;
  }
  m_intensity = static_cast<float>(intensity) / 255.0f;
  m_speed = static_cast<float>(speed) / 8.0f;
  return true;
}

void CWarpEffect::BeginFrameDraw(CFrameDrawItem& item)
{
  if (auto* frame = dynamic_cast<CFrame*>(item.GetImage())) {
    SkinFrame(frame);
  }
}

void CWarpEffect::EndFrameDraw(CFrameDrawItem& item)
{
  if (auto* frame = dynamic_cast<CFrame*>(item.GetImage())) {
    RestoreFrame(frame);
  }
}

float GetWarpGameTime()
{
  CGameApplication* application = GetApplication();
  return application != nullptr ? application->GetGameTime() : 0.0f;
}
