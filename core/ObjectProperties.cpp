/*
 * Describes fields that hold owned objects, class pointers, references, arrays and embedded
 * objects, and gives them one set of operations: copy, default, text and binary. A descriptor
 * keeps no field values; each call gets the address of the object that has the field, or of the
 * element when the descriptor belongs to an array. Arrays pass the work on to their elements.
 * Because a reference may be filled in only at the end of a read, arrays report each element they
 * move to the reference table.
 */
#include "core/ObjectProperties.h"

#include "core/ClassRegistry.h"
#include "core/ContentLoadScope.h"
#include "core/ContentLog.h"
#include "core/ErrorReporting.h"
#include "core/NamedList.h"
#include "core/NumberText.h"
#include "core/ObjectBinary.h"
#include "core/ObjectReferenceTable.h"
#include "core/RebuildableCacheScope.h"
#include "core/ReferenceWriting.h"
#include "core/StringUtil.h"
#include "core/TextObjectFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
// A count larger than the items that follow it is damage for a load that
// checks its content; others keep the default items as before.
void ReportMissingItems(const char* arrayName, uint32_t read, uint32_t counted)
{
  if (read >= counted)
    return;
  const std::string message = "\"" + std::string(arrayName != nullptr ? arrayName : "") + "\" counts " +
                              std::to_string(counted) + " items but holds " + std::to_string(read) + ".";
  CContentLoadScope::Absorb("FATAL ERROR!", message.c_str());
}
} // namespace

namespace
{
void CopyText(char* buffer, const char* text)
{
  // The buffer must have room for kValueTextSize characters. Longer text is cut to fit, and null
  // becomes an empty string.
  std::snprintf(buffer, kValueTextSize, "%s", text ? text : "");
}

// Bytes left in the file: a damaged count never makes more elements than that.
uint32_t RemainingBytes(CTextObjectFile& file)
{
  const int32_t size = file.GetSize();
  const int32_t position = file.Tell();
  // A position at or past the end gives 0 instead of a wrapped, huge number. With a size of 100
  // and a position of 40 the answer is 60.
  return (size > position && position >= 0) ? static_cast<uint32_t>(size - position) : 0;
}

uint32_t ParseCountText(const char* text)
{
  const long long value = ReadLongLongText(SkipBlanks(text ? text : ""), nullptr);
  // Negative and zero counts become 0, and larger ones stop at the 32-bit maximum: "-3" gives 0
  // and "5000000000" gives 4294967295.
  return value > 0 ? static_cast<uint32_t>(std::min<long long>(value, UINT32_MAX)) : 0;
}

// An element moved from source to destination: reference fields waiting for the
// end of a read follow it.
void FollowMovedElement(const void* source, void* destination, uint32_t size)
{
  // The range runs from the element's first byte to one past its last, so it takes in the
  // reference fields inside the element's own storage.
  CObjectReferenceTable::RelocatePendingReferences(source, static_cast<const char*>(source) + size, destination);
}

void ForgetElement(const void* element, uint32_t size)
{
  // Must run before the element's storage is given up; otherwise a reference still waiting would
  // later be written into a slot that no longer exists.
  CObjectReferenceTable::ForgetPendingReferences(element, static_cast<const char*>(element) + size);
}
} // namespace

// --- CObjectProperty ---

CObjectProperty::CObjectProperty(const char* name, const CFieldAccess& access, uint32_t size, CClassInfo* baseClass,
                                 uint32_t flags, CClassInfo* defaultClass)
    : TSetterProperty(name, nullptr, access, size, flags), m_baseClass(baseClass), m_defaultClass(defaultClass)
{
}

CClassInfo* CObjectProperty::GetBaseClass() const
{
  // Only a class that was found is remembered, so a name that is not registered yet is looked up
  // again on the next call. A null answer means that no restriction applies, as MayHold and
  // ParseText show.
  if (!m_baseClass && m_baseClassName)
    m_baseClass = CClassRegistry::Get().FindClass(m_baseClassName);
  return m_baseClass;
}

void CObjectProperty::Adopt(void* owner, CPersistentObject* created)
{
  // The field becomes the owner of the new object. For an array element, owner is the address of
  // the element's storage and not a CPersistentObject, so the cast below would be wrong and
  // attaching is left out.
  FieldAs<CObjectPtrBase>(owner).Reset(created);
  if (created && !IsElementDescriptor())
    created->AttachToOwner(static_cast<CPersistentObject*>(owner));
}

bool CObjectProperty::MayHold(const char* className) const
{
  // The answer is false only when both classes are known and the named one does not derive from
  // the base.
  const CClassInfo* base = GetBaseClass();
  const CClassInfo* named = CClassRegistry::Get().FindClass(className);
  // An unknown name goes on to the registry, whose error names it.
  return base == nullptr || named == nullptr || named->IsDerivedFrom(base);
}

void CObjectProperty::CopyValue(void* object, void* source, const CProperty& sourceDescriptor)
{
  CPersistentObject* from = sourceDescriptor.FieldAs<CObjectPtrBase>(source).GetObject();
  // The target gets a clone of its own, so the two fields never share an owned object. The clone
  // is made before Reset lets go of the old object.
  FieldAs<CObjectPtrBase>(object).Reset(from ? from->Clone() : nullptr);
}

// Constructs an empty pointer in raw storage. Calling this on a field that already holds an object
// would lose that object without deleting it.
void CObjectProperty::ConstructField(void* object)
{
  ::new (Field(object)) CObjectPtrBase();
}

void CObjectProperty::DestroyField(void* object)
{
  // Ends the pointer's lifetime only; the storage around it still belongs to whoever allocated it.
  FieldAs<CObjectPtrBase>(object).~CObjectPtrBase();
}

