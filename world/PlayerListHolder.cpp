/*
 * Edits the character list through its "Player" array property and keeps the listener
 * registrations in step with it. AddPart appends and then listens, RemoveAt stops listening and
 * then removes, and Notify removes a character that announces its own deletion. Reading a file
 * fills the references without registering anything, so ListenToAll must follow.
 */
#include "world/PlayerListHolder.h"

#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "entities/EntityAnimated.h"
#include "kernel/EntityBase.h"

IMPLEMENT_PERSISTENT(CPlayerListHolder, 1.0f, CPersistentObject)

void CPlayerListHolder::DeclareProperties(CPropertyBuilder<CPlayerListHolder>& p)
{
  p.Array("Player", &CPlayerListHolder::m_players, ObjectRefElement("Player", CEntityAnimated::GetStaticClassInfo()));
}

CArrayProperty& CPlayerListHolder::PlayerArrayDescriptor()
{
  // Looked up once and kept. The result is used without a null check, so the name must match the
  // one in DeclareProperties.
  static auto* descriptor = static_cast<CArrayProperty*>(GetStaticClassInfo()->FindProperty("Player"));
  return *descriptor;
}

CPlayerListHolder::~CPlayerListHolder()
{
  // Without this, the characters would keep a pointer to a destroyed listener.
  Clear();
}

void CPlayerListHolder::Notify(CPersistentObject* sender, const char* text)
{
  if (text == nullptr || CompareNoCase(text, "Delete") != 0) {
    return;
  }
  for (std::uint32_t i = 0; i < GetCount(); ++i) {
    if (m_players[i].GetObject() == sender) {
      // The character is going: it needs no listener taken off.
      PlayerArrayDescriptor().RemoveElement(PropertyTarget(this), i);
      return;
    }
  }
}

void CPlayerListHolder::AddPart(CLayerPart* character)
{
  if (character == nullptr) {
    return;
  }
  auto* slot = static_cast<TObjectRef<CEntityAnimated>*>(PlayerArrayDescriptor().AppendElement(PropertyTarget(this)));
  if (slot == nullptr) {
    return;
  }
  slot->Set(character);
  character->AddListener(this);
}

void CPlayerListHolder::MoveToFront(const CLayerPart* character)
{
  const int index = IndexOf(character);
  // Covers both -1, not listed, and 0, already first.
  if (index <= 0) {
    return;
  }
  // A swap, not a shift: moving C forward in A, B, C gives C, B, A. Listeners stay as they are.
  CPersistentObject* first = m_players[0].GetObject();
  m_players[0].Set(m_players[static_cast<std::uint32_t>(index)].GetObject());
  m_players[static_cast<std::uint32_t>(index)].Set(first);
}

void CPlayerListHolder::RemoveAt(std::uint32_t index)
{
  if (index >= GetCount()) {
    return;
  }
  // An entry without a usable character has no listener to take off but is still removed, which
  // lets Clear reach zero.
  if (CLayerPart* character = GetAt(index)) {
    character->RemoveListener(this);
  }
  PlayerArrayDescriptor().RemoveElement(PropertyTarget(this), index);
}

int CPlayerListHolder::IndexOf(const CLayerPart* character) const
{
  for (std::uint32_t i = 0; i < GetCount(); ++i) {
    // The null test keeps a null argument from matching an empty reference.
    if (character != nullptr && m_players[i].GetObject() == character) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

CLayerPart* CPlayerListHolder::GetAt(std::uint32_t index) const
{
  return index < GetCount() ? dynamic_cast<CLayerPart*>(m_players[index].GetObject()) : nullptr;
}

void CPlayerListHolder::Clear()
{
  while (GetCount() > 0) {
    RemoveAt(GetCount() - 1);
  }
}

void CPlayerListHolder::ListenToAll()
{
  for (std::uint32_t i = 0; i < GetCount(); ++i) {
    if (CLayerPart* character = GetAt(i)) {
      character->AddListener(this);
    }
  }
}
