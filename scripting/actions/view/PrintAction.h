#pragma once
// CPrintAction: hands a line of text to the game's on-screen text list. A new
// action's "Display Method" names no entry of its list (it holds -1); it is
// written as an empty name and read back so, never looked up in the list.

#include "core/ScalarProperties.h"
#include "kernel/Action.h"

#include <cstdint>

class CNamedList;

class CPrintAction : public CAction
{
  DECLARE_PERSISTENT(CPrintAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;

  std::int32_t GetDisplayMethod() const { return m_displayMethod; }
  void SetText(const char* text) { m_text.Set(text); }

  static CNamedList* GetDisplayMethodList();

private:
  COwnedText m_text;
  std::int32_t m_displayMethod = -1;
};
