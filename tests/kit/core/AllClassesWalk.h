#pragma once
// Walks every registered class of the program it is linked into: each
// property reaches a field of its own inside the object, and the text and
// binary forms of a default object round-trip. Each suite that links more
// folders walks their classes too.

#include "kit/core/ObjectTestHelpers.h"

#include "core/ClassInfo.h"
#include "core/ClassRegistry.h"
#include "core/Property.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Answers the number of classes whose objects were made and round-tripped.
inline int WalkEveryRegisteredClass()
{
  CClassRegistry& registry = CClassRegistry::Get();
  registry.Sort();
  int walked = 0;
  for (int c = 0; c < registry.GetCount(); ++c) {
    const CClassInfo* info = registry.GetClassInfo(c);
    SCOPED_TRACE(info->GetClassName());
    EXPECT_EQ(registry.FindClass(info->GetClassName()), info);
    if (info->IsAbstract() || !info->GetLifetime().create)
      continue;
    TOwned<CPersistentObject> object(info->Create());
    if (object.get() == nullptr) {
      ADD_FAILURE() << "the class makes no object";
      continue;
    }
    EXPECT_EQ(object->GetClassInfo(), info);
    object->ResetProperties();
    // The object's storage, from its first byte (not necessarily its object part).
    const auto* first = static_cast<const char*>(dynamic_cast<const void*>(object.get()));
    const char* last = first + info->GetInstanceSize();
    struct SRange {
      const char* start;
      const char* end;
      uint32_t mask;
    };
    std::vector<SRange> ranges;
    for (uint32_t i = 0; i < info->GetPropertyCount(); ++i) {
      const CProperty* descriptor = info->GetProperty(i);
      const auto* field = static_cast<const char*>(descriptor->Field(PropertyTarget(object.get())));
      EXPECT_GE(field, first) << descriptor->GetName();
      EXPECT_LE(field + descriptor->GetSize(), last) << descriptor->GetName();
      for (const SRange& other : ranges) {
        const bool overlap = field < other.end && other.start < field + descriptor->GetSize();
        const bool sharedWord = descriptor->GetBitMask() && other.mask && !(descriptor->GetBitMask() & other.mask);
        EXPECT_TRUE(!overlap || sharedWord) << descriptor->GetName();
      }
      ranges.push_back({field, field + descriptor->GetSize(), descriptor->GetBitMask()});
    }
    // A user-defined class reference names an entry of a table that has none
    // here: reading its (empty) name back is fatal by design.
    if (std::string(info->GetClassName()) == "CUserDefinedClassRef")
      continue;
    // Each property parses its own value text back into its own field.
    const std::string text = ObjectToText(object.get());
    TOwned<CPersistentObject> copy(info->Create());
    ObjectFromText(copy.get(), text);
    EXPECT_EQ(ObjectToText(copy.get()), text);
    const std::string binary = ObjectToBinary(object.get());
    TOwned<CPersistentObject> binaryCopy(info->Create());
    EXPECT_TRUE(ObjectFromBinary(binaryCopy.get(), binary));
    EXPECT_EQ(ObjectToBinary(binaryCopy.get()), binary);
    ++walked;
  }
  return walked;
}
