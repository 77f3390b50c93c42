#pragma once
// CClassInfo: what a persistent class says about itself. Built once, on the first
// call of the class's getter, and owned by the class registry until exit.
//
// The ordered descriptors begin with clones of the base's descriptors in the
// base's order, so index i names the same field in a class and in every class
// derived from it. After the properties are declared the version field holds the
// schema signature, which binary records carry and which decides between two
// registrations of one name.

#include "core/NamedList.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CPersistentObject;
class CProperty;

class CClassInfo : public CNamedList
{
public:
  // How instances are made and unmade; all null for abstract classes.
  struct SLifetime {
    CPersistentObject* (*create)() = nullptr;
    CPersistentObject* (*createArray)(uint32_t count) = nullptr;
    void (*deleteArray)(CPersistentObject* first) = nullptr;
    // Constructs one object in raw storage of instance size (array elements).
    CPersistentObject* (*constructAt)(void* storage) = nullptr;
    // Destroys an object made by constructAt without freeing its storage.
    void (*destroyAt)(CPersistentObject* object) = nullptr;
    // The object part of an instance that lies at storage.
    CPersistentObject* (*objectAt)(void* storage) = nullptr;
  };
  using RegisterPropertiesFunction = void (*)(CClassInfo& info);

  CClassInfo(const char* name, float version, CClassInfo* base, uint32_t instanceSize, bool abstract,
             const SLifetime& lifetime);
  ~CClassInfo() override;

  // The whole construction: stores the fields, publishes the info through the
  // static pointer (property registration calls the class's own getter), clones
  // the base's descriptors, declares the class's own and computes the signature.
  static CClassInfo* Define(CClassInfo** staticPointer, const char* name, float version, CClassInfo* base,
                            uint32_t instanceSize, bool abstract, const SLifetime& lifetime,
                            RegisterPropertiesFunction registerProperties);

  void BeginProperties();
  // Appends a descriptor (owned); answers the new count.
  int AddProperty(CProperty* descriptor);
  CProperty* GetLastProperty() const;
  // The declared version becomes the schema signature: version + 47 x own
  // properties + 51 x the base's signature, in double, rounded once to float.
  void EndProperties();

  float GetVersion() const { return m_version; }
  const char* GetClassName() const { return m_name; }
  const char* GetLegacyName() const { return m_legacyName; }
  void SetLegacyName(const char* name) { m_legacyName = name; }
  CClassInfo* GetBase() const { return m_base; }
  uint32_t GetInstanceSize() const { return m_instanceSize; }
  bool IsAbstract() const { return m_abstract; }
  // An abstract class makes no object by name (a game may close engine
  // classes its data must not name).
  void SetAbstract(bool abstract) { m_abstract = abstract; }
  uint32_t GetPropertyCount() const { return static_cast<uint32_t>(m_properties.size()); }
  uint32_t GetInheritedCount() const { return m_inheritedCount; }
  CProperty* GetProperty(uint32_t index) const { return m_properties[index]; }
  const SLifetime& GetLifetime() const { return m_lifetime; }

  // Descriptor by name, then by alternate name (case-insensitive); out index -1
  // and null when absent. Shares one hint across all classes because files list
  // properties in descriptor order.
  CProperty* FindProperty(const char* name, int* outIndex = nullptr) const;
  // The first descriptor whose field lies at that byte offset inside the object.
  CProperty* FindPropertyByOffset(const CPersistentObject* object, size_t offset) const;
  bool IsDerivedFrom(const CClassInfo* other) const;
  // "CLayerPart" gives "LayerPart"; names not starting "C" + upper case stay whole.
  const char* GetDisplayName() const;
  // The display name without a suffix it ends with (unless it is the suffix).
  void GetDisplayNameWithoutSuffix(char* buffer, size_t capacity, const char* suffix) const;

  // Named-list view over the property names.
  const char* GetPropertyName(int index) const;
  const char* GetName(int index) const override { return GetPropertyName(index); }
  int GetCount() const override { return static_cast<int>(m_properties.size()); }

  CPersistentObject* Create() const;
  CPersistentObject* CreateArray(uint32_t count) const;

private:
  std::vector<CProperty*> m_properties;
  const char* m_legacyName = nullptr;
  const char* m_name;
  float m_version;
  CClassInfo* m_base;
  uint32_t m_inheritedCount = 0;
  bool m_abstract;
  uint32_t m_instanceSize;
  SLifetime m_lifetime;
};
