#pragma once
// CPersistentObject: the root of every piece of content. A persistent class
// describes itself through a CClassInfo (name, version, base, size and the ordered
// property descriptors), and every generic operation on content (reset, copy,
// clone, text and binary files, comparison) is driven by those descriptors.
//
// Declaring a class takes two macros and one function:
//
//   // Trigger.h
//   class CTrigger : public CPersistentObject
//   {
//     DECLARE_PERSISTENT(CTrigger)
//   public:
//     int32_t m_count = 0;
//     CRefString m_target;
//   };
//
//   // Trigger.cpp
//   IMPLEMENT_PERSISTENT(CTrigger, 1.0f, CPersistentObject)
//   void CTrigger::DeclareProperties(CPropertyBuilder<CTrigger>& p)
//   {
//     p.Int("Count", &CTrigger::m_count, 1);
//     p.String("Target", &CTrigger::m_target, "");
//   }
//
// IMPLEMENT_PERSISTENT registers the class before main through a function-local
// static, so the order of static initialisers across files does not matter.
// Fields are ordinary members that manage their own storage (CRefString,
// TObjectPtr, TArray, ...); descriptors reach them through member pointers.

#include "core/RefString.h"

#include <cstddef>
#include <cstdint>

class CClassInfo;
class CTextObjectFile;
template <class T> class CPropertyBuilder;

// The file being read, named in fatal messages; loaders set and restore it.
extern CRefString CurrentSourceName;

// Sets CurrentSourceName for a scope and restores the old value afterwards.
class CSourceNameScope
{
public:
  explicit CSourceNameScope(const char* name) : m_saved(CurrentSourceName) { CurrentSourceName = name; }
  ~CSourceNameScope() { CurrentSourceName = m_saved; }
  CSourceNameScope(const CSourceNameScope&) = delete;
  CSourceNameScope& operator=(const CSourceNameScope&) = delete;

private:
  CRefString m_saved;
};

class CPersistentObject
{
public:
  CPersistentObject() = default;
  CPersistentObject(const CPersistentObject&) = delete;
  CPersistentObject& operator=(const CPersistentObject&) = delete;

  // Notification from another object ("Delete", "Leaving Scope", "Died").
  virtual void Notify(CPersistentObject* sender, const char* text);
  virtual ~CPersistentObject();
  virtual CClassInfo* GetClassInfo() const = 0;
  // Called with the owner right after an owned-object property created this object.
  virtual void AttachToOwner(CPersistentObject* owner);
  // The object's old name for legacy searches of named lists; null for none.
  virtual const char* GetLegacyName() const;
  // The after-load pass over a loaded tree: every descriptor's AfterLoad.
  virtual void AfterLoad();
  // Lines of the class's own after its properties, inside its block.
  virtual void WriteExtraText(CTextObjectFile& file);
  // A key of the object's text that names no property; skips its block by default.
  virtual void ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file);
  // Binary data of the class's own after its properties.
  virtual void WriteExtraBinary(CTextObjectFile& file);
  virtual bool ReadExtraBinary(CTextObjectFile& file);
  virtual void BeforeLoad();
  virtual void AfterLoadHook();
  // Every descriptor's field (inherited ones too) to its default.
  virtual void ResetProperties();
  // Copies property values from an object of a related class (see the .cpp).
  virtual void CopyPropertiesFrom(const CPersistentObject& other);

  // A new default object of this object's class.
  CPersistentObject* CreateSameClass() const;
  // A new object of the same class with this object's property values; null
  // when the class cannot be created.
  CPersistentObject* Clone() const;
  bool IsKindOf(const CClassInfo* classInfo) const;
  // BeforeLoad, ResetProperties, ReadObjectText, AfterLoadHook.
  void LoadFromText(CTextObjectFile& file);
  // "DisplayName value " of the first descriptor with flags, for trace lines.
  void Describe(char* buffer, size_t capacity, const char* suffix) const;
  // Lets the descriptor of that name parse the text; nothing when there is none.
  void SetPropertyFromText(const char* name, const char* text, CTextObjectFile* file);
  // The root's handling of unknown keys: skips a class-name line and its block.
  void SkipUnknownBlock(const char* key, const char* value, CTextObjectFile& file);

  // Instances come from the small-block pool, arrays from the heap. Freed storage
  // is forgotten by any reference fix-up still pending in an open object file.
  static void* operator new(size_t size);
  static void* operator new(size_t, void* place) noexcept { return place; }
  static void operator delete(void* block, size_t size);
  static void operator delete(void*, void*) noexcept {}
  static void* operator new[](size_t size);
  static void operator delete[](void* block, size_t size);
};

// The callback called with each object just before it is read (text or binary);
// the loading screen uses it to keep its animation going. Null clears it.
using ObjectLoadCallback = void (*)(CPersistentObject* object);
void SetObjectLoadCallback(ObjectLoadCallback callback);
ObjectLoadCallback GetObjectLoadCallback();

// Inside the class body of every persistent class.
#define DECLARE_PERSISTENT(Class)                                                                                      \
public:                                                                                                                \
  static CClassInfo* GetStaticClassInfo();                                                                             \
  CClassInfo* GetClassInfo() const override;                                                                           \
  static void DeclareProperties(CPropertyBuilder<Class>& properties);                                                  \
                                                                                                                       \
private:
