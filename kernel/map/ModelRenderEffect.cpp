/*
 * Plays a model's sequence once over an entity and carries that state across the network.
 * m_curFrame is both clock and switch: a negative value means nothing plays, and Update and
 * AddDrawItems return at once for it, as they do for model 0. Update advances the fractional frame
 * and derives from it m_curFrameInt, the whole frame handed on for drawing. The sequence property
 * finds its list of names through the model field of the same object.
 */
#include "kernel/map/ModelRenderEffect.h"

#include "core/TextObjectFile.h"

#include "core/PropertyBuilder.h"
#include "graphics/RotationSequence.h"
#include "kernel/EntityBase.h"

#include <cmath>
#include <cstring>

namespace
{

CNamedList* NoSequences()
{
  static CDynamicNameList list;
  return &list;
}

// Copies the bytes, since reading a float through an integer pointer is undefined. The exact value
// survives the trip: 1.0f travels as 0x3F800000 and BitsFloat turns it back.
std::uint32_t FloatBits(float value)
{
  std::uint32_t bits;
  std::memcpy(&bits, &value, 4);
  return bits;
}

float BitsFloat(std::uint32_t bits)
{
  float value;
  std::memcpy(&value, &bits, 4);
  return value;
}

// The effect's network message: on receipt a new effect is read and kept
// until the entity's state reader takes it.
class CModelRenderEffectMessage : public CRenderEffectCreateMessage
{
public:
  const char* GetName() const override { return "CModelRenderEffect network create"; }
  bool Receive(CNetPacket& packet, int) override
  {
    // The effect belongs to this method until SetReceivedRenderEffect takes it, so a refused
    // record must delete it here.
    auto* effect = new CModelRenderEffect();
    if (!effect->ReadNetState(packet)) {
      delete effect;
      return false;
    }
    SetReceivedRenderEffect(effect);
    return true;
  }
};

} // namespace

CModelSequenceProperty::CModelSequenceProperty(const char* name, const CFieldAccess& access, uint32_t size,
                                               const CFieldAccess& modelField, uint32_t flags)
    : CIndexEnumProperty(name, access, size, &NoSequences, flags, true), m_modelField(modelField)
{
}

CModel* CModelSequenceProperty::ModelOf(void* object) const
{
  // The access must lead to a 32-bit field of this same object; a field of another width would be
  // misread by the cast.
  const std::int32_t modelIndex = *static_cast<std::int32_t*>(m_modelField.reach(object, m_modelField));
  return GetModelTable().GetModel(modelIndex);
}

bool CModelSequenceProperty::HasSequences(void* object) const
{
  CModel* model = ModelOf(object);
  return model != nullptr && model->GetSequenceCount() > 0;
}

CNamedList* CModelSequenceProperty::GetNamedList(void* object)
{
  CModel* model = ModelOf(object);
  return model != nullptr ? static_cast<CNamedList*>(&model->GetSequenceList()) : NoSequences();
}

void CModelSequenceProperty::ParseText(void* object, const char* text, CTextObjectFile* file)
{
  CIndexEnumProperty::ParseText(object, HasSequences(object) ? text : "", file);
}

bool CModelSequenceProperty::ReadBinary(void* object, CTextObjectFile& file)
{
  if (HasSequences(object)) {
    return CIndexEnumProperty::ReadBinary(object, file);
  }
  // The stored name is read even though it is dropped, so that the next read from the file starts
  // behind it.
  char name[256];
  if (!file.ReadCountedString(name, sizeof name)) {
    return false;
  }
  CIndexEnumProperty::ParseText(object, "", &file);
  return true;
}

IMPLEMENT_PERSISTENT(CModelRenderEffect, 1.0f, CRenderEffect)

void CModelRenderEffect::DeclareProperties(CPropertyBuilder<CModelRenderEffect>& p)
{
  // Setting the model zeroes the sequence, so Model stands before Sequence: a sequence set first
  // would be lost.
  p.AddDescriptor(
       new CIndexEnumProperty("Model", CFieldAccess::Of(&CModelRenderEffect::m_model), 4, &GetModelTableList, 1, true))
      .Setter(&CModelRenderEffect::SetModel);
  p.AddDescriptor(new CModelSequenceProperty("Sequence", CFieldAccess::Of(&CModelRenderEffect::m_sequence), 4,
                                             CFieldAccess::Of(&CModelRenderEffect::m_model), 1));
  p.Float("Cur Frame", &CModelRenderEffect::m_curFrame, -1.0f, 0);
  p.Unsigned("Cur Frame Int", &CModelRenderEffect::m_curFrameInt, 0, 0);
  p.Float("Angle", &CModelRenderEffect::m_angle, 0.0f, 0);
}

CNetMessage& CModelRenderEffect::GetNetMessage()
{
  static CModelRenderEffectMessage message;
  return message;
}

void CModelRenderEffect::RegisterNetMessages(CNetPacket& packet)
{
  packet.RegisterMessage(&GetNetMessage());
}

// A sequence index counts within one model, so the old one means nothing for the new model and
// goes back to 0.
void CModelRenderEffect::SetModel(int index)
{
  m_model = index;
  m_sequence = 0;
}

