// The security camera: sighting, the delayed alarm and the all-clear, what
// counts as in view (range, arc, categories, line of sight), ties between
// equally near parts, the legacy arc key and the vision cone it reports.

#include "ai/devices/SecurityCameraAI.h"

#include "core/ClassRegistry.h"
#include "core/FastMath.h"
#include "core/TempList.h"
#include "entities/EntityAnimated.h"
#include "entities/EntityAnimatedViewArea.h"
#include "graphics/Color.h"
#include "graphics/Frame.h"
#include "kernel/CategoryList.h"
#include "kernel/map/FreeRangePoly.h"
#include "kernel/map/SortList2D.h"
#include "kit/ai/LineCountingFrame.h"
#include "kit/ai/RecordingTestAction.h"
#include "kit/core/ObjectTestHelpers.h"
#include "kit/entities/KitUpdateStep.h"
#include "kit/graphics/ModelTestSupport.h"
#include "kit/kernel/KitLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Runs a security camera AI by hand against parts placed around it and checks its state, its
// target and the actions it fires. The fixture registers the categories and a small model, and
// AddCamera puts the camera's centre at a known point from which AddPlayer measures its offsets,
// so the camera must be added first when offsets matter. Tests then call Update for the whole
// cycle of scanning, targeting and alerting, or FindTarget and IsInView for the choice alone.
// Recording actions keep a shared list of runs, which SetUp clears.
class SecurityCameraTest : public ModelTest::ModelFiles
{
protected:
  void SetUp() override
  {
    ModelTest::ModelFiles::SetUp();
    InitMathTables();
    CRecordingTestAction::ClearRuns();
    // AddName gives the index of the category, and the shift turns it into the flag bit that parts
    // carry and the camera's target mask tests.
    m_playerBit = 1u << GetCategoryList().AddName("Player");
    m_enemyBit = 1u << GetCategoryList().AddName("Enemy");
    CModel model;
    model.ResetProperties();
    model.SetModelName("Camera");
    model.AddSequence("Idle", ModelTest::MakeSequence(1, 1, 1.0f));
    model.SetPropertyFromText("Bounds Poly", "0, 0, 6, 0, 6, 6, 0, 6", nullptr);
    ASSERT_TRUE(WriteCacheFile(&model, "Cache/Models/Camera.mdl16"));
    ModelTest::SetModelTable({"Camera"});
  }

  void TearDown() override
  {
    // The model table is global, so its entries are taken out again before the next test.
    GetModelTable().SetEntries(nullptr, 0);
    ModelTest::ModelFiles::TearDown();
  }

  // A camera entity facing east with its centre at (200, 200) and a camera AI
  // whose actions record "saw", "alert" and "clear".
  CEntityAnimated* AddCamera(float timeBeforeAlert = 3.0f)
  {
    auto* entity = new CEntityAnimated();
    entity->ResetProperties();
    entity->SetName("camera");
    entity->SetModel(1);
    entity->SetFlags(LayerPartActive | LayerPartVisible);
    entity->SetPosition(200.0f, 200.0f);
    // The centre is not the position, so it is measured and the offset taken out: with a centre at
    // 203 the position becomes 400 - 203 = 197, which brings the centre to 200.
    SFloatPair centre;
    entity->GetCenter(centre);
    entity->SetPosition(400.0f - centre.x, 400.0f - centre.y);
    entity->GetCenter(m_centre);
    // The base class method is named in full because the kit layer has its own AddPart, which
    // makes a part from a name and coordinates.
    EXPECT_TRUE(m_layer.CLayer::AddPart(entity));
    m_camera = new CSecurityCameraAI();
    // The defaults go in before the setters; the other way round they would overwrite the delay
    // and the actions.
    m_camera->ResetProperties();
    m_camera->SetTimeBeforeAlert(timeBeforeAlert);
    m_camera->SetSawSomeoneAction(new CRecordingTestAction("saw"));
    m_camera->SetAlertAction(new CRecordingTestAction("alert"));
    m_camera->SetAllClearAction(new CRecordingTestAction("clear"));
    entity->AddAI(m_camera);
    m_camera->Begin(entity);
    return entity;
  }

