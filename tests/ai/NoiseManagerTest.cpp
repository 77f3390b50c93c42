// The noise manager: adding, counting down, hearing and the saved forms.

#include "ai/noise/NoiseManager.h"
#include "ai/noise/Noise.h"
#include "core/ObjectProperties.h"
#include "core/PropertyBuilder.h"
#include "entities/EntityWalking.h"
#include "kernel/Broadcaster.h"
#include "kit/core/ObjectTestHelpers.h"
#include "kit/kernel/KitLayer.h"
#include "kit/kernel/SweepTestParts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace
{
// What the walls have in common. AddWall adds a height flag to it, and that flag decides whether a
// wall stops a noise.
constexpr std::uint32_t kWallFlags = LayerPartActive | LayerPartCollideable;

// A source whose height above ground the test sets.
class CRaisedPart : public CShapedPart
{
public:
  // The base class wants a polygon, so it gets a single point and the shape is then switched off.
  CRaisedPart(const char* name, float x, float y) : CShapedPart(name, PointPolygon(), x, y) { m_hasShape = false; }
  float GetHeight() const override { return height; }
  float height = 0.0f;
};

// Gives each test an empty noise manager and a layer with one listener at (300, 300). Sources and
// walls are placed around that point, so distances in the tests are measured from it.
class NoiseManagerTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_layer = std::make_unique<CKitLayer>();
    m_listener = AddListener(&*m_layer, 300.0f, 300.0f);
  }
  void TearDown() override
  {
    // The manager goes first, so its noises let go of their sources while those parts still exist.
    // Left to the destructor, members would go in reverse order and the layers would be destroyed
    // before the manager.
    m_manager.reset();
    m_other.reset();
    m_layer.reset();
  }

  // Takes the layer as an argument because one test needs a second listener on another layer.
  static CEntityWalking* AddListener(CLayer* on, float x, float y)
  {
    auto* walker = new CEntityWalking;
    walker->ResetProperties();
    walker->SetName("Listener");
    walker->SetPosition(x, y);
    walker->SetFlags(LayerPartActive | LayerPartVisible);
    EXPECT_TRUE(on->CLayer::AddPart(walker));
    return walker;
  }
  CRaisedPart* AddSource(float x, float y)
  {
    auto* part = new CRaisedPart("Source", x, y);
    part->SetFlagWord(LayerPartActive | LayerPartVisible);
    // Names the base class's AddPart, which takes a finished part. The kit layer's own AddPart
    // takes a name and a position and makes the part itself.
    EXPECT_TRUE(m_layer->CLayer::AddPart(part));
    return part;
  }
  // A wall between (x, y) and (x + w, y + h).
  CShapedPart* AddWall(float x, float y, float w, float h, std::uint32_t heightFlag)
  {
    auto* wall = new CShapedPart("Wall", BoxPolygon(w, h), x, y);
    wall->SetFlagWord(kWallFlags | heightFlag);
    EXPECT_TRUE(m_layer->CLayer::AddPart(wall));
    return wall;
  }
  // Asks the manager and copies the answer out for callers that want it. The copy is made on
  // failure too, so a caller then gets a null source and the point (-1, -1).
  bool Hears(CLayerPart* who, CLayerPart** source = nullptr, SFloatPair* point = nullptr)
  {
    CLayerPart* heardSource = nullptr;
    SFloatPair heardPoint{-1.0f, -1.0f};
    const bool heard = m_manager->HearNoise(who, heardSource, heardPoint);
    if (source != nullptr) {
      *source = heardSource;
    }
    if (point != nullptr) {
      *point = heardPoint;
    }
    return heard;
  }

  std::unique_ptr<CNoiseManager> m_manager = std::make_unique<CNoiseManager>();
  std::unique_ptr<CKitLayer> m_layer;
  // A second layer, made just by the test that checks hearing across layers.
  std::unique_ptr<CKitLayer> m_other;
  CEntityWalking* m_listener = nullptr;
};