CClassInfo* CObjectProperty::GetDefaultClass()
{
  // Works as in GetBaseClass: the name is looked up again until the class is found.
  if (!m_defaultClass && m_defaultClassName)
    m_defaultClass = CClassRegistry::Get().FindClass(m_defaultClassName);
  return m_defaultClass;
}

void CObjectProperty::SetDefault(void* object)
{
  // Without a default class the field's default is empty. A setter is offered the null first, and
  // the field is touched directly only when no setter took it.
  if (!GetDefaultClass()) {
    if (!CallSetter(object, nullptr))
      FieldAs<CObjectPtrBase>(object).Reset();
    return;
  }
  // m_defaultClass can be used directly, because the GetDefaultClass call above has filled it in.
  CPersistentObject* created = m_defaultClass->Create();
  if (created)
    created->ResetProperties();
  // The object has its default values before the setter sees it. When the setter takes it, Adopt
  // is not called, so the new object has to be attached to its owner here.
  if (CallSetter(object, created)) {
    if (created)
      created->AttachToOwner(static_cast<CPersistentObject*>(object));
    return;
  }
  Adopt(object, created);
}

void CObjectProperty::AfterLoadHook(void* object)
{
  if (CPersistentObject* held = FieldAs<CObjectPtrBase>(object).GetObject())
    held->AfterLoadHook();
}

void CObjectProperty::AfterLoad(void* object)
{
  if (CPersistentObject* held = FieldAs<CObjectPtrBase>(object).GetObject())
    held->AfterLoad();
}

void CObjectProperty::ValueToText(void* object, char* buffer)
{
  CPersistentObject* held = FieldAs<CObjectPtrBase>(object).GetObject();
  CopyText(buffer, held ? held->GetClassInfo()->GetClassName() : "");
}

// The text is a class name, and the object's own block follows in the file. An object whose class
// already matches, ignoring case, stays and is read into; otherwise the field is emptied and a new
// object is made.
void CObjectProperty::ParseText(void* object, const char* text, CTextObjectFile* file)
{
  CObjectPtrBase& field = FieldAs<CObjectPtrBase>(object);
  // WriteText puts an empty line for an empty field and no block after it, so there is nothing to
  // skip in the file here.
  if (!text || !text[0]) {
    field.Reset();
    return;
  }
  CPersistentObject* held = field.GetObject();
  if (!held || CompareNamesNoCase(held->GetClassInfo()->GetClassName(), text) != 0) {
    field.Reset();
    // One registry lookup serves both the check and the making; an unknown or
    // abstract name goes on to the registry, whose error names it.
    const CClassInfo* base = GetBaseClass();
    const CClassInfo* named = CClassRegistry::Get().FindClass(text);
    if (base == nullptr || named == nullptr || named->IsDerivedFrom(base)) {
      CPersistentObject* created = named != nullptr && !named->IsAbstract() ? named->Create() : nullptr;
      // CreateObject may also return null; the field then stays empty and the block is skipped at
      // the end.
      Adopt(object, created != nullptr ? created : CClassRegistry::Get().CreateObject(text));
    } else {
      // A load that checks its content hears of the class that does not
      // belong here; others skip the object as before.
      const std::string message =
          "\"" + QuoteContent(text) + "\" stands where a \"" + std::string(base->GetClassName()) + "\" belongs.";
      CContentLoadScope::Absorb("FATAL ERROR!", message.c_str());
    }
    // Fetched again, because the old object is gone and the field now holds the new one or
    // nothing.
    held = field.GetObject();
  }
  // Without a file the text only chooses the class; there is no block to read.
  if (!file)
    return;
  if (held) {
    held->LoadFromText(*file);
    return;
  }
  // Nothing was made: skip the block that belongs to the missing object.
  SkipObjectBlock(*file);
}

void CObjectProperty::WriteText(void* object, CTextObjectFile& file)
{
  if (CPersistentObject* held = FieldAs<CObjectPtrBase>(object).GetObject())
    WriteObjectText(held, file);
  else
    file.WriteLine("");
}

void CObjectProperty::WriteBinary(void* object, CTextObjectFile& file)
{
  CPersistentObject* held = FieldAs<CObjectPtrBase>(object).GetObject();
  // The name comes first, since ReadBinary needs it to make the object before it can read the
  // record. An empty name stands for an empty field and has no record after it.
  file.WriteCountedString(held ? held->GetClassInfo()->GetClassName() : "");
  if (held)
    WriteObjectBinary(held, file);
}

bool CObjectProperty::ReadBinary(void* object, CTextObjectFile& file)
{
  // Emptied first, so a read that fails before a new object is made leaves no old object behind.
  FieldAs<CObjectPtrBase>(object).Reset();
  // Class names have at most 99 characters.
  char name[100];
  if (!file.ReadCountedString(name, sizeof name))
    return false;
  // An empty name is a valid empty field and not a failure.
  if (!name[0])
    return true;
  if (CRebuildableCacheScope::IsActive()) {
    // In a cache that can be built again, a class nobody can make is damage.
    const CClassInfo* info = CClassRegistry::Get().FindClass(name);
    if (info == nullptr || info->IsAbstract())
      return false;
  }
  // A class that does not belong here fails the read, whereas ParseText skips the object's block
  // and carries on.
  if (!MayHold(name))
    return false;
  Adopt(object, CClassRegistry::Get().CreateObject(name));
  CPersistentObject* held = FieldAs<CObjectPtrBase>(object).GetObject();
  // This also fails when the registry made no object, since the record that follows would then
  // have no reader.
  return held && ReadObjectBinary(held, file);
}

// Ownership passes to the new place without cloning. The destination must be raw storage, and the
// source is raw storage afterwards; Release has emptied the source pointer, so ending it does not
// delete the object.
void CObjectProperty::MoveElem(void* destination, void* source) const
{
  auto& from = *static_cast<CObjectPtrBase*>(source);
  auto* to = ::new (destination) CObjectPtrBase();
  to->Reset(from.Release());
  from.~CObjectPtrBase();
}

// --- CClassInfoProperty ---

CClassInfoProperty::CClassInfoProperty(const char* name, const CFieldAccess& access, uint32_t size,
                                       CClassInfo* baseClass, uint32_t flags, CClassInfo* defaultClass)
    : CProperty(name, nullptr, access, size, flags), m_baseClass(baseClass), m_defaultClass(defaultClass)
{
}

void CClassInfoProperty::CopyValue(void* object, void* source, const CProperty& sourceDescriptor)
{
  // The field is a plain pointer to a registered class. Nothing is owned, so copying the pointer
  // is enough and there is nothing to free.
  FieldAs<CClassInfo*>(object) = sourceDescriptor.FieldAs<CClassInfo*>(source);
}

void CClassInfoProperty::ConstructField(void* object)
{
  FieldAs<CClassInfo*>(object) = nullptr;
}

void CClassInfoProperty::SetDefault(void* object)
{
  FieldAs<CClassInfo*>(object) = m_defaultClass;
}

void CClassInfoProperty::ValueToText(void* object, char* buffer)
{
  const CClassInfo* info = FieldAs<CClassInfo*>(object);
  CopyText(buffer, info ? info->GetClassName() : "");
}

void CClassInfoProperty::ParseText(void* object, const char* text, CTextObjectFile*)
{
  // Empty text and an unknown class name both leave the field null, and no error is reported from
  // here.
  FieldAs<CClassInfo*>(object) = (text && text[0]) ? CClassRegistry::Get().FindClass(text) : nullptr;
}

void CClassInfoProperty::WriteBinary(void* object, CTextObjectFile& file)
{
  const CClassInfo* info = FieldAs<CClassInfo*>(object);
  file.WriteCountedString(info ? info->GetClassName() : "");
}

bool CClassInfoProperty::ReadBinary(void* object, CTextObjectFile& file)
{
  char name[100];
  if (!file.ReadCountedString(name, sizeof name))
    return false;
  // An unknown name gives null but still counts as a successful read; only a string that cannot be
  // read fails.
  FieldAs<CClassInfo*>(object) = name[0] ? CClassRegistry::Get().FindClass(name) : nullptr;
  return true;
}

// --- CObjectRefProperty ---

CObjectRefProperty::CObjectRefProperty(const char* name, const CFieldAccess& access, uint32_t size,
                                       CClassInfo* baseClass, uint32_t flags)
    : CProperty(name, nullptr, access, size, flags), m_baseClass(baseClass)
{
}

void CObjectRefProperty::CopyValue(void* object, void* source, const CProperty& sourceDescriptor)
{
  // Both fields then refer to the same target, unlike CObjectProperty, which clones the object it
  // owns.
  FieldAs<CObjectRefBase>(object).Set(sourceDescriptor.FieldAs<CObjectRefBase>(source).GetObject());
}

void CObjectRefProperty::ConstructField(void* object)
{
  ::new (Field(object)) CObjectRefBase();
}

void CObjectRefProperty::SetDefault(void* object)
{
  FieldAs<CObjectRefBase>(object).Set(nullptr);
}

void CObjectRefProperty::ValueToText(void* object, char* buffer)
{
  CPersistentObject* target = FieldAs<CObjectRefBase>(object).GetObject();
  CopyText(buffer, target ? target->GetClassInfo()->GetClassName() : "");
}

void CObjectRefProperty::ParseText(void* object, const char* text, CTextObjectFile* file)
{
  CObjectRefBase& field = FieldAs<CObjectRefBase>(object);
  // Cleared before the text is looked at, so missing text, text without a number or a missing file
  // leaves a null reference and not the old target.
  field.Set(nullptr);
  if (!file || !text)
    return;
  // "0x00C4A2F0 (CEntityCharacter)": the class name in brackets is only a
  // comment; the number ends before it. Only the first characters of a value
  // count, as in every value's text.
  char* end = nullptr;
  const unsigned long long id = ReadUnsignedAnyBaseText(text, &end);
  // If end has not moved, there was no number. In the example above the number ends after 10
  // characters, well before the blank and the bracket matter.
  if (end == text || end - text >= static_cast<std::ptrdiff_t>(kValueTextSize))
    return;
  // The slot's address is handed over, and not a value taken back, because the target may be read
  // later in the file. This is why a field must not change its address unnoticed during a read.
  file->References().ResolveReference(static_cast<uint32_t>(id), field.Slot(), m_baseClass);
}

void CObjectRefProperty::WriteText(void* object, CTextObjectFile& file)
{
  WriteReferenceText(file, FieldAs<CObjectRefBase>(object).GetObject());
}

void CObjectRefProperty::WriteBinary(void* object, CTextObjectFile& file)
{
  WriteReferenceBinary(file, FieldAs<CObjectRefBase>(object).GetObject());
}

bool CObjectRefProperty::ReadBinary(void* object, CTextObjectFile& file)
{
  int32_t id = 0;
  if (!file.ReadInt32(id))
    return false;
  // Touched only after the number has been read, so a failed read leaves the old target. An id
  // whose target is not known yet is no failure here.
  CObjectRefBase& field = FieldAs<CObjectRefBase>(object);
  field.Set(nullptr);
  file.References().ResolveReference(static_cast<uint32_t>(id), field.Slot(), m_baseClass);
  return true;
}

// --- CObjectArrayProperty ---

CObjectArrayProperty::CObjectArrayProperty(const char* name, const CFieldAccess& access, uint32_t size,
                                           CClassInfo* elementClass, bool hasCapacity, uint32_t flags)
    : CProperty(name, nullptr, access, size, flags), m_elementClass(elementClass), m_hasCapacity(hasCapacity)
{
}

