#pragma once
// The AI classes that model descriptions name: CLayerPartAI, the base of a
// model's own AI, and CFlyweightLayerPartAI, the class of its activities.
// First versions without behaviour, kept in this header until the AI
// subsystem brings its own sources, so the graphics library links without it.

#include "core/PropertyBuilder.h"

class CLayerPartAI : public CPersistentObject
{
public:
  static CClassInfo* GetStaticClassInfo()
  {
    static CClassInfo* s_classInfo = nullptr;
    if (!s_classInfo) {
      CClassInfo::Define(&s_classInfo, "CLayerPartAI", 1.0f, nullptr, sizeof(CLayerPartAI), true,
                         MakeClassLifetime<CLayerPartAI>(true), &DeclarePropertiesOf<CLayerPartAI>);
    }
    return s_classInfo;
  }
  CClassInfo* GetClassInfo() const override { return GetStaticClassInfo(); }
  static void DeclareProperties(CPropertyBuilder<CLayerPartAI>&) {}
};

class CFlyweightLayerPartAI : public CPersistentObject
{
public:
  static CClassInfo* GetStaticClassInfo()
  {
    static CClassInfo* s_classInfo = nullptr;
    if (!s_classInfo) {
      CClassInfo::Define(&s_classInfo, "CFlyweightLayerPartAI", 2.0f, nullptr, sizeof(CFlyweightLayerPartAI), false,
                         MakeClassLifetime<CFlyweightLayerPartAI>(false), &DeclarePropertiesOf<CFlyweightLayerPartAI>);
    }
    return s_classInfo;
  }
  CClassInfo* GetClassInfo() const override { return GetStaticClassInfo(); }
  static void DeclareProperties(CPropertyBuilder<CFlyweightLayerPartAI>&) {}
};

[[maybe_unused]] inline const bool g_layerPartAIRegistered = RegisterClassInfo(&CLayerPartAI::GetStaticClassInfo);
[[maybe_unused]] inline const bool g_flyweightLayerPartAIRegistered =
    RegisterClassInfo(&CFlyweightLayerPartAI::GetStaticClassInfo);