  // A seeable part: a "Player" with hit points, at the offset from the
  // camera's centre.
  CFreeRangePoly* AddPlayer(const char* name, float dx, float dy, std::uint32_t extra = 0)
  {
    // These flags are what the camera's default filter asks for: active, collideable, with hit
    // points and in the player category. The extra bits are added on top.
    return m_layer.AddPart(name, m_centre.x + dx, m_centre.y + dy,
                           LayerPartActive | LayerPartVisible | LayerPartCollideable | LayerPartHasHitPoints |
                               m_playerBit | extra);
  }

  CKitLayer m_layer{1024, 768};
  CSecurityCameraAI* m_camera = nullptr;
  SFloatPair m_centre{0.0f, 0.0f};
  std::uint32_t m_playerBit = 0;
  std::uint32_t m_enemyBit = 0;
};

TEST_F(SecurityCameraTest, WithoutADelayTheAlarmFollowsOneUpdateAfterTheSighting)
{
  CEntityAnimated* camera = AddCamera(0.0f);
  CLayerPart* player = AddPlayer("player", 100.0f, 0.0f);
  // The first update sights the player and does no more, even with a zero delay; the alarm needs
  // the second one.
  m_camera->Update(camera, kFrameStep);
  EXPECT_EQ(m_camera->GetState(), CSecurityCameraAI::StateTargeting);
  EXPECT_EQ(camera->GetCurrentTarget(), player);
  ASSERT_EQ(CRecordingTestAction::RunLabels(), std::vector<std::string>{"saw"});
  // This reference points into the shared run list, so it is read before the next update adds
  // another run.
  const CRecordingTestAction::SRun& saw = CRecordingTestAction::Runs()[0];
  EXPECT_EQ(saw.triggerPart, camera);
  EXPECT_EQ(saw.triggerAI, m_camera);
  // The instigator is the part that was seen, while the trigger is the camera and its AI.
  EXPECT_EQ(saw.instigator, player);
  EXPECT_EQ(saw.layer, &m_layer);

  m_camera->Update(camera, kFrameStep);
  EXPECT_EQ(m_camera->GetState(), CSecurityCameraAI::StateAlerting);
  EXPECT_EQ(CRecordingTestAction::RunLabels(), (std::vector<std::string>{"saw", "alert"}));
  EXPECT_EQ(CRecordingTestAction::Runs()[1].instigator, player);
  // The alarm is raised once per sighting.
  for (int i = 0; i < 10; ++i) {
    m_camera->Update(camera, kFrameStep);
  }
  EXPECT_EQ(CRecordingTestAction::Runs().size(), 2u);
}

TEST_F(SecurityCameraTest, TheDelayCountsDownOnlyWhileTargeting)
{
  CEntityAnimated* camera = AddCamera(0.5f);
  AddPlayer("player", 100.0f, 0.0f);
  m_camera->Update(camera, kFrameStep);
  // The sighting update itself takes nothing off the delay, so the full 0.5 s is still left.
  EXPECT_FLOAT_EQ(m_camera->GetCurAlertTime(), 0.5f);
  int updates = 0;
  // The cap of 100 updates ends the loop if the camera never leaves targeting.
  while (m_camera->GetState() == CSecurityCameraAI::StateTargeting && updates < 100) {
    m_camera->Update(camera, 0.1f);
    ++updates;
  }
  EXPECT_EQ(m_camera->GetState(), CSecurityCameraAI::StateAlerting);
  // Five updates of 0.1 s make 0.5 s on paper, but 0.1 has no exact float form, so a tiny rest may
  // call for a sixth.
  EXPECT_GE(updates, 5);
  EXPECT_LE(updates, 6);
}

struct SViewCase {
  const char* name;
  float dx;
  float dy;
  bool seen;
};

