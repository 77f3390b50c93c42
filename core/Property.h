#pragma once
// CProperty: the descriptor of one persistent field: its name (with an optional
// group before the first '/'), how to reach the field in an object, its size,
// flags, an alternate (older) name and a display unit. Each kind of field is a
// class derived from CProperty; the object model and the file forms work only
// through these virtual operations.
//
// "object" in the operations is the CPersistentObject that holds the field,
// passed as void* (always converted from a CPersistentObject*, never from a
// pointer to a derived class). A descriptor without a field accessor is an
// element descriptor of a value array: the "object" is the element itself.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

class CPersistentObject;
class CTextObjectFile;

// Size of every ValueToText buffer: a value text has at most 1023 characters.
inline constexpr size_t kValueTextSize = 1024;

// Reaches one field from its object through a member pointer (never offsetof),
// so classes that are not standard-layout work too.
struct CFieldAccess {
  void* (*reach)(void* object, const CFieldAccess& self) = nullptr;
  alignas(std::max_align_t) unsigned char member[16] = {};

  template <class Owner, class Field> static CFieldAccess Of(Field Owner::*memberPointer)
  {
    static_assert(sizeof(memberPointer) <= sizeof(member), "member pointer too large");
    static_assert(std::is_base_of_v<CPersistentObject, Owner>, "fields belong to persistent classes");
    CFieldAccess access;
    std::memcpy(access.member, &memberPointer, sizeof(memberPointer));
    access.reach = [](void* object, const CFieldAccess& self) -> void* {
      Field Owner::*m;
      std::memcpy(&m, self.member, sizeof(m));
      return &(static_cast<Owner*>(static_cast<CPersistentObject*>(object))->*m);
    };
    return access;
  }

  // For a field that is itself a persistent object: reaches its CPersistentObject
  // part (which need not lie at the field's first byte).
  template <class Owner, class Field> static CFieldAccess OfObject(Field Owner::*memberPointer)
  {
    static_assert(sizeof(memberPointer) <= sizeof(member), "member pointer too large");
    CFieldAccess access;
    std::memcpy(access.member, &memberPointer, sizeof(memberPointer));
    access.reach = [](void* object, const CFieldAccess& self) -> void* {
      Field Owner::*m;
      std::memcpy(&m, self.member, sizeof(m));
      CPersistentObject* embedded = &(static_cast<Owner*>(static_cast<CPersistentObject*>(object))->*m);
      return embedded;
    };
    return access;
  }
};

// Turns a persistent object into the "object" argument of the descriptors.
inline void* PropertyTarget(const CPersistentObject* object)
{
  return const_cast<void*>(static_cast<const void*>(object));
}

class CProperty
{
public:
  // Splits the group off the name at its first '/'.
  CProperty(const char* name, const char* unitName, const CFieldAccess& access, uint32_t size, uint32_t flags);
  CProperty(const CProperty& other);
  CProperty& operator=(const CProperty&) = delete;
  virtual ~CProperty();

  virtual CProperty* Clone() const = 0;
  // Copies the value at the source descriptor's field of source into this field.
  virtual void CopyValue(void* object, void* source, const CProperty& sourceDescriptor) = 0;
  // Element storage only: puts raw storage into the kind's empty state.
  virtual void ConstructField(void* object);
  // Element storage only: releases what the field owns (it is dead afterwards).
  virtual void DestroyField(void* object);
  virtual void SetDefault(void* object) = 0;
  virtual void AfterLoadHook(void* object);
  // The value as text, at most 1023 characters, into a buffer of kValueTextSize.
  virtual void ValueToText(void* object, char* buffer) = 0;
  // Sets the field from the text after '='; file is null when it comes from elsewhere.
  virtual void ParseText(void* object, const char* text, CTextObjectFile* file) = 0;
  // Writes the value text as one line (kinds with blocks write more).
  virtual void WriteText(void* object, CTextObjectFile& file);
  virtual void WriteBinary(void* object, CTextObjectFile& file) = 0;
  // False stops reading the object.
  virtual bool ReadBinary(void* object, CTextObjectFile& file) = 0;
  // The bits of the field's word this property covers; 0 for whole fields.
  virtual uint32_t GetBitMask() const;
  virtual void AfterLoad(void* object);
  // Stride of the field as an array element.
  virtual uint32_t ElemSize() const;
  // Storage for count elements; null for kinds that cannot be elements.
  virtual void* AllocArray(uint32_t count) const;
  virtual void FreeArray(void* storage) const;
  // Moves one element into dead storage; the source is dead afterwards.
  virtual void MoveElem(void* destination, void* source) const;

  const char* GetName() const { return m_name; }
  const char* GetGroup() const { return m_group; }
  uint32_t GetSize() const { return m_size; }
  uint32_t GetFlags() const { return m_flags; }
  const char* GetAlternateName() const { return m_alternateName; }
  const char* GetUnitName() const { return m_unitName; }
  void SetAlternateName(const char* name) { m_alternateName = name; }
  // A derived class may hide an inherited setting by clearing its copy's flags.
  void SetFlags(uint32_t flags) { m_flags = flags; }
  // A derived class may show an inherited setting under a name of its own (a
  // text that lives as long as the program, without a group).
  void SetName(const char* name) { m_name = name; }
  void SetUnitName(const char* name) { m_unitName = name; }
  // Takes the property out of the text form and out of lookups by name; its
  // field is still reset and copied.
  void Retire();
  bool IsRetired() const { return m_name[0] == '\0'; }
  bool IsElementDescriptor() const { return m_access.reach == nullptr; }
  // Turns the descriptor into an element descriptor of a value array.
  void MakeElementDescriptor() { m_access = CFieldAccess(); }

  // The field's address inside an object.
  void* Field(void* object) const { return m_access.reach ? m_access.reach(object, m_access) : object; }
  template <class T> T& FieldAs(void* object) const { return *static_cast<T*>(Field(object)); }

protected:
  const char* m_name;
  char* m_group = nullptr;
  CFieldAccess m_access;
  uint32_t m_size;
  uint32_t m_flags;
  const char* m_alternateName = nullptr;
  const char* m_unitName;
};

// Raw element storage of count elements of size bytes (freed with FreePropertyStorage).
void* AllocatePropertyStorage(uint32_t count, uint32_t elementSize);
void FreePropertyStorage(void* storage);
