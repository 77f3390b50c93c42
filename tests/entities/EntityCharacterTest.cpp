// Characters: who may use an item, the turned weapon offset, ground damage by
// kind of character, the move filter between characters, and the overlay
// walker's drawing and network state.

#include "kit/entities/EntityTestSupport.h"
#include "kit/entities/KitNewEntity.h"
#include "kit/entities/KitUpdateStep.h"

#include "core/FastMath.h"
#include "entities/EntityFlying.h"
#include "entities/EntityOverlayWalking.h"
#include "entities/EntityStationaryCharacter.h"
#include "entities/EntityWalking.h"
#include "graphics/FrameTable.h"
#include "items/BatteryInventoryItem.h"
#include "items/InventoryDefinitionTables.h"
#include "items/InventoryItem.h"
#include "items/InventoryItemDefinition.h"
#include "kernel/FrameDrawItem.h"
#include "kernel/SortedPartList.h"
#include "kernel/map/GroundTextureFrame.h"
#include "kernel/map/PlasmaTileMap.h"
#include "kit/entities/LavaTable.h"
#include "kit/items/KitCountedItem.h"
#include "kit/items/KitInventoryTypes.h"
#include "kit/net/CreateMessageTruncation.h"
#include "kit/net/KitLoopbackInbox.h"
#include "net/LastCreatedPart.h"
#include "net/NetPacket.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace EntityTest;

namespace
{

// Model indexes count from 1 in the table given to SetModelTable below: "Shooter" is its fifth
// name and "Armour" its sixth. Index 0 stands for no model, so a name inserted earlier in that
// list would shift both constants.
constexpr int kShooter = 5;
constexpr int kArmour = 6;

// Item definitions, by entry: 0 "!None", 1 "Ammo", 2 "Blaster" (fires
// "Crate" shots on 2 rounds of "Ammo"), 3 "Laser" (fires "Crate" shots on a
// battery, energy -5), 4 "Wrench" (no projectile).
constexpr int kAmmo = 1;
constexpr int kBlaster = 2;
constexpr int kLaser = 3;
constexpr int kWrench = 4;

template <class T> T* NewCharacter(const char* name, int model, float x = 100.0f, float y = 100.0f)
{
  return Kit::NewMovingEntity<T>(name, model, x, y);
}

CInventoryItem* NewItem(int definition, int quantity = 1)
{
  return Kit::NewCountedItem(definition, quantity, kAmmo);
}

// "Shooter": "Idle" and "Shoot" in 8 rotations. "Armour": an overlay with
// "Idle" only, sorted 2 further down.
class Characters : public EntityModels
{
protected:
  // The base fixture's models come first; the table is then set anew with the two extra models at
  // its end, so the indexes of the earlier ones stay valid. The definitions are loaded last, once
  // their inventory types and files exist.
  void SetUp() override
  {
    EntityModels::SetUp();
    InitMathTables();
    WriteModel("Shooter", 50.0f, [](CModel& model) {
      model.AddSequence("Idle", ModelTest::MakeSequence(8, 1, 1.0f));
      model.AddSequence("Shoot", ModelTest::MakeSequence(8, 1, 1.0f));
    });
    WriteModel("Armour", 0.0f, [](CModel& model) {
      model.AddSequence("Idle", ModelTest::MakeSequence(8, 1, 1.0f));
      model.SetPropertyFromText("Sorting Y", "2", nullptr);
    });
    ModelTest::SetModelTable({"Crate", "Walker", "Bare", "Spiky", "Shooter", "Armour"});
    FillKitInventoryTypes();
    WriteDefinition("!None", "");
    WriteDefinition("Ammo", "");
    WriteDefinition("Blaster", "\tProjectile=Crate\n\tAmmunition=Ammo\n\tRounds Needed=2\n");
    WriteDefinition("Laser", "\tProjectile=Crate\n\tEnergy=-5\n");
    WriteDefinition("Wrench", "\tReuse Delay=1\n");
    // The item constants above are entry numbers in this table, so a definition added to the set
    // can shift them as well as change this count.
    ASSERT_EQ(LoadInventoryDefinitions(), 5);
  }

