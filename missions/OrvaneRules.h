#pragma once
// COrvaneRules: the game's rules object: the engine's rules, with the
// mission a new game starts with, the banter screenplays and the action
// run the first time a team member is hit while that help is on. The map a
// new game starts on comes from the first mission, so the engine's first
// map, spawn point and player model are not written.

#include "rules/Rules.h"
#include "scripting/screenplay/ScreenPlay.h"

class CAction;

class COrvaneRules : public CRules
{
  DECLARE_PERSISTENT(COrvaneRules)
public:
  // Index into the "Mission Descriptions" table.
  int GetFirstMapIndex() const { return m_firstMap; }
  // The banter screenplays ("Banter/Banter").
  CBanterManager& GetBanter() { return m_banter; }
  CAction* GetFirstHitAction() const;

private:
  std::int32_t m_firstMap = 0;
  CBanterManager m_banter;
  TObjectPtr<CAction> m_firstHitAction;
};

// The running game's rules when they are a COrvaneRules; null otherwise.
COrvaneRules* GetGameOrvaneRules();