TEST_F(SecurityCameraTest, RangeIsStrictAndTheArcIncludesItsEnds)
{
  // The default arc is a quarter turn, 45 degrees to either side of the facing. The part at (50,
  // 100) lies at least 63 degrees off, and the one straight below fails by its direction although
  // its distance of 280.6 is under 300.
  const SViewCase cases[] = {
      {"exactly at the range", 300.0f, 0.0f, false},
      {"just inside the range", 299.0f, 0.0f, true},
      {"behind the camera", -100.0f, 0.0f, false},
      {"outside the arc", 50.0f, 100.0f, false},
      // Vertical differences count 1.4029851 times: 200 down is 280.6 away.
      {"below, within the flattened range", 0.0f, 200.0f, false},
  };
  CEntityAnimated* camera = AddCamera();
  for (const SViewCase& c : cases) {
    SCOPED_TRACE(c.name);
    CLayerPart* part = AddPlayer("part", c.dx, c.dy);
    // Comparing the result with the part covers both outcomes: an unseen part must not be
    // returned, and IsInView has to agree with the search.
    EXPECT_EQ(m_camera->FindTarget(camera) == part, c.seen);
    EXPECT_EQ(m_camera->IsInView(camera, part), c.seen);
    // Taken away at once, so the next case has a single candidate.
    m_layer.RemoveAndDeletePart(part);
  }
  // A part exactly at half the arc off the facing is seen; a hair less arc
  // leaves it out.
  CLayerPart* edge = AddPlayer("edge", 100.0f, 40.0f);
  // The bearing is taken from the camera instead of being worked out here, so the limit is exact.
  // Doubling and halving a float lose nothing, which makes half the arc equal to the bearing to
  // the last bit.
  const float bearing = m_camera->GetTargetBearing(camera, edge);
  ASSERT_GT(bearing, 0.0f);
  m_camera->SetVisionArc(2.0f * bearing);
  EXPECT_EQ(m_camera->FindTarget(camera), edge);
  // nextafter gives the nearest smaller float, the least reduction that can push the part out.
  m_camera->SetVisionArc(std::nextafter(2.0f * bearing, 0.0f));
  EXPECT_EQ(m_camera->FindTarget(camera), nullptr);
  // Without a target the bearing is zero, the same as for a part straight ahead.
  EXPECT_FLOAT_EQ(m_camera->GetTargetBearing(camera, nullptr), 0.0f);
}

TEST_F(SecurityCameraTest, AFullArcSeesAllRound)
{
  CEntityAnimated* camera = AddCamera();
  // The offset of 10 keeps the part slightly off the exact opposite direction, still far outside
  // the default arc.
  CLayerPart* behind = AddPlayer("behind", -100.0f, 10.0f);
  EXPECT_EQ(m_camera->FindTarget(camera), nullptr);
  m_camera->SetVisionArc(2.0f * kFastPi);
  EXPECT_EQ(m_camera->FindTarget(camera), behind);
}

TEST_F(SecurityCameraTest, AFullArcIsDrawnAsAWholeEllipse)
{
  CEntityAnimated* camera = AddCamera();
  // The sweep AI draws lines of its own within the camera's debug picture. They are counted alone
  // first and subtracted below, which leaves those of the cone.
  CLineCountingFrame sweep;
  sweep.Create(1024, 768, 16);
  m_camera->GetScanningAI().DrawDebug(camera, &sweep);
  // 300 is the camera's default range; the second argument flattens the ellipse as the distance
  // measure does.
  const int segments = CAIBase::CountEllipseSegments(300.0f, CLayerPart::kInverseVerticalFactor);
  struct SCase {
    float arc;
    // A negative number means that no exact count is expected, and the looser checks below apply.
    int lines; // besides the sweep's own
  };
  // An arc of the cone also has its two lines from the centre.
  const SCase cases[] = {{2.0f * kFastPi, segments}, {1.0f, -1}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.arc);
    m_camera->SetVisionArc(c.arc);
    CLineCountingFrame frame;
    frame.Create(1024, 768, 16);
    m_camera->DrawDebug(camera, &frame);
    if (c.lines >= 0) {
      EXPECT_EQ(frame.lines - sweep.lines, c.lines);
    } else {
      // More than two lines shows that a curve was drawn besides the two from the centre.
      EXPECT_GT(frame.lines - sweep.lines, 2);
      EXPECT_NE(frame.lines - sweep.lines, segments);
    }
  }
}

