/*
 * Gives a walking body a second, matching model and carries that model's index over the network.
 * Draw resolves the index to a model, asks FindOverlaySequence for the counterpart of the body's
 * current sequence and draws it after the body. SetOverlayModel is where the cached sequence is
 * invalidated, so later changes of the model should go through it. On the receiving side the
 * create message builds an entity and fills it with ReadNetState, which has to read the fields in
 * the order WriteNetState puts them.
 */
#include "entities/EntityOverlayWalking.h"

#include "core/PropertyBuilder.h"
#include "graphics/Model.h"
#include "net/LastCreatedPart.h"
#include "net/NetPacket.h"

#include <algorithm>

namespace
{

class COverlayWalkingCreateMessage : public CNetMessage
{
public:
  const char* GetName() const override { return "CEntityOverlayWalking network create"; }
  bool IsPartCreateMessage() const override { return true; }
  bool Receive(CNetPacket& packet, int) override
  {
    auto* entity = new CEntityOverlayWalking();
    // A state that ends early leaves no entity behind: the half-read one is deleted here, and only
    // a fully read one is handed to SetLastCreatedPart.
    if (!entity->ReadNetState(packet)) {
      delete entity;
      return false;
    }
    SetLastCreatedPart(entity);
    return true;
  }
};

} // namespace

IMPLEMENT_PERSISTENT(CEntityOverlayWalking, 1.0f, CEntityWalking)

void CEntityOverlayWalking::DeclareProperties(CPropertyBuilder<CEntityOverlayWalking>& p)
{
  p.AddDescriptor(new CIndexEnumProperty("Overlay Model", CFieldAccess::Of(&CEntityOverlayWalking::m_overlayModel), 4,
                                         &GetModelTableList, 1, false));
}

void CEntityOverlayWalking::SetOverlayModel(int modelIndex)
{
  m_overlayModel = modelIndex;
  // A sequence index found in the old model means nothing in the new one, so both halves of the
  // cache are dropped and the next draw looks the name up again.
  m_overlaySequence = -1;
  m_overlayForBodySequence = -1;
}

void CEntityOverlayWalking::AfterLoad()
{
  CEntityWalking::AfterLoad();
  if (m_overlayModel != 0) {
    GetModelTable().GetModel(m_overlayModel);
  }
}

// --- Drawing ---

int CEntityOverlayWalking::FindOverlaySequence(CModel& overlay)
{
  // A failed search is cached as well: -1 is kept together with the body's sequence index, so a
  // missing name is searched once and not on every draw.
  if (GetCurrentSequenceIndex() != m_overlayForBodySequence) {
    const char* name = GetCurrentSequenceName();
    m_overlaySequence = name != nullptr ? overlay.FindSequence(name) : -1;
    m_overlayForBodySequence = GetCurrentSequenceIndex();
  }
  return m_overlaySequence;
}

void CEntityOverlayWalking::Draw(CSortedPartList* groundList, CSortedPartList* sortedList, const CRect& clip, int flags,
                                 int* extra)
{
  // The base is named directly, so a Draw in a class between the two would be bypassed. The body
  // is drawn before the tests below and appears even when there is no overlay.
  CEntityBase::Draw(groundList, sortedList, clip, flags, extra);
  if (m_overlayModel == 0) {
    return;
  }
  CModel* overlay = GetModelTable().GetModel(m_overlayModel);
  if (overlay == nullptr) {
    return;
  }
  const int sequence = FindOverlaySequence(*overlay);
  if (sequence == -1) {
    return;
  }
  // Just in front of the body; the overlay's own sorting offset is added
  // when it is drawn.
  DrawModel(overlay, sequence, groundList, sortedList, clip, flags, extra, GetSortingY() + 1);
}

// --- Network ---

CNetMessage& CEntityOverlayWalking::GetCreateMessage()
{
  static COverlayWalkingCreateMessage message;
  return message;
}

void CEntityOverlayWalking::RegisterNetMessage(CNetPacket& packet)
{
  packet.RegisterMessage(&GetCreateMessage());
}

bool CEntityOverlayWalking::WriteNetState(CNetPacket& packet, bool withType)
{
  if (withType) {
    packet.WriteMessageType(&GetCreateMessage());
  }
  // The message type, when wanted, has to be this class's own, so the base is told to leave its
  // type out.
  CEntityAnimated::WriteNetState(packet, false);
  // The index has 32 bits here but 16 in the packet. Clamping sends 40000 as 32767, where a plain
  // cast would wrap it to -25536.
  const int clamped = std::clamp<int>(m_overlayModel, INT16_MIN, INT16_MAX);
  packet.WriteShort(static_cast<std::uint16_t>(static_cast<std::int16_t>(clamped)));
  return true;
}

bool CEntityOverlayWalking::ReadNetState(CNetPacket& packet)
{
  if (!CEntityAnimated::ReadNetState(packet)) {
    return false;
  }
  std::uint16_t overlay = 0;
  if (!packet.ReadShort(overlay)) {
    return false;
  }
  // The cast back to a signed 16-bit value restores negative indices: -1 travels as 65535 and
  // arrives as -1.
  SetOverlayModel(static_cast<std::int16_t>(overlay));
  return true;
}
