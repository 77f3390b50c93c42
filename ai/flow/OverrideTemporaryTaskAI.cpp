/*
 * Puts itself in the place of a part's AIs in the constructor and gives them back in EndTask. In
 * between, the kept AIs belong to m_originalAIs. Both ways run from last to first, and the second
 * reversal undoes the first.
 */
#include "ai/flow/OverrideTemporaryTaskAI.h"

#include "ai/devices/DoorAI.h"
#include "core/PropertyBuilder.h"
#include "kernel/LayerPart.h"
#include "kernel/messages/AIMessage.h"

namespace
{
CArrayProperty& KeptDescriptor()
{
  static auto* descriptor =
      static_cast<CArrayProperty*>(COverrideTemporaryTaskAI::GetStaticClassInfo()->FindProperty("Original AI List"));
  return *descriptor;
}
} // namespace

IMPLEMENT_PERSISTENT(COverrideTemporaryTaskAI, 1.0f, CLayerPartAI)

void COverrideTemporaryTaskAI::DeclareProperties(CPropertyBuilder<COverrideTemporaryTaskAI>& p)
{
  p.Object("OverrideTemporary AI", &COverrideTemporaryTaskAI::m_temporaryAI, CAIBase::GetStaticClassInfo());
  p.Array("Debug/Original AI List", &COverrideTemporaryTaskAI::m_originalAIs,
          ObjectElement("Original AI", CAIBase::GetStaticClassInfo()), nullptr, false, 3);
  p.Byte("Debug/Door Was Locked", &COverrideTemporaryTaskAI::m_doorWasLocked, 0, 3);
}

void COverrideTemporaryTaskAI::Keep(CAIBase* ai)
{
  auto* slot = static_cast<TObjectPtr<CAIBase>*>(KeptDescriptor().AppendElement(PropertyTarget(this)));
  if (slot != nullptr) {
    slot->Reset(ai);
  }
}

COverrideTemporaryTaskAI::COverrideTemporaryTaskAI(CLayerPart* part, CAIBase* temporaryAI)
{
  // The reset has to come before the fields are set, as it would wipe the temporary AI and the
  // door flag.
  ResetProperties();
  m_temporaryAI.Reset(temporaryAI);
  if (part->GetAICount() == 0) {
    part->AddAI(this);
    return;
  }
  // Counting down keeps the lower indexes valid while RemoveAI shortens the list. AIs A, B and C
  // are kept as C, B, A.
  for (std::uint32_t i = part->GetAICount(); i-- > 0;) {
    CAIBase* ai = part->GetAI(i);
    if (ai == nullptr) {
      continue;
    }
    if (auto* door = dynamic_cast<CDoorAI*>(ai)) {
      // Read before the lock message is sent, because afterwards the door's earlier state could no
      // longer be told.
      m_doorWasLocked = door->IsLocked() ? 1 : 0;
      CAIMessage lock("Lock Door");
      door->HandleMessage(part, lock);
      continue;
    }
    // Removed from the part, not deleted: it comes back when the task ends.
    part->RemoveAI(ai);
    Keep(ai);
  }
  part->AddAI(this);
  const std::uint32_t last = part->GetAICount() - 1;
  // Something stayed on the part, such as the door AI, so this AI trades places with the first
  // entry: door, this becomes this, door. Both entries are taken out before either is put back,
  // and the indexes used afterwards rely on TakeAI leaving its slot in the list.
  if (last > 0 && part->GetAI(last) == this) {
    CAIBase* first = part->TakeAI(0);
    CAIBase* self = part->TakeAI(last);
    part->ReplaceAI(0, self);
    part->ReplaceAI(last, first);
  }
}

void COverrideTemporaryTaskAI::EndTask(CLayerPart* owner)
{
  // Taken off last to first: added back from the end of the list, they stand
  // in their old order.
  for (std::uint32_t i = m_originalAIs.GetCount(); i-- > 0;) {
    // Release gives up ownership, so emptying the list below does not delete the AIs that are back
    // on the part.
    auto* ai = static_cast<CAIBase*>(m_originalAIs[i].Release());
    owner->AddAI(ai);
  }
  KeptDescriptor().Resize(PropertyTarget(this), 0);
  // The object is only marked, as this method still reads m_doorWasLocked afterwards.
  MarkForDeletion();
  if (m_doorWasLocked == 0) {
    if (CAIBase* door = owner->FindAI(CDoorAI::GetStaticClassInfo(), false)) {
      CAIMessage unlock("Unlock Door");
      door->HandleMessage(owner, unlock);
    }
  }
}
