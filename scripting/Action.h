#pragma once
// CAction: the base of scripted actions (animation triggers own one). A first
// version: the abstract class and running an action with its guard against
// circular execution. Kept in this header until the scripting subsystem
// brings its own sources, so the graphics library links without it.

#include "core/PropertyBuilder.h"

#include <cstdint>
#include <cstdio>

class CLayerPart;

class CAction : public CPersistentObject
{
public:
  static CClassInfo* GetStaticClassInfo();
  CClassInfo* GetClassInfo() const override { return GetStaticClassInfo(); }
  static void DeclareProperties(CPropertyBuilder<CAction>&) {}

  // Does the action's work; the result tells whether it ran.
  virtual bool Run(CPersistentObject* layer, CLayerPart* triggerPart, CPersistentObject* triggerAI,
                   CLayerPart* instigator, CPersistentObject* owner) = 0;

  // Runs the action unless it is already running (an action that triggers
  // itself again stops there); its trace names it "Action #<index + 1>".
  bool RunIndexed(CPersistentObject* layer, CLayerPart* triggerPart, CPersistentObject* triggerAI,
                  CLayerPart* instigator, CPersistentObject* owner, int index)
  {
    if (m_running) {
      return false;
    }
    std::snprintf(m_traceName, sizeof m_traceName, "Action #%d", index + 1);
    m_running = true;
    const bool result = Run(layer, triggerPart, triggerAI, instigator, owner);
    m_running = false;
    return result;
  }
  const char* GetTraceName() const { return m_traceName; }

private:
  bool m_running = false;
  char m_traceName[24] = {};
};

inline CClassInfo* CAction::GetStaticClassInfo()
{
  static CClassInfo* s_classInfo = nullptr;
  if (!s_classInfo) {
    CClassInfo::Define(&s_classInfo, "CAction", 1.0f, nullptr, sizeof(CAction), true, MakeClassLifetime<CAction>(true),
                       &DeclarePropertiesOf<CAction>);
  }
  return s_classInfo;
}

[[maybe_unused]] inline const bool g_actionClassRegistered = RegisterClassInfo(&CAction::GetStaticClassInfo);
