#pragma once
// Descriptor kinds that hold objects or many values: an owned object created by
// class name, a class reference, a non-owning reference to another object of the
// same file, an inline array of objects of one class, a growable array of values
// of any element kind (optionally indexed by a named list) and an object embedded
// in its owner. Their text forms continue as blocks inside the owner's block;
// their binary forms nest the object binary form.
//
// The fields are small owning types (TObjectPtr, TObjectArray, TArray) so that a
// class needs no destructor of its own; TObjectRef never owns.

#include "core/ClassInfo.h"
#include "core/PersistentObject.h"
#include "core/Property.h"
#include "core/ScalarProperties.h"

#include <new>
#include <utility>

class CNamedList;

// An owned object (null for none), deleted with the owner.
class CObjectPtrBase
{
public:
  CObjectPtrBase() = default;
  ~CObjectPtrBase() { delete m_object; }
  CObjectPtrBase(const CObjectPtrBase&) = delete;
  CObjectPtrBase& operator=(const CObjectPtrBase&) = delete;

  CPersistentObject* GetObject() const { return m_object; }
  // Deletes the held object and holds the given one.
  void Reset(CPersistentObject* object = nullptr)
  {
    if (object == m_object)
      return;
    CPersistentObject* old = m_object;
    m_object = object;
    delete old;
  }
  CPersistentObject* Release() { return std::exchange(m_object, nullptr); }
  explicit operator bool() const { return m_object != nullptr; }

protected:
  CPersistentObject* m_object = nullptr;
};

template <class T> class TObjectPtr : public CObjectPtrBase
{
public:
  // The held object when it is a T (data may hold any class), else null.
  T* Get() const { return dynamic_cast<T*>(m_object); }
  T* operator->() const { return Get(); }
};

// A non-owning reference to another object.
class CObjectRefBase
{
public:
  CPersistentObject* GetObject() const { return m_object; }
  void Set(CPersistentObject* object) { m_object = object; }
  CPersistentObject** Slot() { return &m_object; }
  explicit operator bool() const { return m_object != nullptr; }

protected:
  CPersistentObject* m_object = nullptr;
};

template <class T> class TObjectRef : public CObjectRefBase
{
public:
  T* Get() const { return dynamic_cast<T*>(m_object); }
  T* operator->() const { return Get(); }
};

// Count, capacity and storage of an inline array of objects of one class.
class CObjectArrayBase
{
public:
  uint32_t GetCount() const { return m_count; }
  uint32_t GetCapacity() const { return m_capacity; }

protected:
  CObjectArrayBase() = default;
  ~CObjectArrayBase() = default;
  CObjectArrayBase(const CObjectArrayBase&) = delete;
  CObjectArrayBase& operator=(const CObjectArrayBase&) = delete;
  friend class CObjectArrayProperty;

  CPersistentObject* m_items = nullptr;
  uint32_t m_count = 0;
  uint32_t m_capacity = 0;
};

template <class T> class TObjectArray : public CObjectArrayBase
{
public:
  TObjectArray() = default;
  ~TObjectArray() { delete[] static_cast<T*>(m_items); }
  T& operator[](uint32_t index) const { return static_cast<T*>(m_items)[index]; }
};

// Count, capacity and raw storage of an array of values of one element kind.
class CArrayBase
{
public:
  uint32_t GetCount() const { return m_count; }
  uint32_t GetCapacity() const { return m_capacity; }
  void* GetStorage() const { return m_items; }

protected:
  CArrayBase() = default;
  ~CArrayBase() = default;
  CArrayBase(const CArrayBase&) = delete;
  CArrayBase& operator=(const CArrayBase&) = delete;
  friend class CArrayProperty;

  void* m_items = nullptr;
  uint32_t m_count = 0;
  uint32_t m_capacity = 0;
};

// Elements are constructed by the element descriptor as T objects.
template <class T> class TArray : public CArrayBase
{
public:
  TArray() = default;
  ~TArray()
  {
    for (uint32_t i = 0; i < m_count; ++i)
      (*this)[i].~T();
    FreePropertyStorage(m_items);
  }
  T& operator[](uint32_t index) const { return static_cast<T*>(m_items)[index]; }
};

