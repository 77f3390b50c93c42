/*
 * Covers two kinds of action. The first chooses a branch by the answer of a test action; one table
 * of cases is run against both classes that do so. The second computes a world point from offsets,
 * a part's centre and its facing; the tests check the numbers, what a character remembers of the
 * call, and offsets stored under older property names.
 */
#include "core/FastMath.h"
#include "entities/EntityCharacter.h"
#include "entities/actions/PositionedAction.h"
#include "kit/ai/KitWorld.h"
#include "kit/core/ObjectTestHelpers.h"
#include "scripting/actions/logic/ConditionalAction.h"
#include "scripting/actions/logic/IfAction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
using TLabels = std::vector<std::string>;

class BranchingActionsTest : public Kit::CKitWorld
{
protected:
  void SetUp() override
  {
    Kit::CKitWorld::SetUp();
    InitMathTables(); // the game builds them at start-up
  }
  bool Run(CAction& action)
  {
    return CAction::RunForObject(&action, m_layer.get(), nullptr, nullptr, nullptr, nullptr);
  }
};

// -1 leaves the branch empty, 0 fails, 1 succeeds.
CRecordingTestAction* Branch(const char* label, int answer)
{
  return answer < 0 ? nullptr : new CRecordingTestAction(label, answer == 1);
}

// Without a test nothing runs and the result is false. A failing test gives false even when the
// fail branch succeeds, so that branch's answer does not count. After a succeeding test the
// success branch's answer is the result, or true if there is no such branch.
TEST_F(BranchingActionsTest, ConditionalAndIfChooseABranchByTheTest)
{
  struct SCase {
    const char* name;
    int test;
    int onSuccess;
    int onFailure;
    bool result;
    TLabels ran;
  };
  const SCase cases[] = {
      {"no test", -1, 1, 1, false, {}},
      {"only a succeeding test", 1, -1, -1, true, {"test"}},
      {"failing test without a fail branch", 0, 1, -1, false, {"test"}},
      {"failing test runs the fail branch", 0, 1, 1, false, {"test", "failure"}},
      {"success branch answers", 1, 0, 1, false, {"test", "success"}},
      {"success branch succeeds", 1, 1, 1, true, {"test", "success"}},
  };
  for (const bool useIf : {false, true}) {
    for (const SCase& testCase : cases) {
      SCOPED_TRACE(std::string(useIf ? "if: " : "conditional: ") + testCase.name);
      CRecordingTestAction::ClearRuns();
      std::unique_ptr<CAction> action;
      // The actions are made anew for each case because they are handed to a branch action that is
      // destroyed at the end of the round.
      CRecordingTestAction* test = Branch("test", testCase.test);
      CRecordingTestAction* onSuccess = Branch("success", testCase.onSuccess);
      CRecordingTestAction* onFailure = Branch("failure", testCase.onFailure);
      if (useIf) {
        auto* branch = new CIfAction;
        branch->SetActions(test, onSuccess, onFailure);
        action.reset(branch);
      } else {
        auto* branch = new CConditionalAction;
        branch->SetActions(test, onSuccess, onFailure);
        action.reset(branch);
      }
      EXPECT_EQ(Run(*action), testCase.result);
      EXPECT_EQ(CRecordingTestAction::RunLabels(), testCase.ran);
    }
  }
}

// A positioned action of the tests: nothing to do but its point.
class CPointTestAction : public CPositionedAction
{
public:
  // Returns the parent's class info, so property text that names CPositionedAction can be read
  // into this object.
  CClassInfo* GetClassInfo() const override { return CPositionedAction::GetStaticClassInfo(); }
  bool Execute(CLayer*, CLayerPart*, CLayerPartAI*, CLayerPart*) override { return true; }
};

TEST_F(BranchingActionsTest, WorldPointsTurnWithTheFacingAndAreForeshortened)
{
  struct SCase {
    float facing;
    float forward;
    float lateral;
    float dx;
    float dy;
  };
  // The offset is turned by the facing, then its y part is scaled by about 0.713. At half a turn,
  // forward 10 and lateral 5 become -10 and -5, and the -5 scales to -3.56.
  const SCase cases[] = {
      {0.0f, 10.0f, 0.0f, 10.0f, 0.0f},
      {1.5707964f, 10.0f, 0.0f, 0.0f, 7.1276593f},
      {0.0f, 0.0f, 10.0f, 0.0f, 7.1276593f},
      {3.1415927f, 10.0f, 5.0f, -10.0f, -3.5638297f},
  };
  auto character = std::make_unique<CEntityCharacter>();
  character->ResetProperties();
  character->SetPosition(300.0f, 200.0f);
  SFloatPair centre;
  character->GetCenter(centre);
  for (const SCase& testCase : cases) {
    SCOPED_TRACE(testCase.facing);
    character->SetFacingAngle(testCase.facing);
    CPointTestAction action;
    // The height of 12 appears in none of the expected points, so it must not shift x or y.
    action.SetOffsets(testCase.forward, testCase.lateral, 12.0f);
    SFloatPair point;
    action.GetWorldPoint(character.get(), point, "Rifle");
    EXPECT_NEAR(point.x, centre.x + testCase.dx, 0.03f); // a table step of the fast sine
    EXPECT_NEAR(point.y, centre.y + testCase.dy, 0.03f);
  }
}

// Asking for the point has a side effect: the character keeps the sequence name and the raw
// offsets 6 and -2, not the turned world point. The test reads them from the saved text.
TEST_F(BranchingActionsTest, AWorldPointIsTheCharactersLastUse)
{
  auto character = std::make_unique<CEntityCharacter>();
  character->ResetProperties();
  CPointTestAction action;
  action.SetOffsets(6.0f, -2.0f, 0.0f);
  SFloatPair point;
  action.GetWorldPoint(character.get(), point, "Rifle");
  const std::string text = ObjectToText(character.get());
  EXPECT_NE(text.find("LastDischargePosX=6"), std::string::npos);
  EXPECT_NE(text.find("LastDischargePosY=-2"), std::string::npos);
  EXPECT_NE(text.find("LastDischargeSequenceName=Rifle"), std::string::npos);
}

// For this plain part the forward offset goes straight along x: 100 becomes 110 and y stays 60.
// The sequence name may be null here.
TEST_F(BranchingActionsTest, AnyPartHasAWorldPointAroundItsCentre)
{
  CLayerPart* part = m_layer->AddPart("Crate", 100.0f, 60.0f);
  CPointTestAction action;
  action.SetOffsets(10.0f, 0.0f, 0.0f);
  SFloatPair point;
  action.GetWorldPoint(part, point, nullptr);
  EXPECT_NEAR(point.x, 110.0f, 0.03f);
  EXPECT_NEAR(point.y, 60.0f, 0.03f);
}

// The three old names are read as the forward, lateral and height offsets. Their spelling,
// "Sholder" included, must stay as it is, since stored text is matched by it.
TEST_F(BranchingActionsTest, OffsetsSavedUnderTheirOldNamesLoad)
{
  CPointTestAction action;
  // The class is abstract: its properties are read into a test subclass.
  ObjectFromText(&action,
                 "CPositionedAction\r\n{\r\n\tArm Length=14\r\n\tSholder Width=-3\r\n\tGun Height=20\r\n}\r\n");
  EXPECT_FLOAT_EQ(action.GetForwardPosition(), 14.0f);
  EXPECT_FLOAT_EQ(action.GetLateralPosition(), -3.0f);
  EXPECT_FLOAT_EQ(action.GetHeight(), 20.0f);
}
} // namespace
