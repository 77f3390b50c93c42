#pragma once
// COrvaneCreditsMenu: the layout of the credits screen: where the scrolling
// credits window stands and how large it is (menu id 12, "Credits").

#include "core/ScalarProperties.h"
#include "frontend/orvane/OrvaneMenuDefinition.h"

#include <cstdint>

class COrvaneCreditsMenu : public COrvaneMenuDefinition
{
  DECLARE_PERSISTENT(COrvaneCreditsMenu)
public:
  SIntPair& GetCreditPos() { return m_creditPos; }
  SIntPair& GetCreditSize() { return m_creditSize; }

private:
  SIntPair m_creditPos{0, 0};
  SIntPair m_creditSize{0, 0};
};
