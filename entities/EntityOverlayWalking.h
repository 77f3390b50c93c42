#pragma once
// CEntityOverlayWalking: a walking character with a second model drawn over
// its body (armour, a uniform, carried gear). The overlay plays the sequence
// of the body's name, found once for each body sequence, and is drawn just in
// front of the body. Its network state adds the overlay model to the
// animated entity's.

#include "entities/EntityWalking.h"

#include <cstdint>

class CNetMessage;

class CEntityOverlayWalking : public CEntityWalking
{
  DECLARE_PERSISTENT(CEntityOverlayWalking)
public:
  void Draw(CSortedPartList* groundList, CSortedPartList* sortedList, const CRect& clip, int flags,
            int* extra) override;
  // Loads the overlay model when one is set.
  void AfterLoad() override;
  bool WriteNetState(CNetPacket& packet, bool withType) override;
  // False for a short state; what was read before stays applied.
  bool ReadNetState(CNetPacket& packet) override;

  int GetOverlayModel() const { return m_overlayModel; }
  void SetOverlayModel(int modelIndex);

  static void RegisterNetMessage(CNetPacket& packet);
  static CNetMessage& GetCreateMessage();

private:
  // The overlay's sequence for the body's current one (-1 when the overlay
  // lacks it), found again when the body's sequence changes.
  int FindOverlaySequence(CModel& overlay);

  std::int32_t m_overlayModel = 0;
  std::int32_t m_overlaySequence = -1;
  std::int32_t m_overlayForBodySequence = -1;
};