  // Object files end their lines with CR LF.
  void WriteDefinition(const std::string& name, const std::string& body)
  {
    std::string text = "CInventoryItemDefinition\n{\n" + body + "}\n";
    // The carriage return goes in at the position of the line feed and pushes it one further, so
    // the search resumes two on. In "a\nb" the feed at 1 moves to 2 and the search goes on at 3;
    // resuming at 2 would find the same feed again without end.
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) {
      text.insert(at, "\r");
    }
    WriteFile("Inventory/Item Definitions/" + name + ".txt", text);
  }
};

TEST_F(Characters, RegistrationAndClassTree)
{
  EXPECT_TRUE(CEntityCharacter::GetStaticClassInfo()->IsAbstract());
  EXPECT_EQ(CEntityCharacter::GetStaticClassInfo()->GetBase(), CEntityMovable::GetStaticClassInfo());
  EXPECT_EQ(CEntityOverlayWalking::GetStaticClassInfo()->GetBase(), CEntityWalking::GetStaticClassInfo());
  for (const CClassInfo* info : {CEntityStationaryCharacter::GetStaticClassInfo(), CEntityWalking::GetStaticClassInfo(),
                                 CEntityFlying::GetStaticClassInfo()}) {
    EXPECT_EQ(info->GetBase(), CEntityCharacter::GetStaticClassInfo());
  }
  std::unique_ptr<CEntityWalking> walker(NewCharacter<CEntityWalking>("walker", kShooter));
  walker->SetPropertyFromText("Movement Speed", "Crouch", nullptr);
  // Shows that the property accepts the name of a movement speed as text.
  EXPECT_EQ(walker->GetMovementSpeed(), CEntityWalking::MovementCrouch);
  // A fresh character's last discharge names the first item definition.
  auto* first = walker->GetLastDischargeItemDefinition();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, GetInventoryDefinitionTable().GetEntry(0));
}

struct SUseCase {
  const char* name;
  bool usesAmmunition;
  int definition;
  int ammunitionHeld;
  // A negative charge means that no battery is put into the inventory at all, which is a different
  // case from a battery with too little charge.
  float batteryCharge;
  bool reuseDelayRunning;
  bool expected;
};

TEST_F(Characters, WhoMayUseAnItem)
{
  // The "Blaster" needs 2 rounds, so 2 pass and 1 fails. The "Laser" has energy -5 and so needs a
  // charge of at least 5: 5.0 is just enough, 4.5 is not. The "Wrench" has no projectile, so it
  // can be used only while the ammunition rule is off.
  const SUseCase cases[] = {
      {"ammunition rule off: any ready item", false, kWrench, 0, -1.0f, false, true},
      {"ammunition rule off: not while the reuse delay runs", false, kWrench, 0, -1.0f, true, false},
      {"no projectile model", true, kWrench, 0, -1.0f, false, false},
      {"rounds held", true, kBlaster, 2, -1.0f, false, true},
      {"too few rounds", true, kBlaster, 1, -1.0f, false, false},
      {"battery not below minus the energy", true, kLaser, 0, 5.0f, false, true},
      {"battery below minus the energy", true, kLaser, 0, 4.5f, false, false},
      {"no battery counts as no charge", true, kLaser, 0, -1.0f, false, false},
  };
  for (const SUseCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CEntityWalking> walker(NewCharacter<CEntityWalking>("walker", kShooter));
    // A new walker does not have this flag, so the first two cases run without the ammunition
    // rule.
    if (c.usesAmmunition) {
      walker->SetFlags(CEntityCharacter::kWeaponsUseAmmunition);
    }
    CInventory& inventory = walker->GetInventoryObject();
    CInventoryItem* item = NewItem(c.definition);
    inventory.AddItem(item);
    if (c.ammunitionHeld > 0) {
      inventory.AddItem(NewItem(kAmmo, c.ammunitionHeld));
    }
    if (c.batteryCharge >= 0.0f) {
      auto* battery = new CBatteryInventoryItem();
      battery->ResetProperties();
      battery->SetCurrentCharge(c.batteryCharge);
      inventory.AddItem(battery);
    }
    // Every item here is of the type "None" (0), and an added item takes the
    // focus of its type: the item under test takes it back.
    inventory.SetFocusIndex(0, 0);
    if (c.reuseDelayRunning) {
      item->StartReuseDelay(walker.get());
      // Makes sure the delay really runs; with a delay of 0 the case would not test what its name
      // says.
      ASSERT_GT(item->GetReuseDelay(), 0.0f);
    }
    // The same question by three routes: from the item, from the character with the item given,
    // and from the character by item type. The last finds the item through the focus, so it
    // depends on the SetFocusIndex call above.
    EXPECT_EQ(item->CanBeUsedBy(walker.get()), c.expected);
    EXPECT_EQ(walker->CanUseItemObject(item), c.expected);
    EXPECT_EQ(walker->CanUseItem(0), c.expected);
  }
}

