#pragma once
// CModelRenderEffect: a render effect that plays one sequence of a model over
// an entity once (a flash, a hit animation), advancing with the game clock
// and travelling over the network as five 32-bit values: model index,
// sequence index, "Cur Frame" (float bits), "Cur Frame Int", "Angle" (float
// bits). CModelSequenceProperty: the property kind naming a sequence of the
// model chosen by another field of the same object.

#include "graphics/Model.h"
#include "kernel/map/RenderEffect.h"
#include "net/NetPacket.h"

class CModelSequenceProperty : public CIndexEnumProperty
{
public:
  // modelField reaches the 32-bit model-table index of the owner.
  CModelSequenceProperty(const char* name, const CFieldAccess& access, uint32_t size, const CFieldAccess& modelField,
                         uint32_t flags);
  CProperty* Clone() const override { return new CModelSequenceProperty(*this); }
  CNamedList* GetNamedList(void* object) override;
  // Without a model or its sequences (a name the model table lacks, a model
  // that did not load) no sequence name can be checked: it reads as the
  // first, as the unknown model itself does, instead of ending the program.
  void ParseText(void* object, const char* text, CTextObjectFile* file) override;
  bool ReadBinary(void* object, CTextObjectFile& file) override;

private:
  CModel* ModelOf(void* object) const;
  bool HasSequences(void* object) const;
  CFieldAccess m_modelField;
};

class CModelRenderEffect : public CRenderEffect
{
  DECLARE_PERSISTENT(CModelRenderEffect)
public:
  // Always writes its record.
  bool WriteNetState(CNetPacket& packet, bool withType) override;
  // False (and the effect unchanged) for a short record or one whose model or
  // sequence index names nothing.
  bool ReadNetState(CNetPacket& packet) override;
  // The effect adds items; it leaves the entity's own frames alone.
  void BeginFrameDraw(CFrameDrawItem&) override {}
  void EndFrameDraw(CFrameDrawItem&) override {}
  void AddDrawItems(CEntityBase& entity, CSortedPartList* groundList, CSortedPartList* sortedList, const CRect& clip,
                    std::uint32_t drawFlags, const SDrawOffset& offset) override;

  void SetModel(int index);
  void Reset();
  void Restart() { m_curFrame = 0.0f; }
  void SetAngle(float angle) { m_angle = angle; }
  void Update(float seconds);
  static void RegisterNetMessages(CNetPacket& packet);
  static CNetMessage& GetNetMessage();

  int GetModelIndex() const { return m_model; }
  int GetSequenceIndex() const { return m_sequence; }
  float GetCurFrame() const { return m_curFrame; }
  std::int32_t GetCurFrameInt() const { return static_cast<std::int32_t>(m_curFrameInt); }
  float GetAngle() const { return m_angle; }

  std::int32_t m_model = 0;
  std::int32_t m_sequence = 0;

private:
  CModel* GetModelObject() const;

  float m_curFrame = -1.0f;
  std::uint32_t m_curFrameInt = 0;
  float m_angle = 0.0f;
};
