// The marker pool: sharing one marker between holders, the movement a
// shared marker shows, the indices every operation ignores, and the saved
// text form.

#include "kit/entities/EntityTestSupport.h"

#include "core/TextObjectFile.h"
#include "entities/TemporaryEntityManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using namespace EntityTest;

// Exercises a pool that hands out integer indices to marker entities with a reference count.
// Acquire shares or makes a marker, centres it on the point and puts it into the member's layer;
// each holder gives its index back through Release, and the last release kills the marker and
// frees the slot. Animate plays the markers on and sets the movement recorded for the step back to
// "Idle", so holders ask for theirs again in every step. The saved form is checked by writing,
// loading and writing again.
constexpr int kMarker = 5;
const SFloatPair kPoint{200.0f, 150.0f};

class TemporaryEntities : public EntityModels
{
protected:
  void SetUp() override
  {
    EntityModels::SetUp();
    // "Idle" has a single frame and the three movements eight each, at 10, 20 and 5 frames a
    // second, so a change of frame can only come from a movement.
    WriteModel("Marker", 0.0f, [](CModel& model) {
      model.AddSequence("Idle", ModelTest::MakeSequence(1, 1, 1.0f));
      model.AddSequence("Walk", ModelTest::MakeSequence(1, 8, 10.0f));
      model.AddSequence("Run", ModelTest::MakeSequence(1, 8, 20.0f));
      model.AddSequence("Crouch", ModelTest::MakeSequence(1, 8, 5.0f));
    });
    // Model numbers count from one, so "Marker" must stay the fifth name to match kMarker.
    ModelTest::SetModelTable({"Crate", "Walker", "Bare", "Spiky", "Marker"});
    m_member = NewEntity("member", kWalker);
    // The member has to be in a layer before the first Acquire, because its markers join that
    // layer.
    ASSERT_TRUE(m_layer.AddPart(m_member));
  }

  int AcquireMarker(const char* sequence, bool share = true, int model = kMarker)
  {
    return m_markers.Acquire(model, CEntityAnimated::GetStaticClassInfo(), kPoint, m_member, sequence, share);
  }

  // Gives "(none)" for an index without an entity or a sequence without a name, so that no null
  // pointer reaches std::string.
  std::string Shown(int index) const
  {
    const CEntityAnimated* entity = m_markers.GetEntity(index);
    const char* name = entity != nullptr ? entity->GetCurrentSequenceName() : nullptr;
    return name != nullptr ? name : "(none)";
  }

  CLoggingLayer m_layer;
  CEntityAnimated* m_member = nullptr;
  // Declared after the layer and so destroyed before it, while the layer its markers stand in
  // still exists.
  CTemporaryEntityManager m_markers;
};

TEST_F(TemporaryEntities, TwoOrdersToOnePointShareAMarkerUntilTheLastRelease)
{
  const int first = AcquireMarker("Walk");
  const int second = AcquireMarker("Walk");
  ASSERT_NE(first, CTemporaryEntityManager::kNoEntry);
  EXPECT_EQ(second, first);
  CEntityAnimated* marker = m_markers.GetEntity(first);
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->GetLayer(), &m_layer);
  EXPECT_STREQ(marker->GetName(), "Temporary Entity");
  EXPECT_EQ(marker->GetFlags() & (LayerPartStationary | LayerPartCollideable | LayerPartTriesToCollide), 0u);
  EXPECT_NE(marker->GetFlags() & LayerPartActive, 0u);
  SFloatPair centre;
  marker->GetCenter(centre);
  EXPECT_FLOAT_EQ(centre.x, kPoint.x);
  EXPECT_FLOAT_EQ(centre.y, kPoint.y);

  // Two holders make a count of 2: this release leaves 1 and the marker untouched, the next one
  // reaches 0 and empties the slot.
  m_markers.Release(first);
  EXPECT_EQ(m_markers.GetEntity(first), marker);
  EXPECT_EQ(marker->GetFlags() & LayerPartMarkedForDeletion, 0u);
  m_markers.Release(first);
  EXPECT_EQ(m_markers.GetEntry(first), nullptr);
  // Killed in its layer, which deletes it at its next update.
  EXPECT_NE(marker->GetFlags() & LayerPartMarkedForDeletion, 0u);
  // The next marker takes the empty slot.
  EXPECT_EQ(AcquireMarker("Idle"), first);
}

