// Linked into every suite above the platform layer: after each test the
// engine's program-wide state goes back to how the program starts, so that no
// test depends on what another left behind and none restores globals by hand.

#include "core/EngineState.h"

#include <gtest/gtest.h>

namespace
{

class CResetEngineStateListener : public testing::EmptyTestEventListener
{
  void OnTestEnd(const testing::TestInfo&) override { ResetEngineState(); }
};

const bool kListenerAdded =
    (testing::UnitTest::GetInstance()->listeners().Append(new CResetEngineStateListener()), true);

} // namespace
