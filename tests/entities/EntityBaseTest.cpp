/*
 * Checks the plain entity: its model and sequences, bounds and hit tests, the ground refresh, the
 * model's AIs, saving, the network state, and the items it puts into the draw lists. The fixture
 * writes small models to files and loads them into the global model table, so entities with the
 * same index share one model, and a change made through one is seen by the others. Many tests run
 * a table of cases over these shared models and therefore set the properties they depend on again
 * in each round. Draw items come from one shared pool that is reset before each pass. A second
 * fixture covers an entity that has no bounds at all.
 */
#include "kit/core/ObjectTestHelpers.h"
#include "kit/graphics/ModelTestSupport.h"

#include "core/ObjectPointerList.h"
#include "entities/EntityAnimated.h"
#include "graphics/Polygon2D.h"
#include "kernel/AIBase.h"
#include "kernel/EntityBase.h"
#include "kernel/FrameDrawItemPool.h"
#include "kernel/Layer.h"
#include "kernel/SortedPartList.h"
#include "kernel/map/CellCounterGrid.h"
#include "kernel/map/PlasmaTileMap.h"
#include "kernel/map/SortList2D.h"
#include "kit/net/CreateMessageTruncation.h"
#include "kit/net/KitLoopbackInbox.h"
#include "net/LastCreatedPart.h"
#include "net/NetPacket.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace ModelTest;

// Indices into the table the fixture's SetUp fills. Its names are numbered from 1 in the order
// given, so the two lists must stay in step.
constexpr int kTower = 1;
constexpr int kSingle = 2;
constexpr int kSpinner = 3;

// Makes a sequence of one rotation and one frame. The flag is the name of a boolean property to
// switch on, or null for none; the link is the index of the sequence shown together with this one.
CRotationSequence* FlaggedSequence(const char* flag, std::uint32_t link)
{
  CRotationSequence* sequence = MakeSequence(1, 1, 1.0f);
  if (flag != nullptr) {
    sequence->SetPropertyFromText(flag, "1", nullptr);
  }
  sequence->SetLinkIndex(link);
  return sequence;
}

// "Tower" shows a lifted sequence chained to a shadow and an on-ground one,
// with a right-angled triangle as its shape; "Single" has one sequence.
class EntityModels : public ModelFiles
{
protected:
  void SetUp() override
  {
    ModelFiles::SetUp();
    ASSERT_TRUE(WriteModelFile("Tower", [](CModel& tower) {
      // The links run 0, 1, 2. The last one, 99, is beyond the model's three sequences and so ends
      // the chain.
      tower.AddSequence("Lifted", FlaggedSequence(nullptr, 1));
      tower.AddSequence("Shadow", FlaggedSequence("Is Shadow", 2));
      tower.AddSequence("Ground", FlaggedSequence("Render On Ground", 99));
      // The corners are (0, 0), (8, 0) and (8, 6); repeating the first point closes the triangle.
      tower.SetPropertyFromText("Bounds Poly", "0, 0, 8, 0, 8, 6, 0, 0", nullptr);
    }));
    ASSERT_TRUE(WriteModelFile("Single", [](CModel& single) { single.AddSequence("Idle", MakeSequence(1, 1, 1.0f)); }));
    // Four frames in one rotation make this the model for cases where a one-frame sequence would
    // behave differently.
    ASSERT_TRUE(
        WriteModelFile("Spinner", [](CModel& spinner) { spinner.AddSequence("Spin", MakeSequence(1, 4, 10.0f)); }));
    SetModelTable({"Tower", "Single", "Spinner"});
  }

  // At (100.4, 200.6), rounded (100, 201), lifted by 10.
  static void PlaceTower(CEntityBase& entity)
  {
    // The fraction and the lift are chosen so that code using the exact position, the rounded one
    // or the lifted one gives different results.
    entity.SetModel(kTower);
    entity.SetPosition(100.4f, 200.6f);
    entity.SetRenderingHeight(10);
  }

  // Every frame of MakeSequence(1, 1, ...) is 6 x 5 pixels with its
  // reference point at (3, 5).
  static CRect ImageAt(int x, int y) { return CRect(x - 3, y - 5, x + 3, y); }
};

// Returns the bytes of the entity's state for the size checks. The tests that dispatch a packet
// themselves write it with true instead.
std::vector<std::uint8_t> StateOf(CEntityBase& entity)
{
  CNetPacket packet;
  entity.WriteNetState(packet, false);
  return packet.GetBytes();
}

// The smallest rectangle around both. An empty rectangle gets no special treatment and would
// stretch the result.
CRect Union(const CRect& a, const CRect& b)
{
  return CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
               std::max(a.bottom, b.bottom));
}

TEST(EntityBase, Registration)
{
  const CClassInfo* info = CEntityBase::GetStaticClassInfo();
  EXPECT_EQ(info->GetBase(), CLayerPart::GetStaticClassInfo());
  // Files written under this older name still load; LegacyClassNameLoadsAndTextRoundTrips shows
  // it.
  EXPECT_STREQ(info->GetLegacyName(), "CEntity");
}