TEST_F(SecurityCameraTest, OnlyFittingPartsAreSeen)
{
  CEntityAnimated* camera = AddCamera();
  struct SCase {
    const char* name;
    std::uint32_t flags;
    bool seen;
  };
  // Holds what the first four cases share. The inactive case spells its flags out because it has
  // to leave one of these away.
  const std::uint32_t base = LayerPartActive | LayerPartVisible;
  // The first case fits in full and the others differ from it in one respect, so a failure points
  // at a single condition of the filter.
  const SCase cases[] = {
      {"a player", base | LayerPartCollideable | LayerPartHasHitPoints | m_playerBit, true},
      {"an enemy", base | LayerPartCollideable | LayerPartHasHitPoints | m_enemyBit, false},
      {"not collideable", base | LayerPartHasHitPoints | m_playerBit, false},
      {"without hit points", base | LayerPartCollideable | m_playerBit, false},
      {"inactive", LayerPartVisible | LayerPartCollideable | LayerPartHasHitPoints | m_playerBit, false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CLayerPart* part = m_layer.AddPart("part", m_centre.x + 100.0f, m_centre.y, c.flags);
    EXPECT_EQ(m_camera->FindTarget(camera) == part, c.seen);
    m_layer.RemoveAndDeletePart(part);
  }
  // No valid categories: nothing is seen, not everything.
  CLayerPart* player = AddPlayer("player", 100.0f, 0.0f);
  // A zero mask could also be read as no restriction; here it must match nothing.
  m_camera->SetValidTargets(0);
  EXPECT_EQ(m_camera->FindTarget(camera), nullptr);
  m_camera->SetValidTargets(m_playerBit);
  EXPECT_EQ(m_camera->FindTarget(camera), player);
}

TEST_F(SecurityCameraTest, APartLeavingTheViewGivesTheAllClearWithoutAnAlarm)
{
  CEntityAnimated* camera = AddCamera(3.0f);
  AddPlayer("player", 100.0f, 0.0f);
  m_camera->Update(camera, kFrameStep);
  ASSERT_EQ(m_camera->GetState(), CSecurityCameraAI::StateTargeting);
  // The camera now looks the other way.
  camera->SetFacingAngle(kFastPi);
  // The turn puts the player directly behind the camera. One update is enough to drop the target
  // and go back to scanning, with the 3 s delay still running, so "alert" is missing from the
  // runs.
  m_camera->Update(camera, kFrameStep);
  EXPECT_EQ(m_camera->GetState(), CSecurityCameraAI::StateScanning);
  EXPECT_EQ(camera->GetCurrentTarget(), nullptr);
  ASSERT_EQ(CRecordingTestAction::RunLabels(), (std::vector<std::string>{"saw", "clear"}));
  // With no target left, the camera itself is given as the instigator.
  EXPECT_EQ(CRecordingTestAction::Runs()[1].instigator, camera);
}

TEST_F(SecurityCameraTest, ALostTargetIsReplacedAtOnceAndTheDelayRunsOn)
{
  CEntityAnimated* camera = AddCamera(3.0f);
  CLayerPart* first = AddPlayer("first", 100.0f, 0.0f);
  m_camera->Update(camera, 1.0f);
  ASSERT_EQ(camera->GetCurrentTarget(), first);
  // The second part is added while the first is still the target, so a replacement is at hand when
  // the first is deleted.
  CLayerPart* second = AddPlayer("second", 150.0f, 10.0f);
  m_layer.RemoveAndDeletePart(first);
  m_camera->Update(camera, 1.0f);
  EXPECT_EQ(camera->GetCurrentTarget(), second);
  EXPECT_EQ(m_camera->GetState(), CSecurityCameraAI::StateTargeting);
  // The sighting took nothing and the second update took 1 s: 3 - 1 = 2. A restart of the delay
  // would show 3.
  EXPECT_FLOAT_EQ(m_camera->GetCurAlertTime(), 2.0f);
  // The change of target is part of the same sighting, so "saw" is not run again.
  EXPECT_EQ(CRecordingTestAction::RunLabels(), std::vector<std::string>{"saw"});
}

TEST_F(SecurityCameraTest, OfTwoEquallyNearPartsTheOneListedLastIsKept)
{
  CEntityAnimated* camera = AddCamera();
  CLayerPart* above = AddPlayer("above", 100.0f, -20.0f);
  CLayerPart* below = AddPlayer("below", 100.0f, 20.0f);
  // The tie has to be real: offsets of 20 up and 20 down must give the same distance, or the
  // nearer part would win and the order would not be tested.
  ASSERT_FLOAT_EQ(camera->DistanceSquaredToPart(above, CLayerPart::kVerticalFactor),
                  camera->DistanceSquaredToPart(below, CLayerPart::kVerticalFactor));
  CTempList listed;
  BorrowTempList(listed);
  const CRect everywhere(0, 0, 1024, 768);
  // Asks the grid for the candidates to learn their order, which depends on the grid and not on
  // the order in which the parts were added.
  m_layer.GetGrid()->Query(*listed, &everywhere, ShapeKindShape, LayerPartActive, 0, m_playerBit);
  ASSERT_EQ(listed->GetCount(), 2u);
  // The pointer is taken out before the list is returned, since a borrowed list may be reused
  // afterwards.
  CLayerPart* last = listed->GetPartAs<CLayerPart>(1);
  ReturnTempList(listed);
  // Keeping the last one means that an equal distance replaces the earlier choice.
  EXPECT_EQ(m_camera->FindTarget(camera), last);
}

TEST_F(SecurityCameraTest, ATargetBehindAWallStaysButAHiddenPartIsNotChosen)
{
  CEntityAnimated* camera = AddCamera(0.0f);
  CLayerPart* player = AddPlayer("player", 100.0f, 0.0f);
  m_camera->Update(camera, kFrameStep);
  ASSERT_EQ(camera->GetCurrentTarget(), player);
  // The wall stands halfway to the player. It has neither hit points nor a category, so it can
  // block the line but not become a target.
  CLayerPart* wall = m_layer.AddPart("wall", m_centre.x + 50.0f, m_centre.y, LayerPartActive | LayerPartCollideable);
  // Line of sight counts when a target is chosen, not while it is kept, so the camera goes on to
  // the alarm.
  for (int i = 0; i < 5; ++i) {
    m_camera->Update(camera, kFrameStep);
  }
  EXPECT_EQ(camera->GetCurrentTarget(), player);
  EXPECT_EQ(m_camera->GetState(), CSecurityCameraAI::StateAlerting);
  // Chosen afresh, the part behind the wall is not seen.
  EXPECT_EQ(m_camera->FindTarget(camera), nullptr);
  m_layer.RemoveAndDeletePart(wall);
  // With the wall gone the player is found again, which shows that the wall alone had hidden him.
  EXPECT_EQ(m_camera->FindTarget(camera), player);
}

TEST_F(SecurityCameraTest, TheLegacyVisionConeKeyIsInDegrees)
{
  CSecurityCameraAI camera;
  camera.ResetProperties();
  std::string text = ObjectToText(&camera);
  // An older file names no "Vision Arc" and gives the cone instead.
  const std::size_t arc = text.find("Vision Arc");
  ASSERT_NE(arc, std::string::npos) << text;
  // If no line break comes before the key, rfind gives npos, and adding 1 wraps it to 0, the start
  // of the text.
  const std::size_t lineStart = text.rfind('\n', arc) + 1;
  // Replaces the whole line including its line break, so the new key stands in the same place
  // within the braces.
  text.replace(lineStart, text.find('\n', arc) + 1 - lineStart, "\tVision Cone=45\r\n");
  ObjectFromText(&camera, text);
  // 45 degrees are 45 * pi / 180 = 0.785398 radians. The arc was pi / 2 before, so the value must
  // come from the old key.
  EXPECT_NEAR(camera.GetVisionArc(), 0.785398f, 1e-6f);
  float distance = 0.0f;
  float angle = 0.0f;
  // The cone is the camera's own range and arc, so it can be asked for without an owner part.
  camera.GetVisionCone(nullptr, distance, angle);
  EXPECT_FLOAT_EQ(distance, 300.0f);
  EXPECT_NEAR(angle, 0.785398f, 1e-6f);
}

TEST_F(SecurityCameraTest, TheVisionConeEntityShowsTheCamerasRangeAndArc)
{
  CEntityAnimated* camera = AddCamera();
  // Neither value is a default, so the view area must have taken both from the camera.
  m_camera->SetMaxDistance(250);
  m_camera->SetVisionArc(1.0f);
  auto* area = new CEntityAnimatedViewArea();
  area->ResetProperties();
  area->SetWatchedPart(camera);
  area->Follow();
  EXPECT_FLOAT_EQ(area->GetViewDistance(), 250.0f);
  EXPECT_FLOAT_EQ(area->GetViewAngle(), 1.0f);
  // A layer owns the parts it holds; the test deletes the area only when no layer has it.
  if (area->GetLayer() == nullptr) {
    delete area;
  }
}

TEST_F(SecurityCameraTest, TheDefaultsAndTheRegisteredClass)
{
  const CClassInfo* info = CClassRegistry::Get().FindClass("CSecurityCameraAI");
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->IsDerivedFrom(CSkeletonBaseAI::GetStaticClassInfo()));
  CSecurityCameraAI camera;
  camera.ResetProperties();
  EXPECT_EQ(camera.GetMaxDistance(), 300u);
  EXPECT_FLOAT_EQ(camera.GetVisionArc(), kFastPi / 2.0f);
  EXPECT_EQ(camera.GetRequiredFlags(), static_cast<std::uint32_t>(LayerPartCollideable | LayerPartHasHitPoints));
  // Only the low 16 bits are compared, so higher bits in the default mask do not matter here.
  EXPECT_EQ(camera.GetValidTargets() & 0xFFFFu, m_playerBit);
  EXPECT_EQ(camera.GetState(), CSecurityCameraAI::StateScanning);
  // The arc is stored in radians and shown in degrees.
  EXPECT_STREQ(info->FindProperty("Vision Arc")->GetUnitName(), "Degrees");
}