TEST_F(Characters, OnlyCharactersUseItems)
{
  std::unique_ptr<CInventoryItem> item(NewItem(kWrench));
  EXPECT_FALSE(item->CanBeUsedBy(nullptr));
  std::unique_ptr<CEntityMovable> movable(new CEntityMovable());
  // A movable entity that is not a character is refused, just as a null user is.
  EXPECT_FALSE(item->CanBeUsedBy(movable.get()));
  std::unique_ptr<CEntityWalking> walker(NewCharacter<CEntityWalking>("walker", kShooter));
  EXPECT_FALSE(walker->CanUseItemObject(nullptr));
  // Nothing in focus.
  EXPECT_FALSE(walker->CanUseItem(1));
}

TEST_F(Characters, TheReuseDelayRunsDownWithTheInventoryWhileActive)
{
  std::unique_ptr<CEntityWalking> walker(NewCharacter<CEntityWalking>("walker", kShooter));
  CInventoryItem* wrench = NewItem(kWrench);
  walker->GetInventoryObject().AddItem(wrench);
  wrench->StartReuseDelay(walker.get());
  walker->Update(0.25f);
  // "Wrench" has a reuse delay of 1, and a step of 0.25 leaves 0.75. The walker's own Update
  // passes the time on to its inventory.
  EXPECT_FLOAT_EQ(wrench->GetReuseDelay(), 0.75f);
  // Not while the character is not Active.
  walker->ClearFlags(LayerPartActive);
  walker->Update(0.25f);
  EXPECT_FLOAT_EQ(wrench->GetReuseDelay(), 0.75f);
}

struct SOffsetCase {
  const char* name;
  float facing;
  const char* sequence;
  SFloatPair expected;
};