CPersistentObject* CObjectArrayProperty::GetElement(void* owner, uint32_t index) const
{
  const CObjectArrayBase& array = Array(owner);
  if (index >= array.m_count)
    return nullptr;
  // Elements are as large as the element class and not as CPersistentObject, so the step is
  // counted in bytes. With an instance size of 48, index 2 lies at byte 96.
  const size_t offset = static_cast<size_t>(index) * m_elementClass->GetInstanceSize();
  return reinterpret_cast<CPersistentObject*>(reinterpret_cast<char*>(array.m_items) + offset);
}

// Drops the old elements and makes count new ones; nothing is carried over. Use Resize when the
// contents must survive.
void CObjectArrayProperty::ReplaceArray(void* owner, uint32_t count)
{
  CObjectArrayBase& array = Array(owner);
  if (array.m_items)
    m_elementClass->GetLifetime().deleteArray(array.m_items);
  array.m_items = count ? m_elementClass->CreateArray(count) : nullptr;
  // If the array could not be made, the count stays 0 so that it matches the null pointer.
  // ReadBinary compares the counts to notice this.
  array.m_count = array.m_items ? count : 0;
  array.m_capacity = array.m_count;
}

// Changes the count to n and opens or closes the gap at position; a negative position means the
// end. All slots up to the capacity hold constructed objects, so elements are moved by copying
// their properties, and leftover slots past the count are not destroyed.
void CObjectArrayProperty::Resize(void* owner, uint32_t n, int position)
{
  CObjectArrayBase& array = Array(owner);
  const uint32_t old = array.m_count;
  const uint32_t size = m_elementClass->GetInstanceSize();
  // The gap is kept between 0 and the smaller of the old and new counts, so a position out of
  // range acts at the nearest end.
  const uint32_t gap =
      static_cast<uint32_t>(std::clamp<int64_t>(position < 0 ? std::min(old, n) : position, 0, std::min(old, n)));
  uint32_t capacity = n;
  // With spare capacity the storage doubles the needed count when it is too small and never
  // shrinks here: a capacity of 4 and a new count of 5 give 10. Without it, each call makes a new
  // array of exactly n.
  if (m_hasCapacity)
    capacity = n > array.m_capacity ? 2 * n : array.m_capacity;
  const auto at = [&](CPersistentObject* items, uint32_t i) {
    return reinterpret_cast<CPersistentObject*>(reinterpret_cast<char*>(items) + static_cast<size_t>(i) * size);
  };
  if (m_hasCapacity && capacity == array.m_capacity && array.m_items) {
    if (n < old) {
      const uint32_t removed = old - n;
      // Closing a gap copies upward from the lowest index, so no source is overwritten before it
      // is read. Going from 5 to 3 at position 1 copies 3 to 1 and then 4 to 2.
      for (uint32_t i = gap; i < n; ++i) {
        at(array.m_items, i)->CopyPropertiesFrom(*at(array.m_items, i + removed));
        FollowMovedElement(at(array.m_items, i + removed), at(array.m_items, i), size);
      }
    } else if (n > old) {
      const uint32_t added = n - old;
      // Opening a gap starts from the last element for the same reason: going from 3 to 5 at
      // position 1 copies 2 to 4 and then 1 to 3. The loop tests before it decrements, so the
      // unsigned index is safe to run down to 0.
      for (uint32_t i = old; i-- > gap;) {
        at(array.m_items, i + added)->CopyPropertiesFrom(*at(array.m_items, i));
        FollowMovedElement(at(array.m_items, i), at(array.m_items, i + added), size);
      }
      // The opened slots still hold the values of elements that moved away, or leftovers from
      // before, so they go back to their defaults.
      for (uint32_t i = gap; i < gap + added; ++i)
        at(array.m_items, i)->ResetProperties();
    }
  } else {
    // The new array is made before the old one is touched; when that fails, the array keeps its
    // elements and its count.
    CPersistentObject* fresh = capacity ? m_elementClass->CreateArray(capacity) : nullptr;
    if (capacity && !fresh)
      return;
    // At most one of shift and skip is not 0. From 3 to 5 at position 1, shift is 2 and elements
    // 0, 1, 2 go to 0, 3, 4. From 5 to 3 at position 1, skip is 2 and elements 0, 3, 4 go to 0, 1,
    // 2.
    const uint32_t kept = std::min(old, n);
    const uint32_t shift = n > old ? n - old : 0;
    const uint32_t skip = old > n ? old - n : 0;
    for (uint32_t i = 0; i < kept; ++i) {
      const uint32_t from = i < gap ? i : i + skip;
      const uint32_t to = i < gap ? i : i + shift;
      at(fresh, to)->CopyPropertiesFrom(*at(array.m_items, from));
      FollowMovedElement(at(array.m_items, from), at(fresh, to), size);
    }
    for (uint32_t i = gap; i < gap + shift; ++i)
      at(fresh, i)->ResetProperties();
    if (array.m_items)
      m_elementClass->GetLifetime().deleteArray(array.m_items);
    array.m_items = fresh;
  }
  array.m_count = n;
  array.m_capacity = capacity;
}

void CObjectArrayProperty::CopyValue(void* object, void* source, const CProperty& sourceDescriptor)
{
  const auto& from = sourceDescriptor.FieldAs<CObjectArrayBase>(source);
  // The cast is unchecked: the caller must pass a descriptor of the same kind. The source is
  // walked with its own descriptor, since its field may lie elsewhere.
  const auto& fromDescriptor = static_cast<const CObjectArrayProperty&>(sourceDescriptor);
  // Going through 0 first means that no old element is carried over and each one starts from its
  // defaults before the copy.
  Resize(object, 0);
  Resize(object, from.m_count);
  for (uint32_t i = 0; i < from.m_count; ++i)
    GetElement(object, i)->CopyPropertiesFrom(*fromDescriptor.GetElement(source, i));
}