class CObjectProperty : public TSetterProperty<CPersistentObject*>
{
public:
  CObjectProperty(const char* name, const CFieldAccess& access, uint32_t size, CClassInfo* baseClass, uint32_t flags,
                  CClassInfo* defaultClass);
  CProperty* Clone() const override { return new CObjectProperty(*this); }
  void CopyValue(void* object, void* source, const CProperty& sourceDescriptor) override;
  void ConstructField(void* object) override;
  void DestroyField(void* object) override;
  void SetDefault(void* object) override;
  void AfterLoadHook(void* object) override;
  void ValueToText(void* object, char* buffer) override;
  void ParseText(void* object, const char* text, CTextObjectFile* file) override;
  void WriteText(void* object, CTextObjectFile& file) override;
  void WriteBinary(void* object, CTextObjectFile& file) override;
  bool ReadBinary(void* object, CTextObjectFile& file) override;
  void AfterLoad(void* object) override;
  void MoveElem(void* destination, void* source) const override;
  // The class the held object derives from; a base named by SetBaseClassName
  // is looked up in the class registry at first use.
  CClassInfo* GetBaseClass() const;
  // Names the base class instead of pointing at it, for a base that lives in a
  // subsystem this descriptor's class must not depend on.
  void SetBaseClassName(const char* name) { m_baseClassName = name; }
  // The same for the class of the object a default value holds; when no such
  // class is registered the default holds nothing.
  void SetDefaultClassName(const char* name) { m_defaultClassName = name; }

private:
  // Holds a newly made object and lets it know its owner.
  void Adopt(void* owner, CPersistentObject* created);
  // False for a registered class outside the base: a damaged file must not
  // put an object of another kind where the owner expects the base.
  bool MayHold(const char* className) const;
  CClassInfo* GetDefaultClass();
  mutable CClassInfo* m_baseClass;
  const char* m_baseClassName = nullptr;
  CClassInfo* m_defaultClass;
  const char* m_defaultClassName = nullptr;
};

class CClassInfoProperty : public CProperty
{
public:
  CClassInfoProperty(const char* name, const CFieldAccess& access, uint32_t size, CClassInfo* baseClass, uint32_t flags,
                     CClassInfo* defaultClass);
  CProperty* Clone() const override { return new CClassInfoProperty(*this); }
  void CopyValue(void* object, void* source, const CProperty& sourceDescriptor) override;
  void ConstructField(void* object) override;
  void SetDefault(void* object) override;
  void ValueToText(void* object, char* buffer) override;
  void ParseText(void* object, const char* text, CTextObjectFile* file) override;
  void WriteBinary(void* object, CTextObjectFile& file) override;
  bool ReadBinary(void* object, CTextObjectFile& file) override;
  void* AllocArray(uint32_t count) const override { return AllocatePropertyStorage(count, ElemSize()); }
  void FreeArray(void* storage) const override { FreePropertyStorage(storage); }

private:
  CClassInfo* m_baseClass;
  CClassInfo* m_defaultClass;
};

class CObjectRefProperty : public CProperty
{
public:
  CObjectRefProperty(const char* name, const CFieldAccess& access, uint32_t size, CClassInfo* baseClass,
                     uint32_t flags);
  CProperty* Clone() const override { return new CObjectRefProperty(*this); }
  void CopyValue(void* object, void* source, const CProperty& sourceDescriptor) override;
  void ConstructField(void* object) override;
  void SetDefault(void* object) override;
  void ValueToText(void* object, char* buffer) override;
  void ParseText(void* object, const char* text, CTextObjectFile* file) override;
  void WriteText(void* object, CTextObjectFile& file) override;
  void WriteBinary(void* object, CTextObjectFile& file) override;
  bool ReadBinary(void* object, CTextObjectFile& file) override;
  void* AllocArray(uint32_t count) const override { return AllocatePropertyStorage(count, ElemSize()); }
  void FreeArray(void* storage) const override { FreePropertyStorage(storage); }

private:
  CClassInfo* m_baseClass;
};

class CObjectArrayProperty : public CProperty
{
public:
  CObjectArrayProperty(const char* name, const CFieldAccess& access, uint32_t size, CClassInfo* elementClass,
                       bool hasCapacity, uint32_t flags);
  CProperty* Clone() const override { return new CObjectArrayProperty(*this); }
  void CopyValue(void* object, void* source, const CProperty& sourceDescriptor) override;
  void SetDefault(void* object) override;
  void AfterLoadHook(void* object) override;
  void ValueToText(void* object, char* buffer) override;
  void ParseText(void* object, const char* text, CTextObjectFile* file) override;
  void WriteText(void* object, CTextObjectFile& file) override;
  void WriteBinary(void* object, CTextObjectFile& file) override;
  bool ReadBinary(void* object, CTextObjectFile& file) override;
  void AfterLoad(void* object) override;

