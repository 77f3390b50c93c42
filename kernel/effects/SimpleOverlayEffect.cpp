/*
 * Draws one frame of a shared sequence as a separate item above an entity, and carries that choice
 * over the network. The three properties are the whole transmitted state: WriteNetState and
 * ReadNetState must keep the same field order, and a received message builds a new effect from
 * them. Index and frame are stored unchecked, so GetOverlaySequence and AddDrawItems test them at
 * each use. The draw item is a member that the draw list only points to.
 */
#include "kernel/effects/SimpleOverlayEffect.h"

#include "core/PropertyBuilder.h"
#include "graphics/Frame.h"
#include "graphics/Model.h"
#include "graphics/ProxyGeometry.h"
#include "graphics/Sequence.h"
#include "kernel/EntityBase.h"
#include "kernel/SortedPartList.h"
#include "net/NetPacket.h"

#include <algorithm>
#include <limits>

namespace
{

class CSimpleOverlayEffectMessage : public CRenderEffectCreateMessage
{
public:
  const char* GetName() const override { return "CSimpleOverlayEffect network create"; }
  bool Receive(CNetPacket& packet, int) override { return CSimpleOverlayEffect::ReceiveNetMessage(packet); }
};

// Strictly overlapping: rectangles that only touch do not meet.
bool Meets(const CRect& a, const CRect& b)
{
  // Edges 0 to 10 and 10 to 20 give 10 < 10, so they do not meet; an empty rectangle meets nothing
  // for the same reason.
  return std::max(a.left, b.left) < std::min(a.right, b.right) && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

bool FitsInt32(std::int64_t value)
{
  return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
}

} // namespace

IMPLEMENT_PERSISTENT(CSimpleOverlayEffect, 1.0f, CRenderEffect)

void CSimpleOverlayEffect::DeclareProperties(CPropertyBuilder<CSimpleOverlayEffect>& p)
{
  p.AddDescriptor(new CIndexEnumProperty("Overlay Effect", CFieldAccess::Of(&CSimpleOverlayEffect::m_overlayEffect), 4,
                                         &GetSequenceTableList, 1, true));
  p.Int("Current Frame", &CSimpleOverlayEffect::m_currentFrame, 0);
  p.Int("Overlay YOffset", &CSimpleOverlayEffect::m_overlayYOffset, 0);
}

CNetMessage& CSimpleOverlayEffect::GetNetMessage()
{
  // One shared instance: registering and writing the type both pass this object's address, so they
  // must get the same one.
  static CSimpleOverlayEffectMessage message;
  return message;
}

void CSimpleOverlayEffect::RegisterNetMessage(CNetPacket& packet)
{
  packet.RegisterMessage(&GetNetMessage());
}

bool CSimpleOverlayEffect::ReceiveNetMessage(CNetPacket& packet)
{
  auto* effect = new CSimpleOverlayEffect();
  if (!effect->ReadNetState(packet)) {
    delete effect;
    return false;
  }
  // The effect is handed on here and not deleted; only the failed read above frees it.
  SetReceivedRenderEffect(effect);
  return true;
}

bool CSimpleOverlayEffect::WriteNetState(CNetPacket& packet, bool withType)
{
  if (withType) {
    packet.WriteMessageType(&GetNetMessage());
  }
  // Narrowing wraps instead of clamping: frame 300 arrives as 44, and -1 as 255.
  packet.WriteByte(static_cast<std::uint8_t>(m_overlayEffect));
  packet.WriteByte(static_cast<std::uint8_t>(m_currentFrame));
  packet.WriteInt(static_cast<std::uint32_t>(m_overlayYOffset));
  return true;
}

bool CSimpleOverlayEffect::ReadNetState(CNetPacket& packet)
{
  std::uint8_t index = 0;
  std::uint8_t frame = 0;
  std::uint32_t yOffset = 0;
  // Reading into locals first means a packet that ends early cannot leave the fields half updated.
  // The message type is not read here, so it must already have been consumed.
  if (!packet.ReadByte(index) || !packet.ReadByte(frame) || !packet.ReadInt(yOffset)) {
    return false;
  }
  m_overlayEffect = index;
  m_currentFrame = frame;
  m_overlayYOffset = static_cast<std::int32_t>(yOffset);
  return true;
}

CSequence* CSimpleOverlayEffect::GetOverlaySequence() const
{
  // Null while the entry is loading or when the table is empty; a sequence
  // whose file could not be read comes without frames, and is as missing.
  CSequence* sequence = GetSequenceTable().GetSequence(m_overlayEffect);
  return sequence != nullptr && sequence->GetFrameCount() > 0 ? sequence : nullptr;
}

int CSimpleOverlayEffect::GetFrameCount() const
{
  const CSequence* sequence = GetOverlaySequence();
  return sequence != nullptr ? static_cast<int>(sequence->GetFrameCount()) : 0;
}

float CSimpleOverlayEffect::GetFrameRate() const
{
  const CSequence* sequence = GetOverlaySequence();
  return sequence != nullptr ? sequence->GetFramesPerSecond() : 0.0f;
}

void CSimpleOverlayEffect::AddDrawItems(CEntityBase& entity, CSortedPartList*, CSortedPartList* sortedList,
                                        const CRect& clip, std::uint32_t drawFlags, const SDrawOffset& offset)
{
  CSequence* sequence = GetOverlaySequence();
  // The negative test must come before the cast, which would turn -1 into a huge unsigned number.
  if (sequence == nullptr || m_currentFrame < 0 ||
      static_cast<std::uint32_t>(m_currentFrame) >= sequence->GetFrameCount()) {
    return;
  }
  CFrame* frame = sequence->GetFrame(static_cast<std::uint32_t>(m_currentFrame));
  if (frame == nullptr) {
    return;
  }
  // "Overlay YOffset" may come from another machine: the sums are taken in
  // 64 bits, and a placement beyond 32 bits lies where no view reaches.
  const std::int64_t x = static_cast<std::int64_t>(offset.x) + entity.GetXInt();
  const std::int64_t y = static_cast<std::int64_t>(offset.y) + entity.GetYInt() + m_overlayYOffset;
  const std::int64_t top = y - (static_cast<std::int64_t>(entity.GetHeightInt()) + offset.height);
  // The depth comes from y, not from the raised top, so the entity's height does not alter the
  // sorting. With entity y 200, overlay offset -10, entity height 40, frame height 32 and a zero
  // draw offset, y is 190, top is 150 and the key is (32 + 190) * 8 = 1776.
  const std::int64_t depthKey = (frame->GetHeight() + y) * 8;
  if (!FitsInt32(x) || !FitsInt32(top) || !FitsInt32(depthKey)) {
    return;
  }
  CRect bounds;
  frame->GetBounds(bounds);
  if (!Meets(ProxyGeometry::MovedRect(bounds, x, top), clip)) {
    return;
  }
  // The same item is refilled on each call, and the list keeps only its address. The effect must
  // outlive the list's use of it, and a second call before drawing would overwrite the first
  // placement.
  m_drawItem.SetOwner(&entity);
  m_drawItem.SetPartner(nullptr, DrawItemPartnerPrevious);
  m_drawItem.SetImage(frame, bounds);
  m_drawItem.SetBlitter(sequence->GetBlitter());
  m_drawItem.SetPosition(static_cast<std::int32_t>(x), static_cast<std::int32_t>(top));
  m_drawItem.SetDepthKey(static_cast<std::int32_t>(depthKey));
  m_drawItem.SetOpacity(1.0f);
  // The overlay is not the entity's frame: the entity's effects leave it alone.
  m_drawItem.SetEffects(false);
  m_drawItem.SetPerFrame(true);
  m_drawItem.SetShadow(true);
  // Opacity and this mark are reset on every call, so values set by an editor draw do not linger
  // into a normal one.
  m_drawItem.SetHiddenPart(false);
  if ((drawFlags & kEditorDrawMask) != 0) {
    const std::uint32_t flags = entity.GetFlags();
    constexpr std::uint32_t kShown = LayerPartVisible | LayerPartActive;
    // Both flags are required: an entity that is visible but inactive, or active but hidden, gets
    // a half-transparent overlay in the editor.
    if ((flags & kShown) != kShown) {
      m_drawItem.SetOpacity(0.5f);
    }
    m_drawItem.SetHiddenPart((flags & LayerPartPlacementOutOfDate) != 0);
  }
  if (sortedList != nullptr) {
    sortedList->Add(&m_drawItem);
  }
}