TEST_F(Characters, WeaponOffsetIsTurnedAndScaledToTheGround)
{
  // The offset (10, 10) is turned first and its y is then scaled by about 0.713. A quarter turn
  // gives (-10, 10) and then (-10, 7.13); scaling before turning would give (-7.13, 10) instead.
  // When the discharge sequence is not found, the facing angle itself is used.
  const SOffsetCase cases[] = {
      {"facing 0, no such sequence", 0.0f, "Missing", {10.0f, 7.1276593f}},
      {"facing a quarter turn", kFastHalfPi, "Missing", {-10.0f, 7.1276593f}},
      // 0.3 rad shows rotation 0 of the 8 of "Shoot": the offset turns by 0.
      {"nearest rotation of the discharge sequence", 0.3f, "Shoot", {10.0f, 7.1276593f}},
  };
  for (const SOffsetCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CEntityWalking> walker(NewCharacter<CEntityWalking>("walker", kShooter));
    walker->SetFacingAngle(c.facing);
    // The sequence name matters as much as the offset: with "Shoot", the angle snaps to the
    // nearest of 8 rotations, which lie about 0.785 rad apart. 0.3 is less than half of that, so
    // rotation 0 is taken; turning by 0.3 itself would give an x of about 6.6.
    walker->SetLastDischarge(SFloatPair{10.0f, 10.0f}, c.sequence);
    const SFloatPair* offset = walker->GetWeaponOffset();
    ASSERT_NE(offset, nullptr);
    EXPECT_NEAR(offset->x, c.expected.x, 0.02f);
    EXPECT_NEAR(offset->y, c.expected.y, 0.02f);
  }
  std::unique_ptr<CEntityWalking> walker(NewCharacter<CEntityWalking>("walker", kShooter));
  walker->SetLastDischarge(SFloatPair{10.0f, 10.0f}, "");
  EXPECT_FLOAT_EQ(walker->GetWeaponOffset()->y, 7.1276593f);
}

TEST_F(Characters, HomePositionIsStoredOnRequest)
{
  std::unique_ptr<CEntityFlying> flyer(NewCharacter<CEntityFlying>("flyer", kShooter, 40.0f, 50.0f));
  flyer->StoreHomePosition();
  // The home position is a copy taken by StoreHomePosition, so moving afterwards must not change
  // it.
  flyer->SetPosition(90.0f, 95.0f);
  SFloatPair home;
  flyer->GetHomePosition(home);
  EXPECT_FLOAT_EQ(home.x, 40.0f);
  EXPECT_FLOAT_EQ(home.y, 50.0f);
}

TEST_F(Characters, GroundHurtsWalkersAndStationaryOnesEvenWhenNotActiveButNeverFlyers)
{
  CLavaTable table;
  CPlasmaTileMap terrain;
  // Large enough to lie under the characters, which all stand at the default (100, 100). Entry 0
  // holds the lava table and is the only texture on the map.
  terrain.SetPixelSize(256, 256);
  terrain.GetTextures().Resize(1);
  terrain.GetTextures().CopyEntry(0, table, 0);
  terrain.Blend(0);
  CLoggingGame game;
  CLoggingLayer layer;
  layer.SetGameContext(&game);
  layer.SetTerrain(&terrain);
  // The characters are created while the table is built and are taken over by the layer one by one
  // in the loop.
  struct SCase {
    CEntityCharacter* character;
    bool active;
    float expectedDamage;
  } cases[] = {
      {NewCharacter<CEntityWalking>("walking", kShooter), true, 2.0f},
      {NewCharacter<CEntityWalking>("walking idle", kShooter), false, 2.0f},
      {NewCharacter<CEntityStationaryCharacter>("stationary idle", kShooter), false, 2.0f},
      {NewCharacter<CEntityOverlayWalking>("overlay idle", kShooter), false, 2.0f},
      {NewCharacter<CEntityFlying>("flying", kShooter), true, 0.0f},
      {NewCharacter<CEntityFlying>("flying idle", kShooter), false, 0.0f},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.character->GetName());
    ASSERT_TRUE(layer.AddPart(c.character));
    if (!c.active) {
      c.character->ClearFlags(LayerPartActive);
    }
    // Only this character is updated and not the layer, so it gets exactly one step of ground
    // damage, whatever was added before it.
    c.character->Update(0.25f);
    EXPECT_FLOAT_EQ(c.character->GetCurrentDamage(), c.expectedDamage);
  }
  // The terrain is a local of this test and not the layer's to keep, so it is detached before the
  // layer is torn down.
  layer.SetTerrain(nullptr);
}