TEST_F(NoiseManagerTest, ANoiseIsMadeAtTheSourcesCentreAndListensToIt)
{
  CRaisedPart* source = AddSource(120.0f, 80.0f);
  CNoise* noise = m_manager->AddNoise(source, 50.0f, 2.0f);
  EXPECT_EQ(noise->GetSoundPart(), source);
  EXPECT_EQ(noise->GetSoundPosX(), 120.0f);
  EXPECT_EQ(noise->GetSoundPosY(), 80.0f);
  EXPECT_EQ(noise->GetRadius(), 50.0f);
  EXPECT_EQ(noise->GetTime(), 2.0f);
  EXPECT_EQ(noise->GetMaxTime(), 2.0f);
  ASSERT_NE(source->GetBroadcaster(), nullptr);
  EXPECT_TRUE(source->GetBroadcaster()->HasListener(noise));

  // Deleting the source empties the link; the noise still counts down.
  m_layer->RemovePart(source);
  delete source;
  EXPECT_EQ(noise->GetSoundPart(), nullptr);
  m_manager->Update(1.0f);
  EXPECT_EQ(m_manager->GetCount(), 1u);
  EXPECT_EQ(noise->GetTime(), 1.0f);

  // A noise of no source is kept but never heard.
  m_manager->AddNoise(nullptr, 1000.0f, 1.0f);
  EXPECT_EQ(m_manager->GetCount(), 2u);
  // Neither noise has a source by now: the first lost its part and the second never had one. A
  // radius of 1000 does not help, because a noise without a source is passed over.
  EXPECT_FALSE(Hears(m_listener));
}

TEST_F(NoiseManagerTest, ANoiseOfAgeZeroIsHeardInItsStepAndGoneAfterTheNextUpdate)
{
  CRaisedPart* source = AddSource(310.0f, 300.0f);
  // A time of 0 is valid and lasts until the next update. Listeners therefore have to ask between
  // AddNoise and Update to hear it.
  m_manager->AddNoise(source, 50.0f, 0.0f);
  CLayerPart* heard = nullptr;
  EXPECT_TRUE(Hears(m_listener, &heard));
  EXPECT_EQ(heard, source);
  m_manager->Update(0.05f);
  EXPECT_EQ(m_manager->GetCount(), 0u);
  EXPECT_FALSE(Hears(m_listener));
}

TEST_F(NoiseManagerTest, CountingDownNotesTheHeightAndStopsAtZero)
{
  CRaisedPart* source = AddSource(10.0f, 10.0f);
  CNoise* noise = m_manager->AddNoise(source, 50.0f, 0.25f);
  // Changed after the noise was made, so the 7 read below can only have been noted by the update.
  source->height = 7.0f;
  m_manager->Update(0.1f);
  EXPECT_EQ(noise->GetLastHeight(), 7.0f);
  EXPECT_FLOAT_EQ(noise->GetTime(), 0.15f);
  // A step longer than what is left ends the noise.
  m_manager->Update(0.2f);
  EXPECT_EQ(m_manager->GetCount(), 0u);
  // The noise was the source's last listener, and the broadcaster goes with it.
  EXPECT_EQ(source->GetBroadcaster(), nullptr);
}

TEST_F(NoiseManagerTest, TheRadiusIsStrictAndVerticalDistancesCountMore)
{
  struct SCase {
    float radius;
    float dx;
    float dy;
    bool heard;
  };
  // The distance has to be smaller than the radius, not equal to it. Vertical offsets are
  // stretched first, so 100 pixels up count as about 140.3: inside a radius of 141 but outside
  // 140.
  const SCase cases[] = {
      {100.0f, 100.0f, 0.0f, false}, // exactly at the radius
      {100.0f, 99.5f, 0.0f, true},   // just inside
      {141.0f, 0.0f, -100.0f, true}, // 100 x 1.4029851 = 140.3 below the source
      {140.0f, 0.0f, -100.0f, false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.radius << " " << c.dx << " " << c.dy);
    // The noise of the previous case would otherwise still be there to answer. Its source stays in
    // the layer but is silent without a noise.
    m_manager->Clear();
    m_manager->AddNoise(AddSource(300.0f + c.dx, 300.0f + c.dy), c.radius, 1.0f);
    EXPECT_EQ(Hears(m_listener), c.heard);
  }
}