TEST_F(SecurityCameraTest, TheSweepIsSetUpFromTheCameraEachTimeItStarts)
{
  CEntityAnimated* camera = AddCamera();
  m_camera->SetEndTurnAction(new CRecordingTestAction("turned"));
  // The action was set after AddCamera had called Begin, so a second Begin is needed to hand it to
  // the sweep.
  m_camera->Begin(camera);
  CAction* copy = m_camera->GetScanningAI().GetEndTurnAction();
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(static_cast<CRecordingTestAction*>(copy)->GetLabel(), "turned");
  m_camera->Begin(camera);
  // The camera's own action has not changed, yet the sweep holds another object: Begin copies the
  // action anew each time.
  EXPECT_NE(m_camera->GetScanningAI().GetEndTurnAction(), copy);
  m_camera->SetEndTurnAction(nullptr);
  m_camera->Begin(camera);
  // Clearing the action must reach the sweep too, or the copy from the last start would go on
  // running.
  EXPECT_EQ(m_camera->GetScanningAI().GetEndTurnAction(), nullptr);
}

TEST_F(SecurityCameraTest, AnOwnerThatIsNotAnimatedDoesNothing)
{
  CLayerPart* post = m_layer.AddPart("post", 300.0f, 300.0f);
  AddPlayer("player", 100.0f, 0.0f);
  CSecurityCameraAI camera;
  camera.ResetProperties();
  // With no delay, a camera that worked here would react within the updates below.
  camera.SetTimeBeforeAlert(0.0f);
  // The post is a plain layer part, and Begin reports the refusal through its result.
  EXPECT_FALSE(camera.Begin(post));
  camera.Update(post, kFrameStep);
  // A null owner has to be tolerated in the same way as one of the wrong kind.
  camera.Update(nullptr, kFrameStep);
  EXPECT_EQ(camera.GetState(), CSecurityCameraAI::StateScanning);
  EXPECT_EQ(post->GetCurrentTarget(), nullptr);
}

} // namespace