TEST_F(Characters, CharactersWalkThroughEachOtherButNotThroughOtherEntities)
{
  CLoggingGame game;
  CLoggingLayer layer;
  layer.SetGameContext(&game);
  CEntityWalking* walker = NewCharacter<CEntityWalking>("walker", kShooter, 100.0f, 100.0f);
  walker->SetFlags(LayerPartTriesToCollide);
  CEntityWalking* other = NewCharacter<CEntityWalking>("other", kShooter, 115.0f, 100.0f);
  // A plain movable entity and not a character, so the filter between characters does not apply to
  // it.
  CEntityMovable* crate = new CEntityMovable();
  crate->ResetProperties();
  crate->SetModel(kCrate);
  crate->SetPosition(135.0f, 100.0f);
  // The list type is spelled out because the three pointers have different types, from which no
  // common element type would be deduced.
  for (CLayerPart* part : std::initializer_list<CLayerPart*>{walker, other, crate}) {
    ASSERT_TRUE(layer.AddPart(part));
  }
  // Despite its name, the filter returns true for a pair that can still collide, such as walker
  // and crate, and false for two characters, which pass through each other.
  EXPECT_TRUE(CharactersDoNotCollide(walker, crate));
  EXPECT_FALSE(CharactersDoNotCollide(walker, other));
  // 15 pixels a step: through the other character, then stopped by the crate.
  walker->SetVelocity(450.0f, 0.0f);
  // Without friction the speed stays at 450 pixels a second for the whole step, and 450 / 30 gives
  // the 15 pixels.
  walker->SetFriction(0.0f);
  walker->PreUpdate(kFrameStep);
  walker->Update(kFrameStep);
  // Exactly 100 + 15: the walker now stands on the same spot as the other character and was not
  // slowed by it.
  EXPECT_FLOAT_EQ(walker->GetX(), 115.0f);
  // The velocity is set again so that the second step also tries for the full 15 pixels.
  walker->SetVelocity(450.0f, 0.0f);
  walker->PreUpdate(kFrameStep);
  walker->Update(kFrameStep);
  // An unhindered second step would end at 130, so a value below 129 shows that the crate held the
  // walker back.
  EXPECT_LT(walker->GetX(), 129.0f);
}

class OverlayWalker : public Characters
{
protected:
  // The caller owns the walker. It is made visible because the drawing tests count its draw items,
  // and its y of 60 is the base of the sort rows checked below. No sequence is chosen here, so a
  // drawing test sets the one it needs.
  CEntityOverlayWalking* NewOverlayWalker()
  {
    auto* walker = NewCharacter<CEntityOverlayWalking>("overlay", kShooter, 50.0f, 60.0f);
    walker->SetFlags(LayerPartVisible);
    walker->SetOverlayModel(kArmour);
    return walker;
  }
};

// Draws an entity once on construction and keeps both part lists for inspection. The view of 640
// by 480 contains the walker at (50, 60).
struct SDrawPass {
  CSortedPartList ground;
  CSortedPartList sorted;
  explicit SDrawPass(CEntityBase& entity)
  {
    // The pool is shared by all entities and is reset before each draw, so items from an earlier
    // pass should not be read once another pass has been made.
    CEntityBase::ResetDrawItemPool();
    entity.Draw(&ground, &sorted, CRect(0, 0, 640, 480), 0, nullptr);
  }
  // Depth keys are (sorting offset + y + bias) x 8 plus an ordinal.
  std::int32_t SortRow(std::uint32_t i) const { return sorted.GetAt(i)->GetDepthKey() / 8; }
};