void CObjectArrayProperty::SetDefault(void* object)
{
  // Gives up the storage as well, whereas Resize to 0 may keep it as spare capacity.
  ReplaceArray(object, 0);
}

void CObjectArrayProperty::AfterLoadHook(void* object)
{
  for (uint32_t i = 0; i < Array(object).m_count; ++i)
    GetElement(object, i)->AfterLoadHook();
}

void CObjectArrayProperty::AfterLoad(void* object)
{
  for (uint32_t i = 0; i < Array(object).m_count; ++i)
    GetElement(object, i)->AfterLoad();
}

void CObjectArrayProperty::ValueToText(void* object, char* buffer)
{
  // As a single value an array is only its count, which ParseCount can read back.
  std::snprintf(buffer, kValueTextSize, "%u", Array(object).m_count);
}

void CObjectArrayProperty::ParseCount(void* owner, const char* text)
{
  Resize(owner, ParseCountText(text));
}

void CObjectArrayProperty::ParseText(void* object, const char* text, CTextObjectFile* file)
{
  // Without a file there is only the count, and the elements get default values.
  if (!file) {
    ParseCount(object, text);
    return;
  }
  Resize(object, 0);
  char buffer[kTextLineSize];
  if (!file->ReadLine(buffer, sizeof buffer)) // the "{" line
    return;
  // Two layouts are read. After an "Array Count=" line, next walks through elements that already
  // exist; without one, the array grows by one for each element line.
  bool counted = false;
  uint32_t next = 0;
  while (file->ReadLine(buffer, sizeof buffer)) {
    // An empty line ends the array just as the closing brace does.
    if (!buffer[0])
      break;
    const char* line = SkipBlanks(buffer);
    if (line[0] == '}')
      break;
    if (StartsWithNoCase(line, "Array Count=")) {
      // Every element takes at least one line: a count beyond the file's size is damage.
      const uint32_t n = std::min(ParseCountText(line + 12), RemainingBytes(*file));
      // The count line starts the array afresh: elements read before it are dropped and filling
      // begins again at 0.
      ReplaceArray(object, n);
      counted = true;
      next = 0;
      continue;
    }
    // Also covers more items than counted: after a count of 2, a third item finds next at 2, and
    // the array grows to 3.
    if (!counted || next >= Array(object).m_count) {
      next = Array(object).m_count;
      Resize(object, next + 1);
    }
    CPersistentObject* element = GetElement(object, next);
    // Null here means that Resize could not get the storage for the new element.
    if (!element)
      return;
    element->LoadFromText(*file);
    if (counted)
      ++next;
  }
  // Only a written count can be too large. With a count of 3 and two items, the third element
  // keeps its defaults and the shortage is reported.
  if (counted)
    ReportMissingItems(GetName(), next, Array(object).m_count);
}

void CObjectArrayProperty::WriteText(void* object, CTextObjectFile& file)
{
  const CObjectArrayBase& array = Array(object);
  file.WriteLine("Array");
  file.WriteLine("{");
  file.Indent();
  char line[64];
  std::snprintf(line, sizeof line, "Array Count=%u", array.m_count);
  file.WriteLine(line);
  for (uint32_t i = 0; i < array.m_count; ++i) {
    // No line end here: the element's own text completes the line.
    file.WriteText("Array Item=");
    WriteObjectText(GetElement(object, i), file);
  }
  file.Unindent();
  file.WriteLine("}");
}

void CObjectArrayProperty::WriteBinary(void* object, CTextObjectFile& file)
{
  const CObjectArrayBase& array = Array(object);
  // Only the count goes before the records. The element class is fixed by the descriptor, so no
  // class name is written for each element.
  file.WriteInt32(static_cast<int32_t>(array.m_count));
  for (uint32_t i = 0; i < array.m_count; ++i)
    WriteObjectBinary(GetElement(object, i), file);
}

bool CObjectArrayProperty::ReadBinary(void* object, CTextObjectFile& file)
{
  int32_t count = 0;
  if (!file.ReadInt32(count) || count < 0)
    return false;
  // Every record takes at least its tag and signature.
  if (static_cast<uint32_t>(count) > RemainingBytes(file) / 8)
    return false;
  // The check above keeps a damaged count from asking for huge storage: with 80 bytes left, at
  // most 10 elements are accepted.
  ReplaceArray(object, static_cast<uint32_t>(count));
  for (uint32_t i = 0; i < Array(object).m_count; ++i) {
    if (!ReadObjectBinary(GetElement(object, i), file))
      return false;
  }
  // The counts differ when the storage could not be made; the loop then had nothing to read, and
  // the read must still fail.
  return Array(object).m_count == static_cast<uint32_t>(count);
}

// --- CArrayProperty ---

CArrayProperty::CArrayProperty(const char* name, const CFieldAccess& access, uint32_t size, CProperty* element,
                               bool hasCapacity, uint32_t flags, CNamedList* indexList)
    : CProperty(name, nullptr, access, size, flags), m_element(element), m_hasCapacity(hasCapacity),
      m_indexList(indexList)
{
  // From here on the element descriptor takes the address of an element and not of an owning
  // object. This array owns it: copying the array descriptor clones it, and the destructor deletes
  // it. The index list is only pointed to.
  m_element->MakeElementDescriptor();
}

CArrayProperty::CArrayProperty(const CArrayProperty& other)
    : CProperty(other), m_element(other.m_element->Clone()), m_hasCapacity(other.m_hasCapacity),
      m_indexList(other.m_indexList)
{
}

CArrayProperty::~CArrayProperty()
{
  delete m_element;
}

void* CArrayProperty::GetElement(void* owner, uint32_t index) const
{
  const CArrayBase& array = Array(owner);
  if (index >= array.m_count)
    return nullptr;
  return static_cast<char*>(array.m_items) + static_cast<size_t>(index) * m_element->ElemSize();
}

