#pragma once
// CRenderEffect: an effect that changes how an entity is drawn (registered
// "CRenderEffect", version 1, abstract, no properties). It can add draw items
// of its own next to the entity's, and alter the entity's frame just while
// one of its frame items is blitted. Effects travel to network clients inside
// their entity's state, each behind its own message type; a received effect
// is parked in the hand-over slot until the entity's reader takes it.

#include "core/PersistentObject.h"
#include "graphics/Rect.h"
#include "net/NetPacket.h"

#include <cstdint>

class CEntityBase;
class CFrameDrawItem;
class CSortedPartList;

// Moves an entity's drawing away from its own position (x, y, height).
struct SDrawOffset {
  int x = 0;
  int y = 0;
  int height = 0;
};

// The draw flags' low byte marks an editor draw: hidden parts are drawn too,
// at half opacity.
constexpr std::uint32_t kEditorDrawMask = 0xFF;

class CRenderEffect : public CPersistentObject
{
  DECLARE_PERSISTENT(CRenderEffect)
public:
  // Writes the effect's state, first its message type when withType is set.
  // True when anything was written: an effect without a message writes
  // nothing, and the entity's writer must not count it, or a client would
  // read the bytes that follow as a message of its own.
  virtual bool WriteNetState(CNetPacket& packet, bool withType) = 0;
  // False, with the effect unchanged, for a short or damaged state.
  virtual bool ReadNetState(CNetPacket& packet) = 0;
  // Around the blit of one of the entity's frame items: Begin in list order,
  // End in reverse order.
  virtual void BeginFrameDraw(CFrameDrawItem& item) = 0;
  virtual void EndFrameDraw(CFrameDrawItem& item) = 0;
  // After the entity's own items, in list order: files the effect's own items.
  virtual void AddDrawItems(CEntityBase& entity, CSortedPartList* groundList, CSortedPartList* sortedList,
                            const CRect& clip, std::uint32_t drawFlags, const SDrawOffset& offset) = 0;
};

// The create message of a render effect class: its receive parks the new
// effect with SetReceivedRenderEffect. Entity readers dispatch only these
// where their state lists effects.
class CRenderEffectCreateMessage : public CNetMessage
{
};

// Parks an effect just read from a network message (owned by the slot) until
// the entity's state reader takes it. An effect parked and never taken is
// deleted when another replaces it.
void SetReceivedRenderEffect(CRenderEffect* effect);
// Hands the parked effect over and empties the slot (null when empty).
CRenderEffect* TakeReceivedRenderEffect();