TEST_F(NoiseManagerTest, OnlyAMovableListenerOnTheSameLayerHears)
{
  m_manager->AddNoise(AddSource(320.0f, 300.0f), 100.0f, 1.0f);
  // A part that is no movable entity.
  CFreeRangePoly* post = m_layer->AddPart("Post", 310.0f, 330.0f);
  // The post is well within range, 10 pixels across and 30 down from the source, so its kind of
  // part is the one reason it hears nothing.
  EXPECT_FALSE(Hears(post));
  // A movable entity on another layer, at the same place.
  m_other = std::make_unique<CKitLayer>();
  CEntityWalking* elsewhere = AddListener(&*m_other, 300.0f, 300.0f);
  EXPECT_FALSE(Hears(elsewhere));
  // The control: the noise can be heard at this spot, so the two refusals above come from the
  // listener and not from the noise.
  EXPECT_TRUE(Hears(m_listener));
}

TEST_F(NoiseManagerTest, HalfHeightWallsLetTheNoiseThroughFullHeightOnesDoNot)
{
  // The source is 100 pixels away with a radius of 200, so range is no obstacle and the wall alone
  // decides. The wall stands at x 350 to 360 and y 250 to 350, across the straight line at y 300.
  m_manager->AddNoise(AddSource(400.0f, 300.0f), 200.0f, 1.0f);
  CShapedPart* wall = AddWall(350.0f, 250.0f, 10.0f, 100.0f, LayerPartHalfHeight);
  EXPECT_TRUE(Hears(m_listener));
  // Writes the whole flag word, so full height replaces half height instead of being added to it.
  wall->SetFlagWord(kWallFlags | LayerPartFullHeight);
  EXPECT_FALSE(Hears(m_listener));
}

TEST_F(NoiseManagerTest, ASourceThatBlocksLinesDoesNotMuffleItsOwnNoise)
{
  // A walker is collideable and full height, and its newest footstep lies at
  // its own centre: the line to that point ends inside the walker.
  CShapedPart* walker = AddWall(394.0f, 294.0f, 12.0f, 12.0f, LayerPartFullHeight);
  m_manager->AddNoise(walker, 200.0f, 1.0f);
  CLayerPart* source = nullptr;
  EXPECT_TRUE(Hears(m_listener, &source));
  EXPECT_EQ(source, walker);
  EXPECT_EQ(walker->GetFlags() & LayerPartTemporarilyExcluded, 0u) << "its own state comes back";
  // With the flag set beforehand, the query has to put back the state it found. Clearing the flag
  // at the end would pass the check above but fail the one below.
  walker->SetFlags(LayerPartTemporarilyExcluded);
  EXPECT_TRUE(Hears(m_listener));
  EXPECT_NE(walker->GetFlags() & LayerPartTemporarilyExcluded, 0u);
  // Another full-height part in the way still blocks it.
  AddWall(350.0f, 250.0f, 10.0f, 100.0f, LayerPartFullHeight);
  EXPECT_FALSE(Hears(m_listener));
}

TEST_F(NoiseManagerTest, DistanceFollowsTheSourceButTheLineAndPointStayWhereItWasMade)
{
  CRaisedPart* source = AddSource(400.0f, 300.0f);
  m_manager->AddNoise(source, 150.0f, 1.0f);
  // The source walks behind a full-height wall: the line to where the noise
  // was made is still clear, and that point is reported.
  AddWall(295.0f, 240.0f, 10.0f, 20.0f, LayerPartFullHeight);
  // Now 80 pixels above the listener, which counts as about 112 and is inside the radius of 150.
  // The wall at y 240 to 260 lies between the two, so a line to the present position would be
  // blocked.
  source->SetPosition(300.0f, 220.0f);
  SFloatPair point{};
  EXPECT_TRUE(Hears(m_listener, nullptr, &point));
  EXPECT_EQ(point.x, 400.0f);
  EXPECT_EQ(point.y, 300.0f);
  // Out of range where it is now: not heard, though it was made in range.
  source->SetPosition(600.0f, 300.0f);
  EXPECT_FALSE(Hears(m_listener));
}

