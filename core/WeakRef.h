#pragma once
// Weak references: a holder names another object without owning it, and must
// never be left pointing at it once it is gone. Every weak reference of the
// game model (AIs, queued actions, triggers, processes) is a TWeakRef field:
// while it names an object that keeps listeners (CListenerHost), its holder is
// on that object's list, whether the reference was set by code, copied, or
// read from a map or a saved game (the list is joined when the file's
// reference is resolved). The holder passes the notices it receives to
// DropOnNotice, which forgets the object on "Delete" and "Leaving Scope".
//
// The text and binary forms are those of every object reference (the object
// ID and its class name); a reference to an object of another class than the
// property's names nothing.

#include "core/ObjectProperties.h"

class CWeakRefBase
{
public:
  // The holder is the object that joins the referenced object's list: the
  // object whose field this is.
  explicit CWeakRefBase(CPersistentObject* holder) : m_holder(holder) {}
  ~CWeakRefBase() { Clear(); }
  CWeakRefBase(const CWeakRefBase&) = delete;
  CWeakRefBase& operator=(const CWeakRefBase&) = delete;

  CPersistentObject* GetObject() const { return m_object; }
  CPersistentObject* GetHolder() const { return m_holder; }
  explicit operator bool() const { return m_object != nullptr; }
  // True while the holder is on the referenced object's listener list.
  bool IsListening() const { return m_joined != nullptr; }

  // Leaves the list of the object named before, names the new one and joins
  // its list.
  void Set(CPersistentObject* object);
  void Clear() { Set(nullptr); }
  // A notice from the named object: "Delete" forgets it without leaving its
  // list (the list goes with it), "Leaving Scope" leaves the list and forgets
  // it. True when the notice concerned this reference.
  bool DropOnNotice(const CPersistentObject* sender, const char* text);
  // Joins the list of the object a file read put into the field.
  void JoinResolved();

  // The field the reference table fills while a file is read.
  CPersistentObject** Slot() { return &m_object; }
  // The reference table's call once it filled a slot of a weak reference.
  static void JoinResolvedSlot(CPersistentObject** slot);

private:
  void Leave();
  void Join();

  // First member: the slot the reference table fills is the reference itself.
  CPersistentObject* m_object = nullptr;
  CPersistentObject* m_holder;
  // The object whose list holds the holder; only it is ever left.
  CPersistentObject* m_joined = nullptr;
};

template <class T> class TWeakRef : public CWeakRefBase
{
public:
  explicit TWeakRef(CPersistentObject* holder) : CWeakRefBase(holder) {}
  // The named object when it is a T, else null.
  T* Get() const { return dynamic_cast<T*>(GetObject()); }
  T* operator->() const { return Get(); }
};

// The descriptor of a TWeakRef field.
class CWeakRefProperty : public CProperty
{
public:
  CWeakRefProperty(const char* name, const CFieldAccess& access, uint32_t size, CClassInfo* baseClass, uint32_t flags);
  CProperty* Clone() const override { return new CWeakRefProperty(*this); }
  void CopyValue(void* object, void* source, const CProperty& sourceDescriptor) override;
  void SetDefault(void* object) override;
  void ValueToText(void* object, char* buffer) override;
  void ParseText(void* object, const char* text, CTextObjectFile* file) override;
  void WriteText(void* object, CTextObjectFile& file) override;
  void WriteBinary(void* object, CTextObjectFile& file) override;
  bool ReadBinary(void* object, CTextObjectFile& file) override;

  CClassInfo* GetBaseClass() const { return m_baseClass; }

private:
  // Null for an object of another class than the property's.
  CPersistentObject* OfMyClass(CPersistentObject* object) const;
  void Resolve(CWeakRefBase& field, uint32_t id, CTextObjectFile& file) const;
  CClassInfo* m_baseClass;
};