TEST_F(TemporaryEntities, ASharedMarkerShowsTheMostEnergeticMovementAskedInAStep)
{
  struct SCase {
    const char* first;
    const char* second;
    const char* shown;
  };
  // Together the cases rank the movements "Idle", "Crouch", "Walk", "Run" from lowest to highest.
  // The higher one shows, whichever was asked for first.
  const SCase cases[] = {
      {"Walk", "Run", "Run"},   {"Run", "Walk", "Run"},       {"Crouch", "Walk", "Walk"},
      {"Walk", "Idle", "Walk"}, {"Idle", "Crouch", "Crouch"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " then " + c.second);
    const int walker = AcquireMarker(c.first);
    const int runner = AcquireMarker(c.second);
    ASSERT_EQ(walker, runner);
    EXPECT_EQ(Shown(walker), c.shown);
    // Both holders let go, so the next case starts with a new marker and no movement left over
    // from this one.
    m_markers.Release(runner);
    m_markers.Release(walker);
  }
  // After the runner's release, the next step shows the walker's movement.
  const int walker = AcquireMarker("Walk");
  const int runner = AcquireMarker("Run");
  m_markers.Release(runner);
  // Begins a new step, in which the recorded movement is "Idle" again. The "Walk" asked for next
  // therefore no longer competes with the released "Run".
  m_markers.Animate(1.0f / 30.0f);
  m_markers.SetSequence(walker, "Walk");
  EXPECT_EQ(Shown(walker), "Walk");
}

TEST_F(TemporaryEntities, WithoutTheShareFlagEveryOrderGetsItsOwnMarker)
{
  const int first = AcquireMarker("Walk", false);
  const int second = AcquireMarker("Walk", false);
  EXPECT_NE(first, second);
  EXPECT_NE(m_markers.GetEntity(first), m_markers.GetEntity(second));
  // A marker of another model at the point is not shared either.
  EXPECT_NE(AcquireMarker("Idle", true, kWalker), first);
}

TEST_F(TemporaryEntities, AModelWithoutTheSequenceShowsIdle)
{
  const int index = AcquireMarker("Run", true, kWalker);
  EXPECT_EQ(Shown(index), "Idle");
  // The entry records the sequence that is shown, not the one that was asked for.
  EXPECT_STREQ(m_markers.GetEntry(index)->GetSequence(), "Idle");
}

TEST_F(TemporaryEntities, NoEntryIsMadeWhenTheModelGivesNoAnimatedEntity)
{
  // CEntityBase is not an animated class, so Acquire gives up, and the count of 0 shows that it
  // leaves no empty slot behind.
  EXPECT_EQ(m_markers.Acquire(kMarker, CEntityBase::GetStaticClassInfo(), kPoint, m_member, "Walk", true),
            CTemporaryEntityManager::kNoEntry);
  EXPECT_EQ(m_markers.GetCount(), 0);
}

TEST_F(TemporaryEntities, MinusOneAndIndicesOfNoEntryAreIgnoredByEveryOperation)
{
  const int index = AcquireMarker("Walk");
  m_markers.Release(index);
  ASSERT_EQ(m_markers.GetEntry(index), nullptr);
  // In turn: the value for no entry, a slot emptied by its release, an index past the end and
  // another negative one.
  for (const int none : {CTemporaryEntityManager::kNoEntry, index, 7, -5}) {
    SCOPED_TRACE(none);
    m_markers.Release(none);
    m_markers.SetSequence(none, "Run");
    m_markers.SetPosition(none, kPoint);
    m_markers.AddToLayer(none, &m_layer);
    m_markers.RemoveFromLayer(none);
    EXPECT_EQ(m_markers.GetEntity(none), nullptr);
  }
  // A count read back as 0 never goes below it.
  const int kept = AcquireMarker("Walk");
  m_markers.GetEntry(kept)->SetRefCount(0);
  m_markers.Release(kept);
  // The entry is still there, so a release at 0 does not empty the slot either.
  EXPECT_EQ(m_markers.GetEntry(kept)->GetRefCount(), 0);
}