TEST_F(OverlayWalker, TheOverlayIsDrawnJustInFrontOfTheBody)
{
  std::unique_ptr<CEntityOverlayWalking> walker(NewOverlayWalker());
  walker->GetModel()->SetSortingY(3);
  // The body and the overlay model both have "Idle"; without a sequence of the same name the
  // overlay would not be drawn.
  ASSERT_TRUE(walker->SetSequence("Idle"));
  SDrawPass pass(*walker);
  ASSERT_EQ(pass.sorted.GetCount(), 2u);
  // The body at 60 + 3; the overlay one further, plus its own 2.
  EXPECT_EQ(pass.SortRow(0), 63);
  EXPECT_EQ(pass.SortRow(1), 63 + 1 + 2);
  // Different images show that the second item comes from the overlay model and is not the body
  // drawn twice.
  EXPECT_NE(static_cast<CFrameDrawItem*>(pass.sorted.GetAt(0))->GetImage(),
            static_cast<CFrameDrawItem*>(pass.sorted.GetAt(1))->GetImage());
}

TEST_F(OverlayWalker, WithoutTheBodysSequenceOrWithoutOverlayOnlyTheBodyIsDrawn)
{
  std::unique_ptr<CEntityOverlayWalking> walker(NewOverlayWalker());
  // "Armour" has no "Shoot", so the overlay drops out while the body goes on alone. The overlay
  // index is kept, which is why "Idle" brings it back below without setting it again.
  ASSERT_TRUE(walker->SetSequence("Shoot"));
  EXPECT_EQ(SDrawPass(*walker).sorted.GetCount(), 1u);
  // Back to a sequence the overlay has: found again.
  ASSERT_TRUE(walker->SetSequence("Idle"));
  EXPECT_EQ(SDrawPass(*walker).sorted.GetCount(), 2u);
  walker->SetOverlayModel(0);
  EXPECT_EQ(SDrawPass(*walker).sorted.GetCount(), 1u);
}

TEST_F(OverlayWalker, StateWithTheOverlayIndexCrossesTheLoopbackSession)
{
  // Besides a real model and none, the list holds a negative index and the largest signed 16-bit
  // value. Neither names a model in the table, yet both must arrive unchanged.
  for (int overlay : {kArmour, 0, -2, 32767}) {
    SCOPED_TRACE(overlay);
    std::unique_ptr<CEntityOverlayWalking> sent(NewOverlayWalker());
    sent->SetOverlayModel(overlay);
    sent->SetFacingAngle(kFastHalfPi);
    CNetPacket packet;
    CEntityOverlayWalking::RegisterNetMessage(packet);
    ASSERT_TRUE(sent->WriteNetState(packet, true));
    Kit::CLoopbackInbox inbox;
    // The receiving packet needs the message registered as well, or it could not match the
    // incoming state to its reader.
    CEntityOverlayWalking::RegisterNetMessage(inbox.packet);
    ASSERT_TRUE(inbox.Receive(packet));
    ASSERT_TRUE(inbox.packet.ReadAndDispatch(0));
    // Dispatching the message creates the part on the receiving side; it is taken over here so
    // that it is deleted at the end of the round.
    std::unique_ptr<CPersistentObject> received(TakeLastCreatedPart());
    auto* walker = dynamic_cast<CEntityOverlayWalking*>(received.get());
    ASSERT_NE(walker, nullptr);
    EXPECT_EQ(walker->GetOverlayModel(), overlay);
    EXPECT_EQ(walker->GetModelIndex(), kShooter);
    EXPECT_EQ(walker->GetXInt(), 50);
    EXPECT_NEAR(walker->GetFacing(), kFastHalfPi, 0.03f);
    // Nothing may be left over: unread data would mean that the reader takes less than
    // WriteNetState wrote, for example after a field was added on one side only.
    EXPECT_FALSE(inbox.packet.HasUnread());
  }
}

TEST_F(OverlayWalker, ACutStateCreatesNothing)
{
  std::unique_ptr<CEntityOverlayWalking> sent(NewOverlayWalker());
  CNetPacket full;
  sent->WriteNetState(full, false);
  // Takes the complete message and tries its shortened forms, so a state that ends early must be
  // dropped as a whole instead of leaving a half-filled walker.
  Kit::ExpectEveryCutCreateMessageBuildsNothing<CEntityOverlayWalking>(full.GetBytes());
}

} // namespace