TEST_F(EntityModels, EdgeCases)
{
  struct SCase {
    const char* name;
    void (*run)();
  };
  // The order matters at the end: the last case empties the global model table, so a case that
  // needs a model must come before it.
  const SCase cases[] = {
      {"an index beyond the table selects model 0",
       [] {
         CEntityBase entity;
         entity.SetModel(kTower);
         entity.SetModel(99);
         EXPECT_EQ(entity.GetModelIndex(), 0);
         EXPECT_EQ(entity.GetModel(), GetModelTable().GetModel(0));
       }},
      {"a new model starts on its first sequence",
       [] {
         CEntityBase entity;
         entity.SetModel(kTower);
         EXPECT_EQ(entity.GetCurrentSequenceIndex(), 0);
         EXPECT_STREQ(entity.GetCurrentSequenceName(), "Lifted");
       }},
      {"height changes of 0.01 or less are ignored",
       [] {
         CEntityBase entity;
         // Each new height is compared with the stored one. 10.405 is only 0.005 away from 10.4
         // and is dropped, while 10.6 is 0.2 away and is taken. The call returns the height in
         // force, not the one asked for.
         EXPECT_FLOAT_EQ(entity.SetRenderingHeightFloat(10.4f), 10.4f);
         EXPECT_EQ(entity.GetHeightInt(), 10);
         EXPECT_FLOAT_EQ(entity.SetRenderingHeightFloat(10.405f), 10.4f);
         EXPECT_FLOAT_EQ(entity.SetRenderingHeightFloat(10.6f), 10.6f);
         EXPECT_EQ(entity.GetHeightInt(), 11);
         EXPECT_EQ(entity.SetRenderingHeight(-700), -700);
         EXPECT_FLOAT_EQ(entity.GetHeight(), -700.0f);
       }},
      {"the position rounds to nearest",
       [] {
         CEntityBase entity;
         // Only the integer view is rounded; the exact coordinates are kept beside it.
         entity.SetPosition(3.6f, -2.4f);
         EXPECT_EQ(entity.GetXInt(), 4);
         EXPECT_EQ(entity.GetYInt(), -2);
         EXPECT_FLOAT_EQ(entity.GetX(), 3.6f);
       }},
      {"sorting Y is the model's, shared by its entities",
       [] {
         CEntityBase first;
         CEntityBase second;
         first.SetModel(kTower);
         second.SetModel(kTower);
         // The offset is written to the model, not to the entity, which is why the second entity
         // reports 7 without being touched.
         first.SetSortingY(7);
         EXPECT_EQ(second.GetSortingY(), 7);
         CEntityBase none;
         EXPECT_EQ(none.GetSortingY(), 0);
       }},
      {"descriptions",
       [] {
         // SetModel turns a bad index into 0, so the index -1 can be had only by writing the
         // member, and that takes a derived class.
         struct CNoModel : CEntityBase {
           CNoModel() { m_modelIndex = -1; }
         } noModel;
         EXPECT_STREQ(noModel.GetDescription(), "No Model");
         CEntityBase entity;
         entity.SetModel(kTower);
         EXPECT_STREQ(entity.GetDescription(), "Tower");
       }},
      {"a missing model answers none",
       [] {
         // With no entries even index 1 is beyond the table, so SetModel falls back to 0, finds no
         // model there and leaves the sequence at -1.
         GetModelTable().SetEntries(nullptr, 0);
         CEntityBase entity;
         EXPECT_EQ(entity.GetModel(), nullptr);
         entity.SetModel(kTower);
         EXPECT_EQ(entity.GetModelIndex(), 0);
         EXPECT_EQ(entity.GetCurrentSequenceIndex(), -1);
         // No model means no choice of sequence, so the state has its shorter form without the
         // sequence byte.
         EXPECT_EQ(StateOf(entity).size(), 12u);
         CRect bounds;
         EXPECT_EQ(entity.GetShape(), nullptr);
         EXPECT_FALSE(entity.GetBounds(bounds, ShapeKindShape, 0));
         EXPECT_FALSE(entity.GetBounds(bounds, ShapeKindCentre, 0));
         EXPECT_FALSE(entity.GetBounds(bounds, ShapeKindFullBounds, 0));
         EXPECT_FALSE(entity.HitTest(0, 0, 3));
         // The segment starts out with values of its own, but without a model the entity reports
         // no motion.
         CSegment2D motion({1.0f, 2.0f}, {3.0f, 4.0f}, 2, true);
         EXPECT_FALSE(entity.GetMotion(motion));
       }},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.run();
  }
}

TEST_F(EntityModels, BoundsKindsPlaceEachSequence)
{
  CEntityBase entity;
  PlaceTower(entity);
  // The rounded Y of 201 less the lift of 10 gives 191. The on-ground sequence ignores the lift
  // and stays at 201.
  const CRect lifted = ImageAt(100, 191);
  // The shadow falls by (10 x 0.70149255, 10 x 0.5): (93, 196).
  const CRect shadow = ImageAt(93, 196);
  const CRect ground = ImageAt(100, 201);
  CRect bounds;
  // Kind 0 takes the whole chain, kind 1 only on-ground sequences and kind 2 only the others. The
  // images are (97, 186)-(103, 191), (90, 191)-(96, 196) and (97, 196)-(103, 201), so kind 0 gives
  // (90, 186)-(103, 201).
  ASSERT_TRUE(entity.GetBounds(bounds, 0, 0));
  EXPECT_EQ(bounds, Union(Union(lifted, shadow), ground));
  ASSERT_TRUE(entity.GetBounds(bounds, 1, 0));
  EXPECT_EQ(bounds, ground);
  ASSERT_TRUE(entity.GetBounds(bounds, 2, 0));
  EXPECT_EQ(bounds, Union(lifted, shadow));
  ASSERT_TRUE(entity.GetBounds(bounds, ShapeKindShape, 0));
  CRect shape;
  // The shape is placed at the exact position and is not raised by the rendering height.
  entity.GetModel()->GetBoundsPolygon().GetBoundsAt(SFloatPair{100.4f, 200.6f}, shape);
  EXPECT_EQ(bounds, shape);
  // The triangle's centroid is (16/3, 2).
  ASSERT_TRUE(entity.GetBounds(bounds, ShapeKindCentre, 0));
  // The exact position is used here too: 100.4 + 5.33 = 105.73 gives 106, where the rounded 100
  // would give 105. The Y is 200.6 + 2 = 202.6, so 203. The result is a single pixel.
  EXPECT_EQ(bounds, CRect(106, 203, 107, 204));
  ASSERT_TRUE(entity.GetBounds(bounds, ShapeKindFullBounds, 0));
  EXPECT_EQ(bounds, Union(Union(Union(lifted, shadow), ground), shape));
  // A kind outside the known range is refused rather than treated as one of its neighbours.
  EXPECT_FALSE(entity.GetBounds(bounds, 6, 0));
  EXPECT_FALSE(entity.GetBounds(bounds, -1, 0));
}

