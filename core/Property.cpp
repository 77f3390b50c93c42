/*
 * Holds the shared behaviour of field descriptors: splitting and owning the group text, plus
 * defaults that a kind of field overrides when it needs more. WriteText asks the kind's
 * ValueToText for the value and sends it to the file as one line. As array elements, fields are by
 * default m_size plain bytes with no storage offered.
 */
#include "core/Property.h"

#include "core/TextObjectFile.h"

#include <cstring>
#include <new>

CProperty::CProperty(const char* name, const char* unitName, const CFieldAccess& access, uint32_t size, uint32_t flags)
    : m_name(name ? name : ""), m_access(access), m_size(size), m_flags(flags), m_unitName(unitName)
{
  // "Motion/Open Angle" gives a heap copy of "Motion" (6 characters) as the group, while the name
  // points at "Open Angle" inside the caller's text, which must therefore outlive the descriptor.
  if (const char* slash = std::strchr(m_name, '/')) {
    const size_t groupLength = static_cast<size_t>(slash - m_name);
    m_group = new char[groupLength + 1];
    std::memcpy(m_group, m_name, groupLength);
    m_group[groupLength] = '\0';
    m_name = slash + 1;
  }
}

CProperty::CProperty(const CProperty& other)
    : m_name(other.m_name), m_access(other.m_access), m_size(other.m_size), m_flags(other.m_flags),
      m_alternateName(other.m_alternateName), m_unitName(other.m_unitName)
{
  // Each descriptor deletes its own group, so a copy needs a separate one; the name pointers are
  // shared.
  if (other.m_group) {
    const size_t length = std::strlen(other.m_group);
    m_group = new char[length + 1];
    std::memcpy(m_group, other.m_group, length + 1);
  }
}

CProperty::~CProperty()
{
  delete[] m_group;
}

void CProperty::ConstructField(void*) {}
void CProperty::DestroyField(void*) {}
void CProperty::AfterLoadHook(void*) {}
void CProperty::AfterLoad(void*) {}

void CProperty::WriteText(void* object, CTextObjectFile& file)
{
  char buffer[kValueTextSize];
  buffer[0] = '\0';
  ValueToText(object, buffer);
  buffer[kValueTextSize - 1] = '\0';
  file.WriteLine(buffer);
}

uint32_t CProperty::GetBitMask() const
{
  return 0;
}

uint32_t CProperty::ElemSize() const
{
  return m_size;
}

void* CProperty::AllocArray(uint32_t) const
{
  return nullptr;
}

void CProperty::FreeArray(void*) const {}

void CProperty::MoveElem(void* destination, void* source) const
{
  // No constructor runs here, so a kind whose field points into itself must override this.
  std::memmove(destination, source, ElemSize());
}

void CProperty::Retire()
{
  m_name = "";
  m_flags = 0;
}

void* AllocatePropertyStorage(uint32_t count, uint32_t elementSize)
{
  if (count == 0)
    return nullptr;
  return ::operator new(static_cast<size_t>(count) * elementSize);
}

void FreePropertyStorage(void* storage)
{
  ::operator delete(storage);
}