// Changes the count as CObjectArrayProperty does, with the gap at position or at the end. Here,
// though, slots past the count are raw storage: an element is constructed when it enters the array
// and destroyed when it leaves. With exact set, the capacity becomes n and no spare room is kept.
void CArrayProperty::Resize(void* owner, uint32_t n, int position, bool exact)
{
  CArrayBase& array = Array(owner);
  const uint32_t old = array.m_count;
  const uint32_t stride = m_element->ElemSize();
  const uint32_t gap =
      static_cast<uint32_t>(std::clamp<int64_t>(position < 0 ? std::min(old, n) : position, 0, std::min(old, n)));
  uint32_t capacity = n;
  if (m_hasCapacity && !exact) {
    capacity = array.m_capacity;
    // Storage is cut down only when less than a sixteenth is used and it is larger than 20. With a
    // capacity of 320, a count of 19 is below 20 and gives 19 + 1 = 20. Growing past the capacity
    // doubles the count, so 5 elements in room for 4 give 10.
    if (n < capacity / 16 && capacity > 20)
      capacity = n + n / 16;
    if (n > capacity)
      capacity = 2 * n;
  }
  const auto at = [stride](void* items, uint32_t i) {
    return static_cast<void*>(static_cast<char*>(items) + static_cast<size_t>(i) * stride);
  };
  const auto move = [&](void* from, void* to) {
    // MoveElem takes the destination first. It builds the element there and leaves the source slot
    // raw.
    m_element->MoveElem(to, from);
    FollowMovedElement(from, to, stride);
  };
  const auto create = [&](void* element) {
    // SetDefault expects a live field, so the raw slot must be constructed first.
    m_element->ConstructField(element);
    m_element->SetDefault(element);
  };
  const auto destroy = [&](void* element) {
    // Waiting references are forgotten while the range still belongs to this element, before the
    // slot can be used by another.
    ForgetElement(element, stride);
    m_element->DestroyField(element);
  };
  // A null array with capacity 0 also belongs here: the new count is then 0 and there is nothing
  // to move or allocate.
  if (capacity == array.m_capacity && (array.m_items || capacity == 0)) {
    if (n < old) {
      const uint32_t removed = old - n;
      // The removed elements go first, which leaves raw slots for the moves. From 5 to 3 at
      // position 1 this destroys 1 and 2, then moves 3 to 1 and 4 to 2, so each destination is raw
      // when it is filled.
      for (uint32_t i = gap; i < gap + removed; ++i)
        destroy(at(array.m_items, i));
      for (uint32_t i = gap; i < n; ++i)
        move(at(array.m_items, i + removed), at(array.m_items, i));
    } else if (n > old) {
      const uint32_t added = n - old;
      // Runs from the last element down so that each destination is raw. From 3 to 5 at position 1
      // it moves 2 to 4 and 1 to 3, and the new elements are built in slots 1 and 2.
      for (uint32_t i = old; i-- > gap;)
        move(at(array.m_items, i), at(array.m_items, i + added));
      for (uint32_t i = gap; i < gap + added; ++i)
        create(at(array.m_items, i));
    }
  } else {
    void* fresh = capacity ? m_element->AllocArray(capacity) : nullptr;
    // Returns before anything is destroyed or moved, so a failed allocation leaves the array as it
    // was. AppendElement then returns null.
    if (capacity && !fresh)
      return;
    const uint32_t kept = std::min(old, n);
    const uint32_t shift = n > old ? n - old : 0;
    const uint32_t skip = old > n ? old - n : 0;
    // The removed elements are ended in the old storage, because the loop below steps over them.
    for (uint32_t i = gap; i < gap + skip; ++i)
      destroy(at(array.m_items, i));
    for (uint32_t i = 0; i < kept; ++i) {
      const uint32_t from = i < gap ? i : i + skip;
      const uint32_t to = i < gap ? i : i + shift;
      move(at(array.m_items, from), at(fresh, to));
    }
    for (uint32_t i = gap; i < gap + shift; ++i)
      create(at(fresh, i));
    // By now each old element has been moved out or destroyed, so only the storage is left to
    // free.
    m_element->FreeArray(array.m_items);
    array.m_items = fresh;
  }
  array.m_count = n;
  array.m_capacity = capacity;
}

void* CArrayProperty::AppendElement(void* owner)
{
  const uint32_t count = Array(owner).m_count;
  Resize(owner, count + 1);
  // The new element has its default value. The pointer holds only until the next resize, which may
  // move the elements.
  return GetElement(owner, count);
}

void CArrayProperty::RemoveElement(void* owner, uint32_t index)
{
  const uint32_t count = Array(owner).m_count;
  // An index past the end is ignored. Later elements move down by one, so their order is kept.
  if (index < count)
    Resize(owner, count - 1, static_cast<int>(index));
}

void CArrayProperty::CopyValue(void* object, void* source, const CProperty& sourceDescriptor)
{
  const auto& fromDescriptor = static_cast<const CArrayProperty&>(sourceDescriptor);
  const uint32_t count = sourceDescriptor.FieldAs<CArrayBase>(source).m_count;
  // Emptied first, so that old elements are ended and not moved along. The second call then makes
  // default elements for CopyValue to fill.
  Resize(object, 0);
  Resize(object, count);
  for (uint32_t i = 0; i < count; ++i)
    m_element->CopyValue(GetElement(object, i), fromDescriptor.GetElement(source, i), *fromDescriptor.m_element);
}

void CArrayProperty::SetDefault(void* object)
{
  // With an index list the array has one default element for each name in the list: four names
  // give four elements. Without a list the default is an empty array.
  Resize(object, 0);
  if (m_indexList)
    Resize(object, static_cast<uint32_t>(std::max(0, m_indexList->GetCount())));
}

