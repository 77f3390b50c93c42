#pragma once
// CCustomRulesList: a list of custom rules records. Nothing in the game
// reads one; the class exists so that data files may hold one.

#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"

class CCustomRules;

class CCustomRulesList : public CPersistentObject
{
  DECLARE_PERSISTENT(CCustomRulesList)
public:
  std::uint32_t GetCount() const { return m_customRules.GetCount(); }
  CCustomRules* GetCustomRules(std::uint32_t index) const;

private:
  TArray<TObjectPtr<CCustomRules>> m_customRules;
};
