#pragma once
// CSimpleWarpEffect: the warp effect whose skins are the frames of one
// sequence of the program's sequence table ("Warp Effect"). While its entity's
// frame is blitted, the frame's pixel blocks are swapped for copies skinned
// with the sequence's current frame: mixed at the effect's level, or replaced
// outright at a level of 1. Run-length frames are lent skins the effect keeps
// (WarpSkinCache.h), plain frames copies in the shared scratch buffer; the
// buffer is held during every skin, as the one-skin-at-a-time mark that all
// warp effects respect. Network state:
// the warp effect's two bytes, then a byte with the "Warp Effect" index.

#include "graphics/Frame.h"
#include "kernel/effects/WarpEffect.h"
#include "kernel/effects/WarpSkinCache.h"

#include <cstdint>

class CSequence;
struct SWarpTexture;

class CSimpleWarpEffect : public CWarpEffect
{
  DECLARE_PERSISTENT(CSimpleWarpEffect)
public:
  ~CSimpleWarpEffect() override;

  bool WriteNetState(CNetPacket& packet, bool withType) override;
  // False, with the effect unchanged, when the packet holds less than a record.
  bool ReadNetState(CNetPacket& packet) override;
  // Skins the frame for the current game time.
  void SkinFrame(CFrame* frame) override;
  // Gives the frame its own blocks back; nothing unless this effect skinned it.
  void RestoreFrame(CFrame* frame) override;
  // The frames per second of the "Warp Effect" sequence; 0 while it is
  // missing or loading.
  float GetSpeed() const override;

  // SkinFrame at a given game time.
  void SkinFrameAt(CFrame* frame, float gameTime);
  // The level the frame is skinned at, and the skin's frame index among n.
  float GetLevel() const;
  int GetTextureIndex(int frameCount, float gameTime) const;
  int GetWarpEffect() const { return m_warpEffect; }
  void SetWarpEffect(int index) { m_warpEffect = index; }
  bool IsApplied() const { return m_applied != 0; }

  static void RegisterNetMessage(CNetPacket& packet);
  static CNetMessage& GetNetMessage();
  // The message's receive: a new effect read from the packet is parked in the
  // received-effect slot. A state that cannot be read parks nothing.
  static bool ReceiveNetMessage(CNetPacket& packet);

protected:
  CNetMessage& GetCreateMessage() override { return GetNetMessage(); }

private:
  CSequence* GetWarpSequence() const;
  // The skin for the frame: a plain texture of the frame's depth; false
  // without one.
  bool FindTexture(const CFrame& frame, float gameTime, SWarpTexture& texture) const;
  void SkinRunBlocks(CFrame& frame, const SWarpTexture& texture, bool packed);
  void SkinPlainFrame(CFrame& frame, const SWarpTexture& texture);
  // Lends the frame a scratch block for the stream; remembers its own.
  void Lend(CFrame& frame, EFrameStream stream, std::uint8_t* block);

  // Lends the frame a kept skin's blocks, and its drawing form when it has one.
  void LendSkin(CFrame& frame, CWarpSkinCache::SSkin& skin, const std::uint32_t* blockSizes);

  CWarpSkinCache m_skins;
  bool m_drawingRunsLent = false;
  std::int32_t m_warpEffect = 0;
  std::uint8_t* m_savedBlocks[3] = {nullptr, nullptr, nullptr};
  std::uint8_t m_lent[3] = {0, 0, 0};
  CFrame* m_skinnedFrame = nullptr;
  std::uint8_t m_applied = 0;
  std::uint32_t m_scratchSize = 0;
};