void CArrayProperty::AfterLoadHook(void* object)
{
  for (uint32_t i = 0; i < Array(object).m_count; ++i)
    m_element->AfterLoadHook(GetElement(object, i));
}

void CArrayProperty::AfterLoad(void* object)
{
  for (uint32_t i = 0; i < Array(object).m_count; ++i)
    m_element->AfterLoad(GetElement(object, i));
}

void CArrayProperty::ValueToText(void* object, char* buffer)
{
  std::snprintf(buffer, kValueTextSize, "%u", Array(object).m_count);
}

void CArrayProperty::ParseCount(void* owner, const char* text)
{
  Resize(owner, ParseCountText(text));
}

namespace
{
// Older data may write an array's elements under their alternate name.
bool IsElementAlternateName(const CProperty& element, const char* key)
{
  const char* alternate = element.GetAlternateName();
  return alternate != nullptr && CompareNamesNoCase(key, alternate) == 0;
}
} // namespace

void CArrayProperty::ParseText(void* object, const char* text, CTextObjectFile* file)
{
  if (!file) {
    ParseCount(object, text);
    return;
  }
  // With an index list the size is given by the list and the lines find their element by name, in
  // any order. Elements that the file does not mention keep the values they had.
  if (!m_indexList)
    Resize(object, 0);
  char buffer[kTextLineSize];
  if (!file->ReadLine(buffer, sizeof buffer)) // the "{" line
    return;
  // recorded is the number of items expected so far, next the slot for the next item, and depth
  // the number of braces opened at this level. Without depth, the end of a nested block would be
  // taken for the end of the array.
  uint32_t recorded = 0;
  uint32_t next = 0;
  int depth = 0;
  while (file->ReadLine(buffer, sizeof buffer)) {
    if (!buffer[0])
      break;
    const char* line = SkipBlanks(buffer);
    if (line[0] == '{') {
      ++depth;
      continue;
    }
    if (line[0] == '}') {
      if (depth == 0)
        break;
      --depth;
      continue;
    }
    char* equals = FindCharInLine(const_cast<char*>(line), '=');
    // A line without "=" carries no item and is passed over. Otherwise the line is split in place
    // inside buffer, so key and value stay good only until the next line is read.
    if (!equals)
      continue;
    *equals = '\0';
    const char* key = line;
    const char* value = equals + 1;
    // The count's key is rare and the element's name is mostly spelled as
    // written: cheap first looks before the case-insensitive comparisons.
    const char* elementName = m_element->GetName();
    // Setting bit 0x20 turns an ASCII capital into its small letter: 'I' is 0x49 and becomes 0x69,
    // 'i'.
    if ((key[0] | 0x20) == 'i' && CompareNamesNoCase(key, "Item Count") == 0) {
      recorded = std::min(ParseCountText(value), RemainingBytes(*file));
      Resize(object, recorded);
    } else if (m_indexList) {
      // A name that the list does not know is passed over without a report.
      const int index = m_indexList->Find(key);
      if (void* element = index >= 0 ? GetElement(object, static_cast<uint32_t>(index)) : nullptr)
        m_element->ParseText(element, value, file);
    } else if ((elementName != nullptr && SameText(key, elementName)) || CompareNamesNoCase(key, elementName) == 0 ||
               IsElementAlternateName(*m_element, key)) {
      // The array grows when the file holds more items than it counted, or never gave a count.
      // After a count of 2, a third item has next at 2, so the size and recorded both become 3.
      if (next >= recorded || next >= Array(object).m_count) {
        Resize(object, std::max(next + 1, Array(object).m_count));
        recorded = std::max(recorded, next + 1);
      }
      m_element->ParseText(GetElement(object, next), value, file);
      ++next;
    }
  }
  // With a list there is no written count to compare. Otherwise, a count of 4 followed by three
  // items leaves the fourth at its default and is reported.
  if (!m_indexList)
    ReportMissingItems(GetName(), next, recorded);
}

void CArrayProperty::WriteText(void* object, CTextObjectFile& file)
{
  const CArrayBase& array = Array(object);
  file.WriteLine("Array");
  file.WriteLine("{");
  file.Indent();
  char line[kValueTextSize + 64];
  // The count line is left out with an index list, since the list gives the size when the text is
  // read.
  if (!m_indexList) {
    std::snprintf(line, sizeof line, "%s=%d", "Item Count", static_cast<int>(array.m_count));
    file.WriteLine(line);
  }
  for (uint32_t i = 0; i < array.m_count; ++i) {
    // With a list each line is named after its entry; without one, all lines carry the element
    // descriptor's name, and their order gives the index.
    const char* key = m_indexList ? m_indexList->GetName(static_cast<int>(i)) : m_element->GetName();
    file.WriteText(key ? key : "");
    file.WriteText("=");
    m_element->WriteText(GetElement(object, i), file);
  }
  file.Unindent();
  file.WriteLine("}");
}

void CArrayProperty::WriteBinary(void* object, CTextObjectFile& file)
{
  const CArrayBase& array = Array(object);
  file.WriteInt32(static_cast<int32_t>(array.m_count));
  for (uint32_t i = 0; i < array.m_count; ++i) {
    // The name goes before each value, so that ReadBinary finds the element by name even if the
    // list's order has changed.
    if (m_indexList) {
      const char* key = m_indexList->GetName(static_cast<int>(i));
      file.WriteCountedString(key ? key : "");
    }
    m_element->WriteBinary(GetElement(object, i), file);
  }
}