// Leaves the effect stopped, not at its first frame; Restart is what sets the frame to 0 and lets
// Update run.
void CModelRenderEffect::Reset()
{
  m_curFrame = -1.0f;
  m_curFrameInt = 0;
}

CModel* CModelRenderEffect::GetModelObject() const
{
  return GetModelTable().GetModel(m_model);
}

void CModelRenderEffect::Update(float seconds)
{
  if (m_model == 0 || m_curFrame < 0.0f) {
    return;
  }
  CModel* model = GetModelObject();
  const CRotationSequence* sequence =
      model != nullptr && m_sequence >= 0 ? model->GetSequence(static_cast<std::uint32_t>(m_sequence)) : nullptr;
  if (sequence == nullptr) {
    // Nothing to play: the effect has finished.
    m_curFrame = -1.0f;
    m_curFrameInt = static_cast<std::uint32_t>(-1);
    return;
  }
  // At 10 frames per second, a step of 0.25 seconds takes frame 2.0 to 4.5, drawn as frame 4; in a
  // sequence of 4 frames the same step ends the effect.
  m_curFrame += sequence->GetFramesPerSecond() * seconds;
  // Written as a negation so that a NaN frame ends the effect too.
  if (!(m_curFrame < static_cast<float>(sequence->GetFramesPerRotation()))) {
    m_curFrame = -1.0f;
  }
  // The cast goes through a signed integer because turning -1.0f straight into an unsigned one is
  // undefined. A finished effect thus holds the bits of -1, which GetCurFrameInt gives back as -1.
  m_curFrameInt = static_cast<std::uint32_t>(static_cast<std::int32_t>(m_curFrame));
}

// The order of the five values must match the indices ReadNetState uses. The message type goes in
// front only on request, and ReadNetState does not read it.
bool CModelRenderEffect::WriteNetState(CNetPacket& packet, bool withType)
{
  if (withType) {
    packet.WriteMessageType(&GetNetMessage());
  }
  packet.WriteInt(static_cast<std::uint32_t>(m_model));
  packet.WriteInt(static_cast<std::uint32_t>(m_sequence));
  packet.WriteInt(FloatBits(m_curFrame));
  packet.WriteInt(m_curFrameInt);
  packet.WriteInt(FloatBits(m_angle));
  return true;
}

bool CModelRenderEffect::ReadNetState(CNetPacket& packet)
{
  // All five values are read and tested before a member is assigned, which is what keeps the
  // effect unchanged on failure.
  std::uint32_t values[5];
  for (std::uint32_t& value : values) {
    if (!packet.ReadInt(value)) {
      return false;
    }
  }
  // The indices come from another machine: they must name a model of the
  // table and a sequence of that model before the effect keeps them.
  CModelTable& table = GetModelTable();
  // Back to signed, so that an index sent as -1 fails the test below zero instead of passing as a
  // huge number.
  const auto model = static_cast<std::int32_t>(values[0]);
  const auto sequence = static_cast<std::int32_t>(values[1]);
  if (model < 0 || model >= table.GetEntryCount()) {
    return false;
  }
  // Model 0 is never played or drawn here, so its sequence is not looked up. For another model
  // with 3 sequences, 0 to 2 pass.
  if (model != 0) {
    CModel* object = table.GetModel(model);
    if (object == nullptr || sequence < 0 || static_cast<std::uint32_t>(sequence) >= object->GetSequenceCount()) {
      return false;
    }
  }
  const float curFrame = BitsFloat(values[2]);
  const float angle = BitsFloat(values[4]);
  // A NaN frame is not below zero, so it would slip past the early returns that stop an idle
  // effect.
  if (!std::isfinite(curFrame) || !std::isfinite(angle)) {
    return false;
  }
  m_model = model;
  m_sequence = sequence;
  m_curFrame = curFrame;
  m_curFrameInt = values[3];
  m_angle = angle;
  return true;
}

void CModelRenderEffect::AddDrawItems(CEntityBase& entity, CSortedPartList* groundList, CSortedPartList* sortedList,
                                      const CRect& clip, std::uint32_t drawFlags, const SDrawOffset& offset)
{
  if (m_model == 0 || m_curFrame < 0.0f) {
    return;
  }
  // A model still loading counts as none: it adds nothing to the sorting row, and BuildDrawItems
  // receives null.
  CModel* model = GetModelTable().IsItemLoading(m_model) ? nullptr : GetModelObject();
  const int sortingY = entity.GetSortingY() + (model != nullptr ? model->GetSortingY() : 0);
  const CEntityBase::SPosition position{offset.x + entity.GetXInt(), offset.y + entity.GetYInt(),
                                        offset.height + entity.GetHeightInt()};
  const std::uint32_t flags = entity.GetFlags();
  // The effect is drawn as opaque as the entity it covers: a shimmer over a
  // figure that stands still (whose play ratio is 0) must still be seen.
  CEntityBase::BuildDrawItems(groundList, sortedList, clip, model, m_sequence, &entity, static_cast<int>(m_curFrameInt),
                              m_angle, position, sortingY, true, (flags & LayerPartPlacementOutOfDate) != 0,
                              (flags & LayerPartStationary) != 0, entity.GetOpacity(), drawFlags, nullptr);
}