TEST_F(TemporaryEntities, AnimatePlaysShownMarkersOnWithinTheirFrames)
{
  const int index = AcquireMarker("Run");
  CEntityAnimated* marker = m_markers.GetEntity(index);
  // 20 frames a second over 8 frames: 0.5 s is 10 frames, frame 2.
  m_markers.Animate(0.5f);
  EXPECT_FLOAT_EQ(marker->GetCurrentFrame(), 2.0f);
  // The frame has moved on at the rate of "Run", yet the entry's movement is already reset for the
  // next step.
  EXPECT_STREQ(m_markers.GetEntry(index)->GetSequence(), "Idle");
  // Taking a marker out of its layer neither deletes it nor gives up the index, so the same entity
  // can be put back.
  m_markers.RemoveFromLayer(index);
  EXPECT_EQ(marker->GetLayer(), nullptr);
  m_markers.AddToLayer(index, &m_layer);
  EXPECT_EQ(marker->GetLayer(), &m_layer);
}

std::string ReadBytes(const char* path)
{
  // Binary mode keeps line endings as they are, so the comparison really is byte by byte.
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// The markers and then the manager in one file, as a saved game holds the
// layers before the game state, so that the entries' references resolve.
void WriteMarkers(const char* path, const std::vector<CPersistentObject*>& markers, CTemporaryEntityManager& manager)
{
  CTextObjectFile file;
  ASSERT_TRUE(file.Open(path, 3, false));
  for (CPersistentObject* marker : markers) {
    WriteObjectText(marker, file);
  }
  WriteObjectText(&manager, file);
  file.FinishReferences();
  // Closed before anyone reads the file, and a failed close counts as a failure.
  ASSERT_TRUE(file.Close());
}

TEST_F(TemporaryEntities, TheTextFormRoundTripsByteIdentical)
{
  AcquireMarker("Walk");
  // Without sharing, each of these gets its own slot at the same point. Releasing the middle one
  // leaves a hole at index 1, which the file has to keep.
  const int released = AcquireMarker("Run", false);
  AcquireMarker("Crouch", false);
  m_markers.Release(released);
  // A count that differs from the 1 of a single holder, so it must come from the file when read
  // back.
  m_markers.GetEntry(0)->SetRefCount(3);
  // The member that made them is not in the file.
  m_markers.GetEntity(0)->SetCreatedBy(nullptr);
  m_markers.GetEntity(2)->SetCreatedBy(nullptr);
  WriteMarkers("Markers.txt", {m_markers.GetEntity(0), m_markers.GetEntity(2)}, m_markers);

  // Read back out of any layer: the manager's entries delete them.
  std::vector<CPersistentObject*> markers = {new CEntityAnimated(), new CEntityAnimated()};
  CTemporaryEntityManager manager;
  {
    CTextObjectFile file;
    ASSERT_TRUE(file.Open("Markers.txt", 4, false));
    for (CPersistentObject* marker : markers) {
      ReadObjectText(marker, file);
    }
    ReadObjectText(&manager, file);
    file.FinishReferences();
  }
  // Runs only after the references are finished, when the entries already have their markers.
  manager.AfterLoad();
  // The empty slot counts too. Closing the gap would move the marker at 2 and break the indices
  // that holders keep.
  ASSERT_EQ(manager.GetCount(), 3);
  EXPECT_EQ(manager.GetEntry(1), nullptr);
  EXPECT_EQ(manager.GetEntity(0), markers[0]);
  EXPECT_EQ(manager.GetEntity(2), markers[1]);
  EXPECT_EQ(manager.GetEntry(0)->GetRefCount(), 3);
  EXPECT_STREQ(manager.GetEntry(2)->GetSequence(), "Crouch");
  WriteMarkers("Again.txt", markers, manager);
  EXPECT_EQ(ReadBytes("Again.txt"), ReadBytes("Markers.txt"));
  // Two files without any entries would also be equal, so this makes sure that entries were
  // written.
  EXPECT_NE(ReadBytes("Markers.txt").find("Temporary Entity="), std::string::npos);
  // An entry read back hears of its marker's deletion.
  delete markers[1];
  EXPECT_EQ(manager.GetEntity(2), nullptr);
}

} // namespace