TEST_F(EntityModels, FullBoundsAreCachedUntilPositionHeightOrModelChange)
{
  CEntityBase entity;
  PlaceTower(entity);
  CRect cached;
  // This first call fills the cache that the rest of the test watches.
  ASSERT_TRUE(entity.GetBounds(cached, ShapeKindFullBounds, 0));
  // A wider shape on the shared model is not seen while the cache holds.
  entity.GetModel()->SetPropertyFromText("Bounds Poly", "0, 0, 80, 0, 80, 6, 0, 0", nullptr);
  CRect bounds;
  entity.GetBounds(bounds, ShapeKindFullBounds, 0);
  EXPECT_EQ(bounds, cached);
  // The same height, or one within 0.01 of it, counts as no change and keeps the cache.
  entity.SetRenderingHeight(10);
  entity.SetRenderingHeightFloat(10.005f);
  entity.GetBounds(bounds, ShapeKindFullBounds, 0);
  EXPECT_EQ(bounds, cached);
  // A position always drops the cache, even when the coordinates are the same, so the wider shape
  // now shows.
  entity.SetPosition(100.4f, 200.6f);
  entity.GetBounds(bounds, ShapeKindFullBounds, 0);
  CRect shape;
  entity.GetModel()->GetBoundsPolygon().GetBoundsAt(SFloatPair{100.4f, 200.6f}, shape);
  EXPECT_EQ(bounds.right, shape.right);
  EXPECT_GT(bounds.right, cached.right);

  // The unary plus turns each lambda into a plain function pointer. Without it every lambda has
  // its own type and the list could not be deduced.
  const auto changes = {
      +[](CEntityBase& e) { e.SetPosition(0.0f, 0.0f); }, +[](CEntityBase& e) { e.SetRenderingHeight(30); },
      +[](CEntityBase& e) { e.SetRenderingHeightFloat(-4.0f); }, +[](CEntityBase& e) { e.SetModel(kSingle); }};
  for (auto change : changes) {
    PlaceTower(entity);
    // The cache has to be filled before the change; otherwise the second call would compute the
    // bounds afresh and prove nothing.
    entity.GetBounds(cached, ShapeKindFullBounds, 0);
    change(entity);
    entity.GetBounds(bounds, ShapeKindFullBounds, 0);
    EXPECT_NE(bounds, cached);
  }
}

TEST_F(EntityModels, ShapeHitTest)
{
  CEntityBase entity;
  PlaceTower(entity);
  // Relative to the exact position the first point is (4.6, 0.4). The slanted edge there is at 4.6
  // x 6 / 8 = 3.45, so the point is inside. The second is (0.6, 4.4), where the edge is at 0.45,
  // so it is outside.
  EXPECT_TRUE(entity.HitTest(105, 201, 3));
  EXPECT_FALSE(entity.HitTest(101, 205, 3));
  // The same inner point misses for other kinds, so only kind 3 tests the shape.
  EXPECT_FALSE(entity.HitTest(105, 201, 4));
  EXPECT_FALSE(entity.HitTest(105, 201, -1));
}

TEST_F(EntityModels, GroundUnderThePartIsRefreshedOnlyForItsBits)
{
  struct SCase {
    const char* name;
    void (*change)(CEntityBase&);
    int refreshes;
  };
  // The number is the count of terrain refreshes over the whole change, so a case with two calls
  // adds up both of them.
  const SCase cases[] = {
      {"setting a bit already set", [](CEntityBase& e) { e.SetFlags(LayerPartVisible); }, 0},
      {"setting a bit outside the mask", [](CEntityBase& e) { e.SetFlags(LayerPartTriesToCollide); }, 0},
      {"marking for deletion", [](CEntityBase& e) { e.SetFlags(LayerPartMarkedForDeletion); }, 1},
      {"setting placement out of date", [](CEntityBase& e) { e.SetFlags(LayerPartPlacementOutOfDate); }, 1},
      {"clearing Stationary", [](CEntityBase& e) { e.ClearFlags(LayerPartStationary); }, 1},
      {"clearing Visible", [](CEntityBase& e) { e.ClearFlags(LayerPartVisible); }, 1},
      {"clearing Active", [](CEntityBase& e) { e.ClearFlags(LayerPartActive); }, 1},
      {"clearing Collideable", [](CEntityBase& e) { e.ClearFlags(LayerPartCollideable); }, 0},
      {"clearing a bit already clear", [](CEntityBase& e) { e.ClearFlags(LayerPartPlacementOutOfDate); }, 0},
      {"clearing the deletion mark",
       [](CEntityBase& e) {
         // AssignFlags puts the mark there first, because a plain ClearFlags would have nothing to
         // clear. The two calls together refresh once.
         e.AssignFlags(e.GetFlags() | LayerPartMarkedForDeletion);
         e.ClearFlags(LayerPartMarkedForDeletion);
       },
       1},
      {"setting Stationary again",
       [](CEntityBase& e) {
         // Taking the bit away and giving it back are both real changes, so this comes to two.
         e.AssignFlags(e.GetFlags() & ~LayerPartStationary);
         e.SetFlags(LayerPartStationary);
       },
       2},
      {"assigning the same word", [](CEntityBase& e) { e.AssignFlags(e.GetFlags()); }, 0},
      {"a moving part leaving a one-frame sequence",
       [](CEntityBase& e) {
         // One refresh comes from clearing Stationary, as in the case above, and the other from
         // leaving the sequence. The next case shows that a stationary part adds none for that.
         e.ClearFlags(LayerPartStationary);
         e.SetSequenceIndex(1);
       },
       2},
      {"a stationary part leaving a one-frame sequence", [](CEntityBase& e) { e.SetSequenceIndex(1); }, 0},
      {"a new sorting offset", [](CEntityBase& e) { e.SetSortingY(4); }, 1},
      {"the same sorting offset", [](CEntityBase& e) { e.SetSortingY(0); }, 0},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CLayer layer;
    CPlasmaTileMap terrain;
    layer.SetTerrain(&terrain);
    CEntityBase entity;
    PlaceTower(entity);
    // The offset belongs to the shared model, and the case that sets it to 4 would otherwise leave
    // it so for the next round. Placing the entity before it joins the layer also keeps this
    // preparation out of the count.
    entity.SetSortingY(0);
    entity.SetLayer(&layer);
    c.change(entity);
    EXPECT_EQ(terrain.GetInvalidateCount(), c.refreshes);
    // The entity was never added as a part, so it is taken off the layer by hand before the locals
    // end.
    entity.SetLayer(nullptr);
  }
}