  // Resizes to n elements, opening or closing a gap at position (-1: the end).
  void Resize(void* owner, uint32_t n, int position = -1);
  // ParseText without a file: resizes to the number in the text.
  void ParseCount(void* owner, const char* text);
  CPersistentObject* GetElement(void* owner, uint32_t index) const;
  CClassInfo* GetElementClass() const { return m_elementClass; }

private:
  CObjectArrayBase& Array(void* owner) const { return FieldAs<CObjectArrayBase>(owner); }
  void ReplaceArray(void* owner, uint32_t count);
  CClassInfo* m_elementClass;
  bool m_hasCapacity;
};

class CArrayProperty : public CProperty
{
public:
  // Takes ownership of the element descriptor.
  CArrayProperty(const char* name, const CFieldAccess& access, uint32_t size, CProperty* element, bool hasCapacity,
                 uint32_t flags, CNamedList* indexList);
  CArrayProperty(const CArrayProperty& other);
  ~CArrayProperty() override;
  CProperty* Clone() const override { return new CArrayProperty(*this); }
  void CopyValue(void* object, void* source, const CProperty& sourceDescriptor) override;
  void SetDefault(void* object) override;
  void AfterLoadHook(void* object) override;
  void ValueToText(void* object, char* buffer) override;
  void ParseText(void* object, const char* text, CTextObjectFile* file) override;
  void WriteText(void* object, CTextObjectFile& file) override;
  void WriteBinary(void* object, CTextObjectFile& file) override;
  bool ReadBinary(void* object, CTextObjectFile& file) override;
  void AfterLoad(void* object) override;

  // Resizes to n elements with a gap at position (-1: the end); exact gives
  // capacity n.
  void Resize(void* owner, uint32_t n, int position = -1, bool exact = false);
  void ParseCount(void* owner, const char* text);
  // Grows by one and answers the new last element's address.
  void* AppendElement(void* owner);
  void RemoveElement(void* owner, uint32_t index);
  void* GetElement(void* owner, uint32_t index) const;
  CProperty* GetElementDescriptor() const { return m_element; }
  CNamedList* GetIndexList() const { return m_indexList; }

private:
  CArrayBase& Array(void* owner) const { return FieldAs<CArrayBase>(owner); }
  CProperty* m_element;
  bool m_hasCapacity;
  CNamedList* m_indexList;
};

// An object stored inline in its owner; the owner constructs and destroys it.
class CEmbeddedObjectProperty : public CProperty
{
public:
  CEmbeddedObjectProperty(const char* name, const CFieldAccess& access, uint32_t size, CClassInfo* classInfo,
                          uint32_t flags);
  CProperty* Clone() const override { return new CEmbeddedObjectProperty(*this); }
  void CopyValue(void* object, void* source, const CProperty& sourceDescriptor) override;
  void ConstructField(void* object) override;
  void DestroyField(void* object) override;
  void SetDefault(void* object) override;
  void AfterLoadHook(void* object) override;
  void ValueToText(void* object, char* buffer) override;
  void ParseText(void* object, const char* text, CTextObjectFile* file) override;
  void WriteText(void* object, CTextObjectFile& file) override;
  void WriteBinary(void* object, CTextObjectFile& file) override;
  bool ReadBinary(void* object, CTextObjectFile& file) override;
  void AfterLoad(void* object) override;
  void* AllocArray(uint32_t count) const override;
  void FreeArray(void* storage) const override { FreePropertyStorage(storage); }
  void MoveElem(void* destination, void* source) const override;

protected:
  CPersistentObject* Embedded(void* object) const;
  CClassInfo* m_classInfo;
};

// An embedded object declared together with the name of one of its properties
// (an envelope with its "Start Value"); it behaves exactly as the plain kind.
class CLinkedEmbeddedObjectProperty : public CEmbeddedObjectProperty
{
public:
  CLinkedEmbeddedObjectProperty(const char* name, const CFieldAccess& access, uint32_t size, CClassInfo* classInfo,
                                const char* linkedPropertyName, uint32_t flags);
  CProperty* Clone() const override { return new CLinkedEmbeddedObjectProperty(*this); }
  const char* GetLinkedPropertyName() const { return m_linkedPropertyName; }

private:
  const char* m_linkedPropertyName;
};
