#pragma once
// Persistent classes used by the object-model tests.

#include "core/NamedList.h"
#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"
#include "core/ScalarProperties.h"

// Two own properties, version 1.0, no base: signature 95.
class CTestBase : public CPersistentObject
{
  DECLARE_PERSISTENT(CTestBase)
public:
  int32_t m_count = 0;
  CRefString m_name;
};

// One own property, version 1.0, base CTestBase: signature 4893.
class CTestDerived : public CTestBase
{
  DECLARE_PERSISTENT(CTestDerived)
public:
  float m_speed = 0;
};

// Retires the inherited "Name" and takes "Label" under the alternate name "Title".
class CTestRetiring : public CTestBase
{
  DECLARE_PERSISTENT(CTestRetiring)
public:
  CRefString m_label;
};

// The list behind the enumeration and flag-set tests: "Alpha", "Beta", "Gamma".
CNamedList* TestGreekList();

// A class that is not standard-layout: its object part is not at its first byte.
class CTestMixinData
{
public:
  virtual ~CTestMixinData() = default;
  int64_t m_padding[3] = {1, 2, 3};
};

class CTestAllKinds : public CTestMixinData, public CPersistentObject
{
  DECLARE_PERSISTENT(CTestAllKinds)
public:
  int32_t m_int = 0;
  uint32_t m_unsigned = 0;
  float m_angle = 0;
  bool m_enabled = false;
  uint32_t m_bits = 0;
  uint32_t m_flags = 0;
  int32_t m_enum = 0;
  CRefString m_text;
  COwnedText m_note;
  SFloatPair m_position{};
  SIntPair m_cell{};
  TObjectPtr<CTestBase> m_child;
  CClassInfo* m_kind = nullptr;
  TArray<int32_t> m_numbers;
  TArray<CRefString> m_perGreek;
  CTestBase m_embedded;
};

// Objects that refer to each other and own others, for references and arrays.
class CTestNode : public CPersistentObject
{
  DECLARE_PERSISTENT(CTestNode)
public:
  CRefString m_name;
  TObjectRef<CTestNode> m_target;
  TObjectPtr<CTestNode> m_child;
  TObjectArray<CTestNode> m_children;
  TArray<CObjectRefBase> m_targets;
};

// Array kinds with capacity fields.
class CTestArrays : public CPersistentObject
{
  DECLARE_PERSISTENT(CTestArrays)
public:
  TArray<int32_t> m_values;
  TObjectArray<CTestBase> m_items;
  TArray<CTestBase> m_embedded;
};

class CTestAbstract : public CPersistentObject
{
  DECLARE_PERSISTENT(CTestAbstract)
};

// Registered under "CTestRenamed" with the legacy name "COldRenamed"; takes the
// retired key "Old Count" through its handler of unknown keys.
class CTestRenamed : public CPersistentObject
{
  DECLARE_PERSISTENT(CTestRenamed)
public:
  void ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file) override;
  const char* GetLegacyName() const override { return "COldRenamed"; }
  int32_t m_count = 0;
};