// Logs every model-AI call as "<name>.<operation>".
class CRecordingAI : public CAIBase
{
public:
  // The log is kept by reference and must exist for as long as the AI is called. The one answer
  // serves both yes-or-no questions.
  CRecordingAI(std::vector<std::string>& log, std::string name, bool answer)
      : m_log(log), m_name(std::move(name)), m_answer(answer)
  {
  }
  void Update(CLayerPart*, float) override { Log("update"); }
  void DrawDebug(CLayerPart*, CFrameInterface*) override { Log("debug"); }
  bool AllowCollision(CLayerPart*, CLayerPart*, CSegment2D*) override
  {
    Log("allow");
    return m_answer;
  }
  bool LetPassThrough(CLayerPart*, CLayerPart*, CSegment2D*) override
  {
    Log("pass");
    return m_answer;
  }
  void OnCollide(CLayerPart*, CLayerPart*, const SFloatPair&, const SFloatPair&, float) override { Log("collide"); }

private:
  void Log(const char* what) { m_log.push_back(m_name + "." + what); }
  std::vector<std::string>& m_log;
  std::string m_name;
  bool m_answer;
};

TEST_F(EntityModels, ModelAIsActOnEveryEntityOfTheModel)
{
  std::vector<std::string> log;
  CEntityBase entity;
  EXPECT_FALSE(entity.HasAnyAI());
  entity.SetModel(kTower);
  CModel* model = entity.GetModel();
  // The two AIs disagree, so asking for all and asking for any must give different results.
  model->AddActivity(new CRecordingAI(log, "a", true));
  model->AddActivity(new CRecordingAI(log, "b", false));
  EXPECT_TRUE(entity.HasAnyAI());

  struct SCase {
    const char* name;
    bool (*run)(CEntityBase&);
    bool answer;
    std::vector<std::string> calls;
  };
  const SCase cases[] = {
      {"Update",
       [](CEntityBase& e) {
         e.Update(0.1f);
         return true;
       },
       true,
       {"a.update", "b.update"}},
      {"DrawDebug",
       [](CEntityBase& e) {
         e.DrawDebug(nullptr);
         return true;
       },
       true,
       {"a.debug", "b.debug"}},
      {"AllAIsAgree", [](CEntityBase& e) { return e.AllAIsAgree(nullptr, nullptr); }, false, {"a.allow", "b.allow"}},
      {"AnyAIAgrees", [](CEntityBase& e) { return e.AnyAIAgrees(nullptr, nullptr); }, true, {"a.pass", "b.pass"}},
      {"NotifyAIs",
       [](CEntityBase& e) {
         e.NotifyAIs(nullptr, SFloatPair{0, 0}, SFloatPair{0, 1}, 0.5f);
         return true;
       },
       true,
       {"a.collide", "b.collide"}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    EXPECT_EQ(c.run(entity), c.answer);
    EXPECT_EQ(log, c.calls);
  }
  // Not Active: the model's AIs still run on a base entity.
  entity.ClearFlags(LayerPartActive);
  log.clear();
  entity.Update(0.1f);
  EXPECT_EQ(log.size(), 2u);

  // Without an AI of its own the entity answers with the model's first. Once it has one, its own
  // is found before the model's.
  EXPECT_EQ(entity.FindAI(CAIBase::GetStaticClassInfo(), false), model->GetActivity(0));
  auto* own = new CRecordingAI(log, "own", true);
  entity.AddAI(own);
  EXPECT_EQ(entity.FindAI(CAIBase::GetStaticClassInfo(), false), own);
  // A second entity gets the AIs just by using the model, without any AddAI.
  CEntityBase other;
  other.SetModel(kTower);
  EXPECT_TRUE(other.HasAnyAI());
}

TEST_F(EntityModels, LegacyClassNameLoadsAndTextRoundTrips)
{
  CEntityBase entity;
  // The class header is the older name, and model and sequence are given by name, so both must be
  // resolved to indices on loading.
  ObjectFromText(&entity, "CEntity\r\n{\r\n\tName=Gate\r\n\tModel=Tower\r\n\tPosition X=12.5\r\n"
                          "\tPosition Y=-3\r\n\tRendering Height=7\r\n\tCur Sequence=Ground\r\n}\r\n");
  EXPECT_EQ(entity.GetModelIndex(), kTower);
  EXPECT_FLOAT_EQ(entity.GetX(), 12.5f);
  // 12.5 lies halfway and lands on 12, not on 13 as std::lround would give.
  EXPECT_EQ(entity.GetXInt(), 12);
  EXPECT_EQ(entity.GetYInt(), -3);
  EXPECT_EQ(entity.GetHeightInt(), 7);
  EXPECT_EQ(entity.GetCurrentSequenceIndex(), 2);
  const std::string text = ObjectToText(&entity);
  // Searching backwards from position 0 can match only at the start, so this asks whether the text
  // begins with the current name.
  EXPECT_EQ(text.rfind("CEntityBase", 0), 0u);
  // The carriage return is needed because the current name itself begins with the older one.
  EXPECT_EQ(text.find("CEntity\r"), std::string::npos);
  CEntityBase copy;
  ObjectFromText(&copy, text);
  // Writing the copy must give the same text again, so nothing that is saved gets lost or altered
  // by loading.
  EXPECT_EQ(ObjectToText(&copy), text);
  const std::string binary = ObjectToBinary(&entity);
  CEntityBase fromBinary;
  ASSERT_TRUE(ObjectFromBinary(&fromBinary, binary));
  EXPECT_EQ(fromBinary.GetXInt(), 12);
  EXPECT_EQ(ObjectToBinary(&fromBinary), binary);
}

TEST_F(EntityModels, NetworkStateCarriesASequenceByteOnlyForSeveralSequences)
{
  CEntityBase entity;
  entity.SetModel(kSingle);
  // One sequence leaves nothing to choose, so the byte is omitted. The reader must take the same
  // decision from the model, or the fields after it would shift.
  EXPECT_EQ(StateOf(entity).size(), 12u);
  entity.SetModel(kTower);
  EXPECT_EQ(StateOf(entity).size(), 13u);
  entity.SetModel(0);
  EXPECT_EQ(StateOf(entity).size(), 12u);
}

TEST_F(EntityModels, CreateMessageBuildsTheEntityThroughTheHandOver)
{
  struct SCase {
    const char* name;
    int model;
    float x, y;
    int height;
    int sequence;
    std::uint32_t cleared;
  };
  // Negative fields travel as signed 16-bit values.
  const SCase cases[] = {
      {"several sequences", kTower, 100.4f, 200.6f, 10, 2, LayerPartCollideable},
      {"one sequence, negative fields", kSingle, -37.0f, -5.2f, -12, 0, LayerPartVisible | LayerPartStationary},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CEntityBase sent;
    sent.SetModel(c.model);
    sent.SetPosition(c.x, c.y);
    sent.SetRenderingHeight(c.height);
    sent.SetSequenceIndex(c.sequence);
    sent.ClearFlags(c.cleared);
    CNetPacket packet;
    CEntityBase::RegisterNetMessage(packet);
    // The path is from the sender's packet through the inbox to the dispatcher, which builds the
    // part and leaves it to be taken.
    ASSERT_TRUE(sent.WriteNetState(packet, true));
    // From a host to a client over the in-process session.
    Kit::CLoopbackInbox inbox;
    CEntityBase::RegisterNetMessage(inbox.packet);
    ASSERT_TRUE(inbox.Receive(packet));
    ASSERT_TRUE(inbox.packet.ReadAndDispatch(0));
    // The smart pointer owns the part from here on, and the cast below only borrows it, so it is
    // freed even if it turns out to be of another class.
    std::unique_ptr<CPersistentObject> received(TakeLastCreatedPart());
    auto* entity = dynamic_cast<CEntityBase*>(received.get());
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(entity->GetFlags(), sent.GetFlags());
    EXPECT_EQ(entity->GetModelIndex(), c.model);
    EXPECT_EQ(entity->GetXInt(), sent.GetXInt());
    EXPECT_EQ(entity->GetYInt(), sent.GetYInt());
    // Only the rounded position travels: 100.4 arrives as exactly 100.0, and -5.2 as -5.0.
    EXPECT_FLOAT_EQ(entity->GetX(), static_cast<float>(sent.GetXInt()));
    EXPECT_EQ(entity->GetHeightInt(), c.height);
    EXPECT_FLOAT_EQ(entity->GetHeight(), static_cast<float>(c.height));
    EXPECT_EQ(entity->GetCurrentSequenceIndex(), c.sequence);
    EXPECT_FALSE(inbox.packet.HasUnread());
  }
}

TEST_F(EntityModels, EveryTruncationOfTheStateBuildsNothing)
{
  CEntityBase sent;
  PlaceTower(sent);
  CNetPacket full;
  sent.WriteNetState(full, false);
  // The tower has several sequences, so this is the longer form, and the cuts also cover the loss
  // of its sequence byte.
  ASSERT_EQ(full.GetBytes().size(), 13u);
  Kit::ExpectEveryCutCreateMessageBuildsNothing<CEntityBase>(full.GetBytes());
}

TEST_F(EntityModels, DrawnPixelsAnswerTheHitKinds)
{
  CEntityBase entity;
  PlaceTower(entity);
  const CFrame* lifted = entity.GetModel()->GetSequence(0)->GetFrame(0);
  const CFrame* ground = entity.GetModel()->GetSequence(2)->GetFrame(0);
  int opaque = 0;
  // The loops visit the 6 x 5 pixels around the reference point. The lifted image fills rows 186
  // to 190, the shadow 191 to 195 and the ground image 196 to 200, so no pixel belongs to two
  // images and each answer comes from one frame.
  for (int y = -5; y < 0; ++y) {
    for (int x = -3; x < 3; ++x) {
      SCOPED_TRACE(testing::Message() << x << "," << y);
      const bool liftedPixel = const_cast<CFrame*>(lifted)->IsPixelSet(x, y);
      opaque += liftedPixel ? 1 : 0;
      EXPECT_EQ(entity.HitTest(100 + x, 191 + y, 0), liftedPixel);
      EXPECT_EQ(entity.HitTest(100 + x, 191 + y, 2), liftedPixel);
      EXPECT_FALSE(entity.HitTest(100 + x, 191 + y, 1));
      const bool groundPixel = const_cast<CFrame*>(ground)->IsPixelSet(x, y);
      EXPECT_EQ(entity.HitTest(100 + x, 201 + y, 1), groundPixel);
      EXPECT_EQ(entity.HitTest(100 + x, 201 + y, 0), groundPixel);
      EXPECT_FALSE(entity.HitTest(100 + x, 201 + y, 2));
    }
  }
  // Of the 30 pixels some must be set and some clear. With a frame that is all one or the other, a
  // hit test that ignores the pixels could pass.
  EXPECT_GT(opaque, 0);
  EXPECT_LT(opaque, 30);
  EXPECT_FALSE(entity.HitTest(300, 300, 0));
}

// The marked cells of a 256 x 256 grid of 32-pixel cells, as (column, row).
std::vector<std::pair<int, int>> MarkedCells(CCellCounterGrid& grid)
{
  std::vector<std::pair<int, int>> cells;
  for (int row = 0; row < grid.GetHeight(); ++row) {
    for (int column = 0; column < grid.GetWidth(); ++column) {
      if (grid.GetCell(column, row) != 0) {
        // The grid counts, it does not just flag. One entity on a fresh grid must add exactly one
        // to a cell, so a double mark fails here.
        EXPECT_EQ(grid.GetCell(column, row), 1);
        cells.emplace_back(column, row);
      }
    }
  }
  return cells;
}

TEST_F(EntityModels, CoveredCellsAreMarkedWhereTheFramesAreDrawn)
{
  // At (100, 200) lifted by 64: the lifted image covers (97, 131)-(103, 136),
  // cell (3, 4); the shadow (52, 163)-(58, 168), cell (1, 5); the ground
  // image (97, 195)-(103, 200), cell (3, 6).
  struct SCase {
    const char* name;
    bool editor;
    bool liftedEditorOnly;
    const char* alsoRender;
    std::vector<std::pair<int, int>> cells;
  };
  const SCase cases[] = {
      {"the whole chain", false, false, "None", {{3, 4}, {1, 5}, {3, 6}}},
      {"an editor-only sequence is skipped in play", false, true, "None", {{1, 5}, {3, 6}}},
      {"and marked for the editor", true, true, "None", {{3, 4}, {1, 5}, {3, 6}}},
      {"the \"Also Render\" model's default sequence", false, true, "Single", {{3, 4}, {1, 5}, {3, 6}}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CEntityBase entity;
    entity.SetModel(kTower);
    entity.SetPosition(100.0f, 200.0f);
    entity.SetRenderingHeight(64);
    CModel* model = entity.GetModel();
    // Both properties are on the shared model, so each round writes them even when the value is
    // the default; otherwise they would carry over from the round before.
    model->GetSequence(0)->SetPropertyFromText("Editor Only", c.liftedEditorOnly ? "1" : "0", nullptr);
    model->SetPropertyFromText("Also Render", c.alsoRender, nullptr);
    CCellCounterGrid grid;
    grid.SetSize(256, 256);
    entity.MarkCoveredCells(c.editor, grid);
    auto cells = MarkedCells(grid);
    auto expected = c.cells;
    // The grid is read row by row while the cases list cells in the order of the chain, so both
    // are sorted before comparing.
    std::sort(cells.begin(), cells.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(cells, expected);
  }
  // Without a model nothing is marked.
  CEntityBase none;
  // The model is set while the table is still full. Emptying the table afterwards leaves the
  // entity with an index that no longer leads to a model.
  none.SetModel(kTower);
  GetModelTable().SetEntries(nullptr, 0);
  CCellCounterGrid grid;
  grid.SetSize(256, 256);
  none.MarkCoveredCells(true, grid);
  EXPECT_TRUE(MarkedCells(grid).empty());
}

// One draw pass of the entity into fresh lists.
struct SDrawPass {
  CSortedPartList ground;
  CSortedPartList sorted;
  SDrawPass(CEntityBase& entity, int flags)
  {
    // The reset makes the pool hand out the same items again, so items from an earlier pass must
    // not be used once a new one is made.
    CEntityBase::ResetDrawItemPool();
    entity.Draw(&ground, &sorted, CRect(0, 0, 640, 480), flags, nullptr);
  }
  // The cast is unchecked and the index must be below the count, so tests assert the count first.
  CFrameDrawItem* Sorted(std::uint32_t i) const { return static_cast<CFrameDrawItem*>(sorted.GetAt(i)); }
};

// Gives the sequence one strip more than there are cuts. Offsets are measured across the image
// from its reference point, and each cut carries the sorting offset of the strip that begins
// there.
void CutIntoStrips(CRotationSequence& sequence, std::initializer_list<std::pair<int, int>> cuts)
{
  auto* descriptor =
      dynamic_cast<CObjectArrayProperty*>(CRotationSequence::GetStaticClassInfo()->FindProperty("Cutting Lines"));
  // The array must have its new length before the lines are filled in, since GetCutLines is
  // indexed directly.
  descriptor->Resize(PropertyTarget(&sequence), static_cast<std::uint32_t>(cuts.size()));
  std::uint32_t i = 0;
  for (const auto& [offset, sortingY] : cuts) {
    sequence.GetCutLines()[i].m_cutOffset = offset;
    sequence.GetCutLines()[i].m_stripSortingYOffset = sortingY;
    ++i;
  }
}

TEST_F(EntityModels, StripsGetDepthKeysAndPartners)
{
  CEntityBase entity;
  entity.SetModel(kSingle);
  entity.SetPosition(50.0f, 60.0f);
  CModel* model = entity.GetModel();
  model->SetSortingY(3);
  CRotationSequence& sequence = *model->GetSequence(0);
  {
    SDrawPass pass(entity, 0);
    ASSERT_EQ(pass.sorted.GetCount(), 1u);
    // ordinal + (strip offset + y + bias) x 8
    EXPECT_EQ(pass.Sorted(0)->GetDepthKey(), (0 + 60 + 3) * 8);
    EXPECT_EQ(pass.Sorted(0)->GetX(), 50);
  }
  struct SCase {
    const char* name;
    int firstOffset;
    std::initializer_list<std::pair<int, int>> cuts;
    std::vector<int> keys;
    // Per item: the index of its partner (-1 none) and the direction.
    std::vector<std::pair<int, EDrawItemPartnerDirection>> partners;
  };
  const SCase cases[] = {
      {"rising offsets link forward",
       1,
       {{-1, 2}, {1, 3}},
       {(1 + 63) * 8, (2 + 63) * 8, (3 + 63) * 8},
       {{1, DrawItemPartnerNext}, {2, DrawItemPartnerNext}, {-1, DrawItemPartnerPrevious}}},
      {"falling offsets link backward",
       3,
       {{-1, 2}, {1, 1}},
       {(3 + 63) * 8, (2 + 63) * 8, (1 + 63) * 8},
       {{-1, DrawItemPartnerPrevious}, {0, DrawItemPartnerPrevious}, {1, DrawItemPartnerPrevious}}},
      {"an empty strip makes no item", 0, {{-1, 0}, {10, 0}}, {63 * 8, 63 * 8}, {{-1, {}}, {-1, {}}}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    sequence.SetPropertyFromText("Sorting Y Offset", std::to_string(c.firstOffset).c_str(), nullptr);
    CutIntoStrips(sequence, c.cuts);
    SDrawPass pass(entity, 0);
    ASSERT_EQ(pass.sorted.GetCount(), c.keys.size());
    for (std::uint32_t i = 0; i < c.keys.size(); ++i) {
      EXPECT_EQ(pass.Sorted(i)->GetDepthKey(), c.keys[i]);
      const auto [partner, direction] = c.partners[i];
      EXPECT_EQ(pass.Sorted(i)->GetPartner(), partner < 0 ? nullptr : pass.Sorted(static_cast<std::uint32_t>(partner)));
      // Without a partner the direction has no meaning, so the value in the table is not compared.
      if (partner >= 0) {
        EXPECT_EQ(pass.Sorted(i)->GetPartnerDirection(), direction);
      }
    }
  }
}

TEST_F(EntityModels, ShadowsGroundAndAlsoRenderFillTheLists)
{
  CEntityBase entity;
  PlaceTower(entity);
  entity.GetModel()->SetPropertyFromText("Also Render", "Single", nullptr);
  SDrawPass pass(entity, 0);
  // The on-ground sequence goes into its own list; the other three items are ordered by depth.
  ASSERT_EQ(pass.ground.GetCount(), 1u);
  ASSERT_EQ(pass.sorted.GetCount(), 3u);
  // Lifted, then its shadow, then the "Also Render" model's sequence.
  EXPECT_TRUE(pass.Sorted(0)->HasEffects());
  EXPECT_FALSE(pass.Sorted(0)->IsShadow());
  EXPECT_FALSE(pass.Sorted(1)->HasEffects());
  EXPECT_TRUE(pass.Sorted(1)->IsShadow());
  EXPECT_EQ(pass.Sorted(1)->GetX(), 93);
  EXPECT_EQ(pass.Sorted(2)->GetImage(), GetModelTable().GetModel(kSingle)->GetSequence(0)->GetFrame(0));
  // The ordinal counts on through the whole chain, including the on-ground sequence, so the extra
  // model comes fourth with ordinal 3. Its row is the rounded Y of 201.
  EXPECT_EQ(pass.Sorted(2)->GetDepthKey(), 3 + 201 * 8);
  EXPECT_EQ(pass.Sorted(0)->GetOwner(), &entity);
}

TEST_F(EntityModels, HiddenEntitiesDrawOnlyInTheEditor)
{
  // Clearing either bit is enough to hide the entity in play.
  for (std::uint32_t hidden : {LayerPartVisible, LayerPartActive}) {
    CEntityBase entity;
    entity.SetModel(kSingle);
    entity.SetPosition(50.0f, 60.0f);
    entity.ClearFlags(hidden);
    EXPECT_EQ(SDrawPass(entity, 0).sorted.GetCount(), 0u);
    SDrawPass editor(entity, 1);
    ASSERT_EQ(editor.sorted.GetCount(), 1u);
    // In the editor the entity still appears, but at half opacity.
    EXPECT_FLOAT_EQ(editor.Sorted(0)->GetOpacity(), 0.5f);
  }
}

TEST_F(EntityModels, StationaryAndPerFrameOutcomes)
{
  struct SCase {
    const char* name;
    bool animated;
    int model;
    bool autoAnimate;
    bool stationaryBefore;
    bool outOfDate;
    bool stationaryAfter;
    bool perFrame;
  };
  const SCase cases[] = {
      {"a plain entity becomes stationary", false, kSpinner, false, false, false, true, true},
      {"a still plain entity draws static items", false, kSpinner, false, true, false, true, false},
      {"one frame is static even when moving", true, kSingle, false, false, false, false, false},
      {"placement out of date draws per frame", false, kSingle, false, true, true, true, true},
      {"an animated entity keeps its stationary bit", true, kSpinner, false, true, false, true, false},
      {"auto-animate clears it on an animated entity", true, kSpinner, true, true, false, false, true},
      {"auto-animate leaves a plain entity stationary", false, kSpinner, true, true, false, true, true},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CEntityBase> entity(c.animated ? new CEntityAnimated() : new CEntityBase());
    entity->SetModel(c.model);
    entity->SetPosition(50.0f, 60.0f);
    // The sequence is shared between rounds, so the property is written for both values.
    entity->GetModel()->GetSequence(0)->SetPropertyFromText("Auto-Animate", c.autoAnimate ? "1" : "0", nullptr);
    if (!c.stationaryBefore) {
      entity->ClearFlags(LayerPartStationary);
    }
    if (c.outOfDate) {
      entity->SetFlags(LayerPartPlacementOutOfDate);
    }
    SDrawPass pass(*entity, 0);
    ASSERT_EQ(pass.sorted.GetCount(), 1u);
    EXPECT_EQ(pass.Sorted(0)->IsPerFrame(), c.perFrame);
    EXPECT_EQ((entity->GetFlags() & LayerPartStationary) != 0, c.stationaryAfter);
  }
}

TEST_F(EntityModels, DrawingAgainReusesThePool)
{
  std::vector<std::unique_ptr<CEntityBase>> scene;
  for (int i = 0; i < 20; ++i) {
    auto& entity = scene.emplace_back(new CEntityBase());
    entity->SetModel(i % 2 == 0 ? kTower : kSingle);
    entity->SetPosition(10.0f * static_cast<float>(i), 100.0f);
  }
  CSortedPartList ground;
  CSortedPartList sorted;
  auto drawScene = [&] {
    CEntityBase::ResetDrawItemPool();
    // The lists still point to items the pool is about to hand out again, so they are emptied
    // along with the reset.
    ground.RemoveAll();
    sorted.RemoveAll();
    for (auto& entity : scene) {
      entity->Draw(&ground, &sorted, CRect(0, 0, 640, 480), 0, nullptr);
    }
    sorted.Sort();
  };
  drawScene();
  const std::size_t warmedUp = CFrameDrawItemPool::Get().GetSize();
  // Ten towers give three items each and ten single models one each, which makes 40. The pool is
  // shared with other tests and may already be larger, so this is only a lower limit.
  EXPECT_GE(warmedUp, 40u);
  drawScene();
  EXPECT_EQ(CFrameDrawItemPool::Get().GetSize(), warmedUp);
  // The cursor counts the items handed out since the reset, and each of them must be in exactly
  // one of the two lists.
  EXPECT_EQ(CFrameDrawItemPool::Get().GetCursor(), ground.GetCount() + sorted.GetCount());
}

} // namespace

// A model without images or shape gives its entity no full bounds; the layer
// still files the entity (in the cell of its position), so the grid lists it
// and the layer's end deletes it (LeakSanitizer reports it otherwise).
class EntityWithoutBounds : public ModelFiles
{
protected:
  void SetUp() override
  {
    ModelFiles::SetUp();
    // The empty callback adds neither a sequence nor a shape, so there is nothing to compute
    // bounds from.
    ASSERT_TRUE(WriteModelFile("Blank", [](CModel&) {}));
    SetModelTable({"Blank"});
  }
};

TEST_F(EntityWithoutBounds, IsFiledAtItsPositionAndDeletedWithTheLayer)
{
  auto layer = std::make_unique<CLayer>();
  layer->GetRecord().SetSize(640, 480);
  ASSERT_TRUE(layer->GetRecord().GetParts().SetSize(640, 480));
  auto* entity = new CEntityAnimated();
  entity->ResetProperties();
  entity->SetModel(1);
  entity->SetPosition(300.0f, 200.0f);
  CRect bounds;
  // Having no bounds may show as a refusal or as a rectangle whose left is beyond its right; both
  // will do for this test.
  ASSERT_FALSE(entity->GetBounds(bounds, ShapeKindFullBounds, 0) && bounds.left <= bounds.right)
      << "the fixture's model must leave the entity without bounds";
  // The layer takes ownership here, which is why the entity is a bare pointer and is not deleted
  // below.
  ASSERT_TRUE(layer->AddPart(entity));

  // No rectangle meets its bounds, but the grid lists it, moved or not.
  CObjectPointerList all;
  // A null rectangle asks for every part, so the missing bounds cannot filter the entity out.
  layer->QueryParts(all, nullptr, ShapeKindFullBounds, 0, 0, 0);
  ASSERT_EQ(all.GetCount(), 1u);
  EXPECT_EQ(all.GetPartAs<CLayerPart>(0), entity);
  const SCellRange here = entity->GetCellRange();
  // The range must not be inverted, or a walk over its cells would visit none and the entity would
  // be lost to the grid.
  EXPECT_LE(here.firstColumn, here.lastColumn);
  EXPECT_LE(here.firstRow, here.lastRow);

  entity->SetPosition(600.0f, 40.0f);
  // The test asks the grid itself to file the entity again, and the cell must now come from the
  // new position, since there are no bounds to take it from.
  layer->GetGrid()->Refile(entity);
  EXPECT_FALSE(entity->GetCellRange() == here) << "filed again where it now is";
  CObjectPointerList moved;
  layer->QueryParts(moved, nullptr, ShapeKindFullBounds, 0, 0, 0);
  EXPECT_EQ(moved.GetCount(), 1u);
  layer.reset();
}