bool CArrayProperty::ReadBinary(void* object, CTextObjectFile& file)
{
  Resize(object, 0);
  int32_t count = 0;
  // Each item is taken to need at least one byte, so a count above the bytes left is refused
  // before any storage is made.
  if (!file.ReadInt32(count) || count < 0 || static_cast<uint32_t>(count) > RemainingBytes(file))
    return false;
  // With a list the size comes from the list, while count stays the number of named records in the
  // file; the two may differ.
  const uint32_t size =
      m_indexList ? static_cast<uint32_t>(std::max(0, m_indexList->GetCount())) : static_cast<uint32_t>(count);
  // Sized before any element is read, so reference fields never move meanwhile.
  Resize(object, size, -1, true);
  if (!m_indexList) {
    for (uint32_t i = 0; i < size; ++i) {
      if (!m_element->ReadBinary(GetElement(object, i), file))
        return false;
    }
    return true;
  }
  for (int32_t i = 0; i < count; ++i) {
    char name[kTextLineSize];
    if (!file.ReadCountedString(name, sizeof name))
      return false;
    const int index = m_indexList->Find(name);
    void* element = index >= 0 ? GetElement(object, static_cast<uint32_t>(index)) : nullptr;
    // An unknown name ends the read, where ParseText passes over the line: without an element
    // there is nothing here that can read past its value.
    if (!element || !m_element->ReadBinary(element, file))
      return false;
  }
  return true;
}

// --- CEmbeddedObjectProperty ---

CEmbeddedObjectProperty::CEmbeddedObjectProperty(const char* name, const CFieldAccess& access, uint32_t size,
                                                 CClassInfo* classInfo, uint32_t flags)
    : CProperty(name, nullptr, access, size, flags), m_classInfo(classInfo)
{
}

CPersistentObject* CEmbeddedObjectProperty::Embedded(void* object) const
{
  // Class fields reach the object part through their accessor; array elements
  // are raw storage holding one instance.
  if (IsElementDescriptor())
    return m_classInfo->GetLifetime().objectAt(object);
  // A cast from a void pointer does not adjust the address, so the accessor must already give the
  // address of the CPersistentObject part.
  return static_cast<CPersistentObject*>(Field(object));
}

void CEmbeddedObjectProperty::CopyValue(void* object, void* source, const CProperty& sourceDescriptor)
{
  const auto& from = static_cast<const CEmbeddedObjectProperty&>(sourceDescriptor);
  Embedded(object)->CopyPropertiesFrom(*from.Embedded(source));
}

void CEmbeddedObjectProperty::ConstructField(void* object)
{
  // A member of a class is constructed by its owner's constructor; only array storage needs an
  // object built here. DestroyField follows the same split, so a member is not destroyed twice.
  if (IsElementDescriptor())
    m_classInfo->GetLifetime().constructAt(object);
}

void CEmbeddedObjectProperty::DestroyField(void* object)
{
  if (IsElementDescriptor())
    m_classInfo->GetLifetime().destroyAt(Embedded(object));
}

void* CEmbeddedObjectProperty::AllocArray(uint32_t count) const
{
  // A class that cannot be constructed in place gets no storage, and Resize then leaves the array
  // unchanged.
  if (!m_classInfo || !m_classInfo->GetLifetime().constructAt)
    return nullptr;
  return AllocatePropertyStorage(count, ElemSize());
}

void CEmbeddedObjectProperty::MoveElem(void* destination, void* source) const
{
  // The object is not moved byte by byte: a new one is constructed, takes the properties and the
  // old one is destroyed. State that is not a declared property does not come along.
  CPersistentObject* to = m_classInfo->GetLifetime().constructAt(destination);
  CPersistentObject* from = Embedded(source);
  to->CopyPropertiesFrom(*from);
  m_classInfo->GetLifetime().destroyAt(from);
}

void CEmbeddedObjectProperty::SetDefault(void* object)
{
  Embedded(object)->ResetProperties();
}

void CEmbeddedObjectProperty::AfterLoadHook(void* object)
{
  Embedded(object)->AfterLoadHook();
}

void CEmbeddedObjectProperty::AfterLoad(void* object)
{
  Embedded(object)->AfterLoad();
}

void CEmbeddedObjectProperty::ValueToText(void*, char* buffer)
{
  // The object is part of its owner and its class is fixed, so it has no short value to show.
  buffer[0] = '\0';
}

void CEmbeddedObjectProperty::ParseText(void* object, const char* text, CTextObjectFile* file)
{
  CPersistentObject* embedded = Embedded(object);
  const char* className = embedded->GetClassInfo()->GetClassName();
  if (text != nullptr && text[0] != '\0' && CompareNamesNoCase(text, className) != 0) {
    // The object is read as its own class all the same; a load that checks
    // its content hears that the file named another.
    const std::string message =
        "\"" + QuoteContent(text) + "\" stands where a \"" + std::string(className) + "\" belongs.";
    CContentLoadScope::Absorb("FATAL ERROR!", message.c_str());
  }
  // The block is read even after a wrong class name, which keeps the file's position right for
  // what follows.
  if (file)
    embedded->LoadFromText(*file);
}

void CEmbeddedObjectProperty::WriteText(void* object, CTextObjectFile& file)
{
  WriteObjectText(Embedded(object), file);
}

void CEmbeddedObjectProperty::WriteBinary(void* object, CTextObjectFile& file)
{
  // No class name is written in front, unlike CObjectProperty, because the reader already has the
  // object to fill.
  WriteObjectBinary(Embedded(object), file);
}

bool CEmbeddedObjectProperty::ReadBinary(void* object, CTextObjectFile& file)
{
  return ReadObjectBinary(Embedded(object), file);
}

CLinkedEmbeddedObjectProperty::CLinkedEmbeddedObjectProperty(const char* name, const CFieldAccess& access,
                                                             uint32_t size, CClassInfo* classInfo,
                                                             const char* linkedPropertyName, uint32_t flags)
    : CEmbeddedObjectProperty(name, access, size, classInfo, flags), m_linkedPropertyName(linkedPropertyName)
{
}
