#pragma once
// CEntityAnimatedClient: an animated entity that belongs to one player. Its
// owner sees it with its own model; every other player sees it with the
// remote player model, or not at all when none is set. Only what the host
// writes into each player's view changes: a client receives an ordinary
// animated entity.

#include "entities/EntityAnimated.h"

#include <cstdint>

class CEntityAnimatedClient : public CEntityAnimated
{
  DECLARE_PERSISTENT(CEntityAnimatedClient)
public:
  static constexpr std::int32_t kNoOwner = -1;

  // -1 is no owner: every player sees the entity as it is.
  void SetOwnerPlayer(int player) { m_ownerPlayer = player; }
  int GetOwnerPlayer() const { return m_ownerPlayer; }
  int GetRemotePlayerModel() const { return m_remotePlayerModel; }
  void SetRemotePlayerModel(int modelIndex) { m_remotePlayerModel = modelIndex; }

  void AfterLoad() override;
  // Written for the player whose view is being written (the receiving
  // player index): false, and nothing written, for a player other than the
  // owner when there is no remote model.
  bool WriteNetState(CNetPacket& packet, bool withType) override;

private:
  std::int32_t m_ownerPlayer = kNoOwner;
  std::int32_t m_remotePlayerModel = 0;
};
