#pragma once
// CEntityAnimated: the entity that plays its model's sequences. It keeps the
// current frame, the facing that picks the rotation, the play ratio that the
// sequence behaviours read and set, an opacity, the behaviour stack that
// runs its activities, its render effects and its creator. Its death adds
// the explosion, the explosion model, the death sound and the end of its
// AIs and behaviours before the destructable entity's death.

#include "core/WeakRef.h"
#include "entities/EntityBehaviorStack.h"
#include "entities/EntityDestructable.h"

#include <cstdint>
#include <vector>

class CNetMessage;

class CEntityAnimated : public CEntityDestructable
{
  DECLARE_PERSISTENT(CEntityAnimated)
public:
  static constexpr float kTwoPi = 6.2831855f;
  // Network bytes of the facing: 255 / 2 pi and its inverse.
  static constexpr float kFacingToByte = 40.58451f;
  static constexpr float kByteToFacing = 0.024639944f;
  // Line-of-sight tests see through an entity at or below this opacity.
  static constexpr float kVisibleOpacity = 0.35f;

  CEntityAnimated();
  ~CEntityAnimated() override;

  // --- CLayerPart and entity operations ---
  // A creator's "Delete", "Died" or "Leaving Scope" ends the link to it.
  void Notify(CPersistentObject* sender, const char* text) override;
  void DrawDebug(CFrameInterface* frame) override;
  // Asks the AIs whether an upper body is present, then starts them.
  void Activate() override;
  // Only while Active: counts the update, runs the AIs, then the stack.
  void Update(float step) override;
  float GetFacing() const override { return m_facingAngle; }
  bool IsAnimated() const override { return true; }
  CLayerPart* GetCreatedBy() const override { return m_creator.Get(); }
  // Leaves the old creator's listeners and joins the new one's.
  void SetCreatedBy(CLayerPart* creator) override;
  bool WriteNetState(CNetPacket& packet, bool withType) override;
  // False for a short or damaged state (see the .cpp for what stays).
  bool ReadNetState(CNetPacket& packet) override;
  bool IsVisibleTo(CLayerPart*) override { return m_opacity > kVisibleOpacity; }
  // Takes the entry of an effect of the same class, else the first empty
  // one, else a new one. A replaced effect is not deleted here.
  void AddRenderEffect(CRenderEffect* effect) override;
  float GetCurrentFrame() const override { return m_currentFrame; }
  int GetCurrentFrameIndex() const override { return m_currentFrameIndex; }
  CRenderEffect* FindFirstRenderEffect(const CClassInfo* classInfo) const override;
  CRenderEffect* FindLastRenderEffect(const CClassInfo* classInfo) const override;
  CRenderEffect* FindNextRenderEffect(const CRenderEffect* effect, const CClassInfo* classInfo) const override;
  CRenderEffect* FindPrevRenderEffect(const CRenderEffect* effect, const CClassInfo* classInfo) const override;
  void DeleteRenderEffect(CRenderEffect* effect) override;
  // Empties the entry; the list keeps its length.
  void RemoveRenderEffect(CRenderEffect* effect) override;
  // The topmost parent's.
  float GetOpacity() const override;
  // Also when the model is unchanged: the default sequence, frame 0, facing 0.
  void SetModel(int modelIndex) override;
  CFrameInterface* GetFrameImage(CRotationSequence* sequence) override;
  float GetPlayRatio() const override { return m_playRatio; }
  void Die() override;

  // --- New virtual operation ---
  // Radius damage of the model's "Damage/Explosion Radial Damage".
  virtual void ExplodeOnDeath();

  // False without model or sequence of the name; the current one (any case)
  // answers true and keeps its frame.
  bool SetSequence(const char* name);
  void SetPlayRatio(float ratio) { m_playRatio = ratio; }
  // The AIs' name for setting the "Play Ratio" (the animation speed factor).
  void StorePlayRatio(float ratio) { SetPlayRatio(ratio); }
  void SetOpacity(float opacity) { m_opacity = opacity; }
  // Wrapped once into [0, 2 pi).
  void SetFacingAngle(float radians) override;
  float GetStartFacing() const { return m_startFacing; }
  int GetRotationIndex(const CRotationSequence* sequence) const;
  // Wrapped once into the current sequence's frames per rotation.
  void SetCurrentFrame(float frame);
  void SetFrameIndex(int index);
  float GetFrameFraction() const;
  void SetFrameFraction(float fraction);
  // Plays the sequence once and then deletes the entity; without the
  // sequence the entity dies at once as a plain part (false).
  bool PlaySequenceThenDelete(const char* name, float speed);
  std::uint32_t GetUpdatesSinceRelocate() const { return m_updatesSinceRelocate; }
  void SetUpdatesSinceRelocate(std::uint32_t count) { m_updatesSinceRelocate = count; }
  bool HasSeparateUpperBody() const { return m_hasSeparateUpperBody != 0; }
  CEntityBehaviorStack& GetBehaviorStack() { return m_behaviorStack; }
  std::uint32_t GetRenderEffectSlotCount() const { return static_cast<std::uint32_t>(m_renderEffects.size()); }
  bool HasRenderEffect(const CRenderEffect* effect) const { return FindEffectSlot(effect) >= 0; }

  static void RegisterNetMessage(CNetPacket& packet);
  static CNetMessage& GetCreateMessage();

private:
  // The frames per rotation of the current sequence (0 without one).
  std::uint32_t GetFramesPerRotation() const;
  // Change callbacks of the facing and frame properties.
  void SetFacingFromData(float radians);
  void SetCurrentFrameFromData(float frame) { SetCurrentFrame(frame); }
  void StoreFacing(float radians);
  int FindEffectSlot(const CRenderEffect* effect) const;
  bool ReadRenderEffects(CNetPacket& packet);

  CEntityBehaviorStack m_behaviorStack;
  float m_currentFrame = 0.0f;
  std::int32_t m_currentFrameIndex = 0;
  float m_facingAngle = 0.0f;
  float m_startFacing = 0.0f;
  std::uint32_t m_updatesSinceRelocate = 0;
  std::uint8_t m_hasSeparateUpperBody = 0;
  float m_opacity = 1.0f;
  float m_playRatio = 0.0f;
  // A weak reference: the entity is on its creator's listener list, also
  // after a saved game's read.
  TWeakRef<CLayerPart> m_creator{this};
  // Entries may be empty. The effects are their adders'; those received
  // over the network belong to the entity and go with it.
  std::vector<CRenderEffect*> m_renderEffects;
  std::vector<CRenderEffect*> m_receivedEffects;
};
