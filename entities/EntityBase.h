#pragma once
// The entity classes that models and model render effects use: CEntityBase,
// the root of all entities and the class of a model's "Default Entity",
// CEntityAnimated, and CFidgetSettings. First versions with only what the
// graphics code calls, kept in this header until the entity subsystem brings
// its own sources, so the graphics library links without it.

#include "core/PropertyBuilder.h"
#include "graphics/Rect.h"
#include "world/LayerPart.h"

#include <cmath>

class CBlitter;
class CModel;

// Defines GetStaticClassInfo and GetClassInfo of a class kept in a header.
#define TAVREL_INLINE_PERSISTENT(Class, version, Base, abstract)                                                     \
  static CClassInfo* GetStaticClassInfo()                                                                             \
  {                                                                                                                   \
    static CClassInfo* s_classInfo = nullptr;                                                                         \
    if (!s_classInfo)                                                                                                 \
      CClassInfo::Define(&s_classInfo, #Class, version, BaseClassInfoOf<Base>(), sizeof(Class), abstract,            \
                         MakeClassLifetime<Class>(abstract), &DeclarePropertiesOf<Class>);                            \
    return s_classInfo;                                                                                               \
  }                                                                                                                   \
  CClassInfo* GetClassInfo() const override { return GetStaticClassInfo(); }

class CEntityBase : public CLayerPart
{
public:
  TAVREL_INLINE_PERSISTENT(CEntityBase, 11.0f, CLayerPart, false)
  static void DeclareProperties(CPropertyBuilder<CEntityBase>&) {}

  virtual float GetPlayRatio() const { return 1.0f; }
  virtual void SetSequenceIndex(int index) { m_sequenceIndex = index; }
  virtual void SetModel(int modelIndex) { m_modelIndex = modelIndex; }
  virtual int GetCurrentSequenceIndex() const { return m_sequenceIndex; }
  int GetModelIndex() const { return m_modelIndex; }

  struct SPosition {
    int x, y, height;
  };
  // Files the draw records of a model's sequence into the lists. The draw
  // records come with the entity subsystem; this first version only counts
  // the calls (tests look at the count) and draws nothing.
  static bool DrawModelSequence(void* groundList, void* sortedList, const CRect& clip, CModel* model, int sequence,
                                CEntityBase* entity, int frameNumber, float angle, const SPosition& position,
                                int sortingY, int flag, std::uint32_t entityFlags1, std::uint32_t entityFlags2,
                                float playRatio, bool exact, CBlitter* blitterOverride)
  {
    (void)groundList, (void)sortedList, (void)clip, (void)model, (void)sequence, (void)entity, (void)frameNumber;
    (void)angle, (void)position, (void)sortingY, (void)flag, (void)entityFlags1, (void)entityFlags2, (void)playRatio;
    (void)exact, (void)blitterOverride;
    ++DrawCallCount();
    return false;
  }
  static int& DrawCallCount()
  {
    static int count = 0;
    return count;
  }

protected:
  int m_modelIndex = 0;
  int m_sequenceIndex = -1;
};

class CEntityAnimated : public CEntityBase
{
public:
  TAVREL_INLINE_PERSISTENT(CEntityAnimated, 1.0f, CEntityBase, false)
  static void DeclareProperties(CPropertyBuilder<CEntityAnimated>&) {}

  float GetFacing() const override { return m_facingAngle; }
  // Wrapped into [0, 2 pi).
  void SetFacingAngle(float radians)
  {
    constexpr float kTwoPi = 6.2831855f;
    float angle = std::fmod(radians, kTwoPi);
    if (angle < 0.0f) {
      angle += kTwoPi;
    }
    m_facingAngle = angle >= kTwoPi ? 0.0f : angle;
  }

private:
  float m_facingAngle = 0.0f;
};

class CFidgetSettings : public CPersistentObject
{
public:
  TAVREL_INLINE_PERSISTENT(CFidgetSettings, 1.0f, CPersistentObject, false)
  static void DeclareProperties(CPropertyBuilder<CFidgetSettings>&) {}
};

[[maybe_unused]] inline const bool g_entityBaseRegistered = RegisterClassInfo(&CEntityBase::GetStaticClassInfo);
[[maybe_unused]] inline const bool g_entityAnimatedRegistered =
    RegisterClassInfo(&CEntityAnimated::GetStaticClassInfo);
[[maybe_unused]] inline const bool g_fidgetSettingsRegistered =
    RegisterClassInfo(&CFidgetSettings::GetStaticClassInfo);
