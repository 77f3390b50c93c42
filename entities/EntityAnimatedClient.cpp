#include "entities/EntityAnimatedClient.h"

#include "core/PropertyBuilder.h"
#include "graphics/Model.h"
#include "kernel/PlayerViewTable.h"

IMPLEMENT_PERSISTENT(CEntityAnimatedClient, 1.0f, CEntityAnimated)

void CEntityAnimatedClient::DeclareProperties(CPropertyBuilder<CEntityAnimatedClient>& p)
{
  // Entry 0 means none: the other players do not see the entity.
  p.AddDescriptor(new CIndexEnumProperty("Remote Player Model",
                                         CFieldAccess::Of(&CEntityAnimatedClient::m_remotePlayerModel), 4,
                                         &GetModelTableList, 1, false));
}

void CEntityAnimatedClient::AfterLoad()
{
  CEntityAnimated::AfterLoad();
  if (m_remotePlayerModel != 0) {
    // Loaded now so that the first view written for another player does
    // not load it in the middle of a draw.
    GetModelTable().GetModel(m_remotePlayerModel);
  }
}

bool CEntityAnimatedClient::WriteNetState(CNetPacket& packet, bool withType)
{
  if (m_ownerPlayer == kNoOwner || GetReceivingPlayerIndex() == m_ownerPlayer) {
    return CEntityAnimated::WriteNetState(packet, withType);
  }
  if (m_remotePlayerModel == 0) {
    return false;
  }
  const std::int32_t ownModel = m_modelIndex;
  m_modelIndex = m_remotePlayerModel;
  const bool written = CEntityAnimated::WriteNetState(packet, withType);
  m_modelIndex = ownModel;
  return written;
}
