/*
 * Keeps a non-owning reference in step with its holder's place on the named object's listener
 * list, and describes such fields as properties. Set leaves the old list, stores the object and
 * joins the new list. A file read instead gives the field's slot to the reference table, and
 * JoinResolved joins afterwards. m_object is the object named and m_joined the one whose list is
 * held; they may differ until that join, or when the object keeps no list.
 */
#include "core/WeakRef.h"

#include "core/ListenerHost.h"
#include "core/NumberText.h"
#include "core/ObjectReferenceTable.h"
#include "core/ReferenceWriting.h"
#include "core/StringUtil.h"
#include "core/TextObjectFile.h"

#include <cstddef>
#include <cstdio>
#include <type_traits>

// The reference table hands back the slot it filled; it must be the
// reference itself.
static_assert(std::is_standard_layout_v<CWeakRefBase>, "the slot is the first member");

namespace
{
CListenerHost* HostOf(CPersistentObject* object)
{
  return dynamic_cast<CListenerHost*>(object);
}
} // namespace

void CWeakRefBase::Set(CPersistentObject* object)
{
  // Both are compared: a slot filled by a file read can name the object before its list is joined.
  if (object == m_object && m_joined == object) {
    return;
  }
  Leave();
  m_object = object;
  Join();
}

bool CWeakRefBase::DropOnNotice(const CPersistentObject* sender, const char* text)
{
  // The joined object counts too, since the slot may have been refilled while the old list was
  // still held.
  if (sender == nullptr || text == nullptr || (sender != m_object && sender != m_joined)) {
    return false;
  }
  if (CompareNoCase(text, "Delete") == 0) {
    // The sender's list is being destroyed with it: leaving it now would
    // touch a broadcaster in the middle of its last broadcast.
    if (m_joined == sender) {
      m_joined = nullptr;
    }
    if (m_object == sender) {
      m_object = nullptr;
    }
    return true;
  }
  if (CompareNoCase(text, "Leaving Scope") == 0) {
    if (m_joined == sender) {
      // This sender lives on, so the holder has to be taken off its list.
      Leave();
    }
    if (m_object == sender) {
      m_object = nullptr;
    }
    return true;
  }
  return false;
}

void CWeakRefBase::JoinResolved()
{
  if (m_joined == m_object) {
    return;
  }
  Leave();
  Join();
}

void CWeakRefBase::JoinResolvedSlot(CPersistentObject** slot)
{
  reinterpret_cast<CWeakRefBase*>(slot)->JoinResolved();
}

void CWeakRefBase::Leave()
{
  CPersistentObject* joined = m_joined;
  // Cleared before the call, so that a call back into this reference would find nothing left to
  // leave.
  m_joined = nullptr;
  if (joined != nullptr) {
    // Join sets m_joined only for objects that are hosts, so the cast succeeds.
    HostOf(joined)->RemoveListener(m_holder);
  }
}

void CWeakRefBase::Join()
{
  CListenerHost* host = HostOf(m_object);
  // An object without a listener list stays named, but IsListening answers false.
  if (host == nullptr || m_holder == nullptr) {
    return;
  }
  host->AddListener(m_holder);
  m_joined = m_object;
}

// --- CWeakRefProperty ---

CWeakRefProperty::CWeakRefProperty(const char* name, const CFieldAccess& access, uint32_t size, CClassInfo* baseClass,
                                   uint32_t flags)
    : CProperty(name, nullptr, access, size, flags), m_baseClass(baseClass)
{
}

CPersistentObject* CWeakRefProperty::OfMyClass(CPersistentObject* object) const
{
  // Without a base class, an object of any class is accepted.
  if (object == nullptr || (m_baseClass != nullptr && !object->IsKindOf(m_baseClass))) {
    return nullptr;
  }
  return object;
}

void CWeakRefProperty::CopyValue(void* object, void* source, const CProperty& sourceDescriptor)
{
  // A copy names the same object and so must hear of its end as well.
  CPersistentObject* named = nullptr;
  if (dynamic_cast<const CWeakRefProperty*>(&sourceDescriptor) != nullptr) {
    named = sourceDescriptor.FieldAs<CWeakRefBase>(source).GetObject();
  } else if (dynamic_cast<const CObjectRefProperty*>(&sourceDescriptor) != nullptr) {
    named = sourceDescriptor.FieldAs<CObjectRefBase>(source).GetObject();
  }
  // A source of another property type, or an object of the wrong class, clears the field.
  FieldAs<CWeakRefBase>(object).Set(OfMyClass(named));
}

void CWeakRefProperty::SetDefault(void* object)
{
  FieldAs<CWeakRefBase>(object).Clear();
}

void CWeakRefProperty::ValueToText(void* object, char* buffer)
{
  CPersistentObject* named = FieldAs<CWeakRefBase>(object).GetObject();
  std::snprintf(buffer, kValueTextSize, "%s", named != nullptr ? named->GetClassInfo()->GetClassName() : "");
}

void CWeakRefProperty::Resolve(CWeakRefBase& field, uint32_t id, CTextObjectFile& file) const
{
  file.References().ResolveReference(id, field.Slot(), m_baseClass, &CWeakRefBase::JoinResolvedSlot);
}

void CWeakRefProperty::ParseText(void* object, const char* text, CTextObjectFile* file)
{
  CWeakRefBase& field = FieldAs<CWeakRefBase>(object);
  // Leaves the old list before the table writes over the slot; text that cannot be read then
  // leaves null.
  field.Clear();
  if (file == nullptr || text == nullptr) {
    return;
  }
  // "0x00C4A2F0 (CEntityCharacter)": the class name in brackets is only a
  // comment.
  char* end = nullptr;
  const unsigned long long id = ReadUnsignedAnyBaseText(text, &end);
  // No digits were read, or the number is longer than a value's text may be.
  if (end == text || end - text >= static_cast<std::ptrdiff_t>(kValueTextSize)) {
    return;
  }
  Resolve(field, static_cast<uint32_t>(id), *file);
}

void CWeakRefProperty::WriteText(void* object, CTextObjectFile& file)
{
  WriteReferenceText(file, FieldAs<CWeakRefBase>(object).GetObject());
}

void CWeakRefProperty::WriteBinary(void* object, CTextObjectFile& file)
{
  WriteReferenceBinary(file, FieldAs<CWeakRefBase>(object).GetObject());
}

bool CWeakRefProperty::ReadBinary(void* object, CTextObjectFile& file)
{
  int32_t id = 0;
  // The ID is read first, so a read that fails leaves the field as it was.
  if (!file.ReadInt32(id)) {
    return false;
  }
  CWeakRefBase& field = FieldAs<CWeakRefBase>(object);
  field.Clear();
  Resolve(field, static_cast<uint32_t>(id), file);
  return true;
}
