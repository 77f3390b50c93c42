#pragma once
// CSimpleOverlayEffect: a render effect that shows one frame of a sequence of
// the program's sequence table above its entity (a glow, a status mark). The
// game's effect behaviours step "Current Frame" with the sequence's frame
// count and rate. Network state: [message type], byte "Overlay Effect" index,
// byte "Current Frame", int32 "Overlay YOffset"; the bytes keep the low 8 bits.

#include "kernel/FrameDrawItem.h"
#include "kernel/map/RenderEffect.h"

#include <cstdint>

class CNetMessage;
class CSequence;

class CSimpleOverlayEffect : public CRenderEffect
{
  DECLARE_PERSISTENT(CSimpleOverlayEffect)
public:
  // Always writes its record.
  bool WriteNetState(CNetPacket& packet, bool withType) override;
  // False, with the effect unchanged, when the packet holds less than a record.
  bool ReadNetState(CNetPacket& packet) override;
  // The overlay is an item of its own; the entity's frames stay as they are.
  void BeginFrameDraw(CFrameDrawItem&) override {}
  void EndFrameDraw(CFrameDrawItem&) override {}
  // Files the current overlay frame above the entity into the depth-sorted
  // list; nothing while the sequence is missing or loading, for a frame
  // outside it, or when the frame misses the clip rectangle.
  void AddDrawItems(CEntityBase& entity, CSortedPartList* groundList, CSortedPartList* sortedList, const CRect& clip,
                    std::uint32_t drawFlags, const SDrawOffset& offset) override;

  void SetCurrentFrame(int frame) { m_currentFrame = frame; }
  int GetCurrentFrame() const { return m_currentFrame; }
  int GetOverlayEffect() const { return m_overlayEffect; }
  int GetOverlayYOffset() const { return m_overlayYOffset; }
  // Of the overlay sequence (loaded on first use); 0 while it is missing or
  // still loading.
  int GetFrameCount() const;
  float GetFrameRate() const;
  const CFrameDrawItem& GetDrawItem() const { return m_drawItem; }

  // Appends the effect's message to the packet's list of message types.
  static void RegisterNetMessage(CNetPacket& packet);
  static CNetMessage& GetNetMessage();
  // The message's receive: a new effect read from the packet is parked in the
  // received-effect slot. A state that cannot be read parks nothing.
  static bool ReceiveNetMessage(CNetPacket& packet);

private:
  CSequence* GetOverlaySequence() const;

  std::int32_t m_overlayEffect = 0;
  std::int32_t m_currentFrame = 0;
  std::int32_t m_overlayYOffset = 0;
  CFrameDrawItem m_drawItem;
};