TEST_F(NoiseManagerTest, TheNewerOfTwoAudibleNoisesIsReported)
{
  // Both sources are 20 pixels from the listener and their noises have the same radius and time,
  // so the order of adding is the only thing that can decide.
  CRaisedPart* older = AddSource(320.0f, 300.0f);
  CRaisedPart* newer = AddSource(280.0f, 300.0f);
  m_manager->AddNoise(older, 100.0f, 1.0f);
  m_manager->AddNoise(newer, 100.0f, 1.0f);
  CLayerPart* heard = nullptr;
  EXPECT_TRUE(Hears(m_listener, &heard));
  EXPECT_EQ(heard, newer);
  // A failed query leaves the outputs alone.
  CLayerPart* untouched = older;
  SFloatPair point{1.0f, 2.0f};
  CEntityWalking* far = AddListener(&*m_layer, 900.0f, 700.0f);
  // Calls the manager directly, because Hears passes its own variables and would hide whether the
  // outputs were left alone. This listener is out of range of both noises.
  EXPECT_FALSE(m_manager->HearNoise(far, untouched, point));
  EXPECT_EQ(untouched, older);
  EXPECT_EQ(point.x, 1.0f);
}

// Holds the sources and the manager in one file, as a saved game does.
class CNoiseSaveHolder : public CPersistentObject
{
  DECLARE_PERSISTENT(CNoiseSaveHolder)
public:
  TObjectPtr<CLayerPart> first;
  TObjectPtr<CLayerPart> second;
  TObjectPtr<CNoiseManager> noises;
};

IMPLEMENT_PERSISTENT(CNoiseSaveHolder, 1.0f, CPersistentObject)

void CNoiseSaveHolder::DeclareProperties(CPropertyBuilder<CNoiseSaveHolder>& p)
{
  // The parts are declared ahead of the manager, so they come before the noises that refer to
  // them.
  p.Object("First", &CNoiseSaveHolder::first, CLayerPart::GetStaticClassInfo());
  p.Object("Second", &CNoiseSaveHolder::second, CLayerPart::GetStaticClassInfo());
  p.Object("Noises", &CNoiseSaveHolder::noises, CNoiseManager::GetStaticClassInfo());
}

// Builds a holder with known noises, reads it back from either saved form and checks the links
// between noises and parts afterwards.
class NoiseSaveTest : public ::testing::Test
{
protected:
  static std::unique_ptr<CNoiseSaveHolder> MakeHolder()
  {
    auto holder = std::make_unique<CNoiseSaveHolder>();
    holder->ResetProperties();
    holder->first.Reset(CKitLayer::MakePart("First", 100.0f, 100.0f));
    holder->second.Reset(CKitLayer::MakePart("Second", 200.0f, 100.0f));
    holder->noises.Reset(new CNoiseManager);
    CNoiseManager& manager = *holder->noises.Get();
    // AddNoise returns the noise, so a height can be noted without an update that would also
    // shorten its time. The 3 marks this noise when it is looked up after reading.
    manager.AddNoise(holder->first.Get(), 100.0f, 2.0f)->SetLastHeight(3.0f);
    manager.AddNoise(holder->second.Get(), 150.0f, 1.5f);
    // A noise without a source has to survive saving as well. The list runs newest first: this
    // one, then the second part's, then the first part's.
    manager.AddNoise(nullptr, 10.0f, 0.5f);
    return holder;
  }
  static std::unique_ptr<CNoiseSaveHolder> ReadText(const std::string& text)
  {
    auto holder = std::make_unique<CNoiseSaveHolder>();
    ObjectFromText(holder.get(), text, true);
    // Called by hand once the whole holder has been read. The listening checks come after this
    // step.
    holder->AfterLoad();
    return holder;
  }
  static std::unique_ptr<CNoiseSaveHolder> ReadBinary(const std::string& bytes)
  {
    auto holder = std::make_unique<CNoiseSaveHolder>();
    holder->ResetProperties();
    EXPECT_TRUE(ObjectFromBinary(holder.get(), bytes, true));
    holder->AfterLoad();
    return holder;
  }
  static void ExpectListening(CNoiseSaveHolder& holder)
  {
    std::uint32_t withSource = 0;
    for (CNoise* noise = holder.noises->GetFirst(); noise != nullptr; noise = noise->GetNext()) {
      if (CLayerPart* part = noise->GetSoundPart()) {
        ++withSource;
        // An assertion leaves just this helper, not the test that called it, but it does prevent
        // the null pointer from being used on the next line.
        ASSERT_NE(part->GetBroadcaster(), nullptr);
        EXPECT_TRUE(part->GetBroadcaster()->HasListener(noise));
        // The link has to lead to the holder's own part, not to a separate copy made while
        // reading.
        EXPECT_TRUE(part == holder.first.Get() || part == holder.second.Get());
      }
    }
    // Two of the three noises have a source. Without the count the loop would pass even if every
    // link had been lost.
    EXPECT_EQ(withSource, 2u);
  }
};

