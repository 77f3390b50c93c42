// Saved in the middle: a stunned member and a part on a temporary task are
// written with their layer, read back byte-identical, and go on as the
// layer that was never saved.

#include "ai/combat/StunAI.h"
#include "ai/control/PlayerAI.h"
#include "ai/flow/TemporaryTaskAI.h"
#include "core/ObjectPointerList.h"
#include "entities/EntityAnimated.h"
#include "kernel/map/SortList2D.h"
#include "kernel/messages/StunMessage.h"
#include "kit/graphics/ModelTestSupport.h"
#include "kit/kernel/KitLayer.h"
#include "kit/kernel/LayerReload.h"
#include "kit/kernel/MessageSpyAI.h"
#include "kit/world/KitGame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace
{
// Drives two layers side by side, one live and one rebuilt from its saved form, and compares their
// saved forms step after step. The fixture writes a one-model cache and builds the live layer, and
// the parameter picks the text or the binary form. The test stuns the member, steps until the stun
// is waiting, saves, reloads, and then advances both layers by the same 0.25 s. Parts are looked
// up by name within the layer being stepped, so one helper serves both.
constexpr float kStep = 0.25f;

// A member whose model falls in 0.4 s and gets up in 0.4 s.
class SavedInTheMiddle : public ModelTest::ModelFiles, public ::testing::WithParamInterface<bool>
{
protected:
  void SetUp() override
  {
    ModelTest::ModelFiles::SetUp();
    CModel model;
    model.ResetProperties();
    model.SetModelName("Member");
    model.AddSequence("Idle", ModelTest::MakeSequence(1, 1, 10.0f));
    // Four frames at 10 per second give the 0.4 s fall; the single-frame "Dead" pose has no length
    // that the steps depend on.
    model.AddSequence("Death", ModelTest::MakeSequence(1, 4, 10.0f));
    model.AddSequence("Dead", ModelTest::MakeSequence(1, 1, 10.0f));
    model.AddSequence("GetUp", ModelTest::MakeSequence(1, 4, 10.0f));
    model.SetPropertyFromText("Bounds Poly", "0, 0, 6, 0, 6, 6, 0, 6", nullptr);
    ASSERT_TRUE(WriteCacheFile(&model, "Cache/Models/Member.mdl16"));
    ModelTest::SetModelTable({"Member"});
    m_layer = std::make_unique<CKitLayer>();
    m_layer->SetGameContext(&m_game);
  }
  void TearDown() override
  {
    // The layer goes first, so its parts are destroyed while the model table they were set up from
    // still has its entry.
    m_layer.reset();
    GetModelTable().SetEntries(nullptr, 0);
    ModelTest::ModelFiles::TearDown();
  }

  // Declared before the layer, which is given its address: members are destroyed in reverse order,
  // so the game outlives the layer.
  CKitGame m_game;
  std::unique_ptr<CKitLayer> m_layer;

  static CLayerPart* Find(CLayer& in, const char* name)
  {
    CObjectPointerList all;
    in.GetGrid()->Query(all, nullptr, ShapeKindFullBounds, 0, 0, 0);
    for (std::uint32_t i = 0; i < all.GetCount(); ++i) {
      auto* part = all.GetPartAs<CLayerPart>(i);
      // A part may have no name, and strcmp must not be given null.
      if (part->GetName() != nullptr && std::strcmp(part->GetName(), name) == 0) {
        return part;
      }
    }
    return nullptr;
  }
  static void Step(CLayer& in)
  {
    // The fixed order, member before guard, matters: both layers must do the same work in the same
    // sequence for their saved forms to stay equal. A name that is not found is skipped.
    for (const char* name : {"Member", "Guard"}) {
      if (CLayerPart* part = Find(in, name)) {
        part->PreUpdate(kStep);
        part->Update(kStep);
      }
    }
  }
};

TEST_P(SavedInTheMiddle, AStunnedMemberAndATemporaryTaskGoOnAsWithoutTheSave)
{
  // True stands for binary here, and the suffix function at the end of the suite uses the same
  // mapping.
  const Kit::ELayerForm form = GetParam() ? Kit::ELayerForm::Binary : Kit::ELayerForm::Text;
  auto* member = new CEntityAnimated;
  member->ResetProperties();
  member->SetName("Member");
  // Index 1 is the entry for "Member", the one name put into the model table by SetUp.
  member->SetModel(1);
  ASSERT_TRUE(member->SetSequence("Idle"));
  member->SetPosition(100.0f, 100.0f);
  member->SetFlags(LayerPartActive | LayerPartVisible | LayerPartCollideable);
  ASSERT_TRUE(m_layer->CLayer::AddPart(member));
  auto* player = new CPlayerAI;
  player->ResetProperties();
  member->AddAI(player);
  CStunMessage stun(nullptr, 0, false, 2.0f);
  member->HandleMessage(stun);
  CLayerPart* guard = m_layer->AddPart("Guard", 300.0f, 100.0f);
  guard->AddAI(new CMessageSpyAI);
  new CTemporaryTaskAI(guard, new CMessageSpyAI);
  // The stun message has made the player AI take a stun AI as its first order, so the state can be
  // watched through that order.
  auto* stunAI = dynamic_cast<CStunAI*>(player->GetOrder(0));
  ASSERT_NE(stunAI, nullptr);
  // The limit of 20 steps, 5 s in all, keeps a stun that never reaches waiting from hanging the
  // test; the assertion after the loop then reports it.
  for (int i = 0; i < 20 && stunAI->GetState() != CStunAI::StunWaiting; ++i) {
    Step(*m_layer);
  }
  // One more step puts the save inside the waiting time rather than on the change of state, so
  // time already used up has to survive too.
  Step(*m_layer);
  m_layer->LoadWayPoints(); // a loaded layer has its way points
  ASSERT_EQ(stunAI->GetState(), CStunAI::StunWaiting);

  const std::string saved = Kit::SaveLayer(*m_layer, form);
  auto loaded = std::make_unique<CKitLayer>();
  loaded->SetGameContext(&m_game);
  ASSERT_TRUE(Kit::LoadLayerAsFile(*loaded, saved, form));
  EXPECT_EQ(Kit::SaveLayer(*loaded, form), saved) << "reloads byte-identical";
  CLayerPart* loadedMember = Find(*loaded, "Member");
  ASSERT_NE(loadedMember, nullptr);
  auto* loadedPlayer = dynamic_cast<CPlayerAI*>(loadedMember->FindAI(CPlayerAI::GetStaticClassInfo(), false));
  ASSERT_NE(loadedPlayer, nullptr);
  ASSERT_TRUE(loadedPlayer->IsStunned());
  // The reloaded stun must point to the member of its own layer; a link to the original member
  // would act on the wrong layer.
  EXPECT_EQ(dynamic_cast<CStunAI*>(loadedPlayer->GetOrder(0))->GetAttachedTo(), loadedMember);
  EXPECT_FALSE(loadedPlayer->AcceptsOrders());

  // Sixteen steps make 4 s, longer than the 2 s stun and the 0.4 s of getting up together, so the
  // comparison runs across the recovery. Asserting inside the loop names the first step at which
  // the layers part.
  for (int i = 0; i < 16; ++i) {
    Step(*m_layer);
    Step(*loaded);
    ASSERT_EQ(Kit::SaveLayer(*loaded, form), Kit::SaveLayer(*m_layer, form)) << "step " << i;
  }
  EXPECT_FALSE(player->IsStunned());
  EXPECT_TRUE(player->AcceptsOrders());
  // The recovered member can be collided with again; checking both layers rules out that they
  // agree merely by both staying stunned.
  EXPECT_NE(member->GetFlags() & LayerPartCollideable, 0u);
  EXPECT_TRUE(loadedPlayer->AcceptsOrders());
  EXPECT_NE(loadedMember->GetFlags() & LayerPartCollideable, 0u);
}

INSTANTIATE_TEST_SUITE_P(TextAndBinary, SavedInTheMiddle, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Binary" : "Text"; });

} // namespace
