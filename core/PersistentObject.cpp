/*
 * Gives persistent objects their common behaviour by walking the property descriptors of their
 * class information instead of naming fields. Resetting, copying, describing and setting from text
 * all fetch a CProperty from GetClassInfo and apply it to a PropertyTarget made from the object.
 * Loading from text runs a fixed sequence around ReadObjectText, with a hook before and after it.
 * Single objects live in the pool, and freeing one first tells CObjectReferenceTable to drop the
 * reference fields waiting inside it.
 */
#include "core/PersistentObject.h"

#include "core/ClassInfo.h"
#include "core/ObjectReferenceTable.h"
#include "core/Pool.h"
#include "core/Property.h"
#include "core/StringUtil.h"
#include "core/TextObjectFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

CRefString CurrentSourceName;

namespace
{
// Null until SetObjectLoadCallback is called; a later call replaces the earlier callback.
ObjectLoadCallback g_objectLoadCallback = nullptr;
}

void SetObjectLoadCallback(ObjectLoadCallback callback)
{
  g_objectLoadCallback = callback;
}

ObjectLoadCallback GetObjectLoadCallback()
{
  return g_objectLoadCallback;
}

void* CPersistentObject::operator new(size_t size)
{
  return PoolAllocate(size);
}

void CPersistentObject::operator delete(void* block, size_t size)
{
  if (!block)
    return;
  // Must come before the block is given back: a field still waiting in it would be filled at the
  // end of the read, when the memory may belong to another object.
  CObjectReferenceTable::ForgetPendingReferences(block, static_cast<char*>(block) + size);
  PoolFree(block, size);
}

void* CPersistentObject::operator new[](size_t size)
{
  // Arrays come from the global heap and not from the pool, so the array delete must return them
  // there.
  return ::operator new(size);
}

void CPersistentObject::operator delete[](void* block, size_t size)
{
  if (!block)
    return;
  CObjectReferenceTable::ForgetPendingReferences(block, static_cast<char*>(block) + size);
  ::operator delete(block);
}

CPersistentObject::~CPersistentObject() = default;

void CPersistentObject::Notify(CPersistentObject*, const char*) {}
void CPersistentObject::AttachToOwner(CPersistentObject*) {}
const char* CPersistentObject::GetLegacyName() const
{
  return nullptr;
}
void CPersistentObject::WriteExtraText(CTextObjectFile&) {}
void CPersistentObject::WriteExtraBinary(CTextObjectFile&) {}
bool CPersistentObject::ReadExtraBinary(CTextObjectFile&)
{
  return true;
}
void CPersistentObject::BeforeLoad() {}
void CPersistentObject::AfterLoadHook() {}

void CPersistentObject::ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file)
{
  SkipUnknownBlock(key, value, file);
}

void CPersistentObject::AfterLoad()
{
  const CClassInfo* info = GetClassInfo();
  for (uint32_t i = 0; i < info->GetPropertyCount(); ++i)
    info->GetProperty(i)->AfterLoad(PropertyTarget(this));
}

void CPersistentObject::ResetProperties()
{
  const CClassInfo* info = GetClassInfo();
  for (uint32_t i = 0; i < info->GetPropertyCount(); ++i)
    info->GetProperty(i)->SetDefault(PropertyTarget(this));
}

void CPersistentObject::CopyPropertiesFrom(const CPersistentObject& other)
{
  const CClassInfo* mine = GetClassInfo();
  // The first class on the other's chain that is related to mine: descriptors
  // below its count name the same fields in both objects.
  const CClassInfo* common = other.GetClassInfo();
  while (common && !mine->IsDerivedFrom(common) && !common->IsDerivedFrom(mine))
    common = common->GetBase();
  if (!common)
    return;
  // If this class has 8 properties and the nearest shared base has 5, properties 0 to 4 are copied
  // and 5 to 7 get their defaults. If the other object's class derives from this one, all 8 are
  // copied.
  const uint32_t shared = std::min(mine->GetPropertyCount(), common->GetPropertyCount());
  for (uint32_t i = 0; i < shared; ++i) {
    CProperty* descriptor = mine->GetProperty(i);
    descriptor->CopyValue(PropertyTarget(this), PropertyTarget(&other), *descriptor);
  }
  for (uint32_t i = shared; i < mine->GetPropertyCount(); ++i)
    mine->GetProperty(i)->SetDefault(PropertyTarget(this));
}

CPersistentObject* CPersistentObject::CreateSameClass() const
{
  return GetClassInfo()->Create();
}

CPersistentObject* CPersistentObject::Clone() const
{
  // Only registered properties are carried over; any other member keeps what Create gave it. The
  // result is null when Create returns null.
  CPersistentObject* copy = CreateSameClass();
  if (copy)
    copy->CopyPropertiesFrom(*this);
  return copy;
}

bool CPersistentObject::IsKindOf(const CClassInfo* classInfo) const
{
  return GetClassInfo()->IsDerivedFrom(classInfo);
}

void CPersistentObject::LoadFromText(CTextObjectFile& file)
{
  BeforeLoad();
  // Defaults go in before the read, so a property the text leaves out does not keep a value from
  // earlier use.
  ResetProperties();
  ReadObjectText(this, file);
  AfterLoadHook();
}

void CPersistentObject::Describe(char* buffer, size_t capacity, const char* suffix) const
{
  if (!buffer || capacity == 0)
    return;
  const CClassInfo* info = GetClassInfo();
  info->GetDisplayNameWithoutSuffix(buffer, capacity, suffix);
  size_t length = std::strlen(buffer);
  const auto append = [&](const char* text) {
    // One byte stays reserved for the NUL, so a text that does not fit is cut: capacity 8 with 5
    // characters present leaves room for 2.
    const size_t room = capacity - 1 - length;
    const size_t n = std::min(room, std::strlen(text));
    std::memcpy(buffer + length, text, n);
    length += n;
    buffer[length] = '\0';
  };
  append(" ");
  for (uint32_t i = 0; i < info->GetPropertyCount(); ++i) {
    CProperty* descriptor = info->GetProperty(i);
    // Only the first property with nonzero flags is shown; the break below ends the search after
    // it.
    if (descriptor->GetFlags() == 0)
      continue;
    char value[kValueTextSize] = {};
    descriptor->ValueToText(PropertyTarget(this), value);
    append(value);
    append(" ");
    break;
  }
}

// A name the class does not know is ignored, and a null text is parsed as an empty one.
void CPersistentObject::SetPropertyFromText(const char* name, const char* text, CTextObjectFile* file)
{
  if (CProperty* descriptor = GetClassInfo()->FindProperty(name))
    descriptor->ParseText(PropertyTarget(this), text ? text : "", file);
}

void CPersistentObject::SkipUnknownBlock(const char*, const char*, CTextObjectFile& file)
{
  const int32_t position = file.Tell();
  char buffer[kTextLineSize];
  if (!file.ReadLine(buffer, sizeof buffer))
    return;
  const char* rest = SkipBlanks(buffer);
  // The '=' tells a key from a class name: "Count=3" starts with 'C' too, but is an ordinary line.
  if (rest[0] == 'C' && !std::strchr(rest, '=')) {
    // A class-name line: the block follows on the next line.
    if (!file.ReadLine(buffer, sizeof buffer))
      return;
    rest = SkipBlanks(buffer);
  }
  if (rest[0] == '{') {
    SkipBlockLines(file, buffer);
    return;
  }
  // No block followed, so the one or two lines read here are given back for the caller to read as
  // its next keys.
  file.Seek(static_cast<uint32_t>(position));
}