TEST_F(NoiseSaveTest, TheTextFormListsEachNoiseAndReadingReversesTheOrder)
{
  auto holder = MakeHolder();
  const std::string text = ObjectToText(holder.get(), true);
  EXPECT_NE(text.find("Sound Area Part=CNoise\r\n"), std::string::npos);
  // Saved as none, second, first, and read back as first, second, none.
  auto once = ReadText(text);
  ASSERT_EQ(once->noises->GetCount(), 3u);
  // The oldest noise (of the first part) now leads.
  EXPECT_EQ(once->noises->GetFirst()->GetSoundPart(), once->first.Get());
  EXPECT_EQ(once->noises->GetFirst()->GetLastHeight(), 3.0f);
  ExpectListening(*once);
  const std::string reversed = ObjectToText(once.get(), true);
  EXPECT_NE(reversed, text);
  auto twice = ReadText(reversed);
  ExpectListening(*twice);
  // Reading twice reverses the order twice, so the text has to match the first one exactly, not
  // just hold the same noises.
  EXPECT_EQ(ObjectToText(twice.get(), true), text);
}

TEST_F(NoiseSaveTest, TheBinaryFormCountsTheNoisesAndReadingReversesTheOrder)
{
  auto holder = MakeHolder();
  const std::string bytes = ObjectToBinary(holder.get(), true);
  auto once = ReadBinary(bytes);
  ASSERT_EQ(once->noises->GetCount(), 3u);
  EXPECT_EQ(once->noises->GetFirst()->GetSoundPart(), once->first.Get());
  ExpectListening(*once);
  // Differs from the first form in the order of the noises; one more reading has to restore it
  // byte for byte.
  const std::string reversed = ObjectToBinary(once.get(), true);
  EXPECT_NE(reversed, bytes);
  auto twice = ReadBinary(reversed);
  ExpectListening(*twice);
  EXPECT_EQ(ObjectToBinary(twice.get(), true), bytes);
}

TEST_F(NoiseSaveTest, ADamagedCountIsRefusedWithoutCreatingNoises)
{
  CNoiseManager empty;
  std::string bytes = ObjectToBinary(&empty);
  // The count is the last four bytes of an empty manager's form.
  ASSERT_GE(bytes.size(), 4u);
  // A negative count, the largest one, and a small believable count of 2 with no noise data behind
  // it.
  for (const std::int32_t count : {-1, 0x7fffffff, 2}) {
    SCOPED_TRACE(count);
    std::string damaged = bytes;
    // Copied byte by byte, since the position in the string need not be aligned for a 32 bit
    // integer.
    std::memcpy(&damaged[damaged.size() - 4], &count, 4);
    CNoiseManager read;
    EXPECT_FALSE(ObjectFromBinary(&read, damaged));
    // Reading may stop partway, so up to the 2 noises claimed by the last case are accepted. A
    // huge count must not fill the manager.
    EXPECT_LE(read.GetCount(), 2u);
  }
}

TEST_F(NoiseSaveTest, OtherKeysInTheTextAreSkipped)
{
  CNoiseManager manager;
  // The key differs from the one that is written just in its lower case letters, and that is
  // enough for it not to be recognised. Its whole block in braces is skipped with it, so no noise
  // is made.
  ObjectFromText(&manager, "CNoiseManager\r\n{\r\n\tsound area part=CNoise\r\n\t{\r\n\t\tRadius=5\r\n\t}\r\n}\r\n");
  EXPECT_EQ(manager.GetCount(), 0u);
}
} // namespace
