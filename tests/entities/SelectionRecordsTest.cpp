// The per-player selection, move and group records as a saved game holds
// them: defaults of new records, and lists of records whose references to
// characters survive the text and the binary form.

#include "kit/core/ObjectTestHelpers.h"

#include "core/ClassInfo.h"
#include "core/ClassRegistry.h"
#include "core/ObjectBinary.h"
#include "core/TextObjectFile.h"
#include "entities/CurrentMoveList.h"
#include "entities/CurrentSelectList.h"
#include "entities/EntityStationaryCharacter.h"
#include "entities/EntityWalking.h"
#include "entities/GroupSelectionList.h"
#include "kernel/LayerPart.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace
{
// Saves selection, move and group records to a stream in memory, as text or binary, and loads them
// into fresh objects to compare. The characters go into the file before the lists that refer to
// them, and the references are finished after the last object, on writing as on reading. Both
// sides must name the same objects in the same order, because nothing here looks an object up
// before reading into it. Other tests cover creation by class name and the defaults of new
// records.
void WriteRecordFile(CTextObjectFile& file, bool binary, std::initializer_list<CPersistentObject*> objects)
{
  for (CPersistentObject* object : objects) {
    if (binary) {
      WriteObjectBinary(object, file);
    } else {
      WriteObjectText(object, file);
    }
  }
  // Called once, when every object that a reference may name has been written.
  file.FinishReferences();
}

// Fills the given objects one after another, so they must match the written ones in type and
// order. A failed ASSERT leaves only this helper: the references then stay unfinished and the
// calling test goes on to its own checks.
void ReadRecordFile(const std::string& bytes, bool binary, std::initializer_list<CPersistentObject*> objects)
{
  CTextObjectFile file;
  // Readers pass 4 here, where the writers pass 3.
  file.AttachStream(MemoryStreamOf(bytes), 4, false);
  for (CPersistentObject* object : objects) {
    if (binary) {
      ASSERT_TRUE(ReadObjectBinary(object, file));
    } else {
      ReadObjectText(object, file);
    }
  }
  file.FinishReferences();
}

// Two characters, a selection of both (the second first), one walker with a
// marker and a time-out.
struct SRecordScene {
  // The characters are declared before the lists that point at them, so the lists are destroyed
  // first.
  std::unique_ptr<CEntityWalking> scout = std::make_unique<CEntityWalking>();
  std::unique_ptr<CEntityStationaryCharacter> guard = std::make_unique<CEntityStationaryCharacter>();
  CCurrentSelectList selection;
  CCurrentMoveList moves;

  SRecordScene()
  {
    scout->ResetProperties();
    guard->ResetProperties();
    scout->SetName("scout");
    guard->SetName("guard");
    selection.ResetProperties();
    moves.ResetProperties();
    // Above 2147483647, so an id that went through a signed 32-bit number would not come back
    // equal.
    selection.SetPlayerId(3000000000u);
    // The guard's entry keeps its default handles while the scout's gets its own, so one list
    // shows both cases. Appending the guard first also makes the list order differ from the order
    // of the objects in the file.
    selection.Append(guard.get());
    // Append returns the index of the new entry, here 1.
    const std::uint32_t scoutEntry = selection.Append(scout.get());
    selection.GetEntry(scoutEntry).SetHandle(7);
    selection.GetEntry(scoutEntry).SetInventoryHandle(9);
    const std::uint32_t walker = moves.Append(scout.get());
    moves.GetEntry(walker).SetHandle(4);
    moves.GetEntry(walker).SetTimeout(1.5f);
  }
};
} // namespace

TEST(SelectionRecordsTest, TheFiveRecordsAreCreatedByNameWithTheSignaturesOfSavedGames)
{
  // Version 1.0 with no base: 1 + 47 x the number of properties. Binary
  // saved games carry it, so a change of a record's properties shows here.
  const struct {
    const char* name;
    // By the formula above, 142 means three properties (1 + 47 x 3), 95 means two and 48 means
    // one.
    float signature;
  } records[] = {{"CSelectInfo", 142.0f},
                 {"CMoveInfo", 142.0f},
                 {"CCurrentSelectList", 95.0f},
                 {"CCurrentMoveList", 48.0f},
                 {"CGroupSelectionList", 48.0f}};
  for (const auto& record : records) {
    SCOPED_TRACE(record.name);
    const CClassInfo* info = CClassRegistry::Get().FindClass(record.name);
    ASSERT_NE(info, nullptr);
    EXPECT_FLOAT_EQ(info->GetVersion(), record.signature);
    EXPECT_FALSE(info->IsAbstract());
    // The caller owns the object that CreateObject returns.
    std::unique_ptr<CPersistentObject> made(CClassRegistry::Get().CreateObject(record.name));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetClassInfo(), info);
  }
}

TEST(SelectionRecordsTest, NewRecordsHoldNoCharacterAndNoMarkers)
{
  // Constructed records already hold the defaults, before any reset.
  const CSelectInfo selected;
  EXPECT_EQ(selected.GetWhoIsSelectedObject(), nullptr);
  EXPECT_EQ(selected.GetHandle(), -1);
  EXPECT_EQ(selected.GetInventoryHandle(), -1);
  const CMoveInfo moving;
  EXPECT_EQ(moving.GetWhoIsMoving(), nullptr);
  EXPECT_EQ(moving.GetHandle(), -1);
  EXPECT_FLOAT_EQ(moving.GetTimeout(), -1.0f);
  // Every entry a list grows by starts the same way.
  CCurrentSelectList list;
  list.ResetProperties();
  // A null character is accepted and still makes an entry, whose other fields can then be checked.
  list.Append(nullptr);
  EXPECT_EQ(list.GetEntry(0).GetHandle(), -1);
  EXPECT_EQ(list.GetEntry(0).GetInventoryHandle(), -1);
}

TEST(SelectionRecordsTest, ListsKeepTheirCharactersThroughBothSavedForms)
{
  for (bool binary : {false, true}) {
    SCOPED_TRACE(binary ? "binary" : "text");
    SRecordScene scene;
    CTextObjectFile out;
    out.AttachStream(new CMemoryStream(), 3, false);
    // The same order as in the read below: scout, guard, selection, moves.
    WriteRecordFile(out, binary, {scene.scout.get(), scene.guard.get(), &scene.selection, &scene.moves});
    const std::string saved = ContentOf(out);

    CEntityWalking scout;
    CEntityStationaryCharacter guard;
    CCurrentSelectList selection;
    CCurrentMoveList moves;
    // Every copy starts from the defaults, so the values checked below must come from the file.
    for (CPersistentObject* object : std::initializer_list<CPersistentObject*>{&scout, &guard, &selection, &moves}) {
      object->ResetProperties();
    }
    ReadRecordFile(saved, binary, {&scout, &guard, &selection, &moves});

    EXPECT_EQ(selection.GetPlayerId(), 3000000000u);
    ASSERT_EQ(selection.GetCount(), 2u);
    // Comparing with the address of the local guard proves that the reference was resolved to the
    // loaded object and not to the one in the scene.
    EXPECT_EQ(selection.GetEntry(0).GetWhoIsSelected(), &guard);
    EXPECT_EQ(selection.GetEntry(0).GetHandle(), -1);
    EXPECT_EQ(selection.GetEntry(1).GetWhoIsSelected(), &scout);
    EXPECT_EQ(selection.GetEntry(1).GetHandle(), 7);
    EXPECT_EQ(selection.GetEntry(1).GetInventoryHandle(), 9);
    ASSERT_EQ(moves.GetCount(), 1u);
    EXPECT_EQ(moves.GetEntry(0).GetWhoIsMoving(), &scout);
    EXPECT_EQ(moves.GetEntry(0).GetHandle(), 4);
    EXPECT_FLOAT_EQ(moves.GetEntry(0).GetTimeout(), 1.5f);
  }
}

TEST(SelectionRecordsTest, AMoveEntryRefersOnlyToACharacter)
{
  // A saved reference that names another kind of part reads back as none,
  // so the live state never walks a part that cannot walk.
  CLayerPart crate;
  crate.ResetProperties();
  CCurrentMoveList moves;
  moves.ResetProperties();
  // Append itself takes any part; the restriction shows only once the list is read back.
  moves.Append(&crate);
  CTextObjectFile out;
  out.AttachStream(new CMemoryStream(), 3, false);
  WriteRecordFile(out, false, {&crate, &moves});
  CLayerPart crateCopy;
  CCurrentMoveList copy;
  crateCopy.ResetProperties();
  copy.ResetProperties();
  ReadRecordFile(ContentOf(out), false, {&crateCopy, &copy});
  // The entry survives the refused reference, so the count stays at 1 and only its character is
  // null.
  ASSERT_EQ(copy.GetCount(), 1u);
  EXPECT_EQ(copy.GetEntry(0).GetWhoIsMoving(), nullptr);
}

TEST(SelectionRecordsTest, GroupsKeepTheirTeamPositionsAndEmptyGroupsStayEmpty)
{
  // The last group is unsorted, so a list that came back sorted would fail.
  const std::vector<std::vector<std::uint32_t>> groups = {{}, {2}, {0, 5, 1}};
  for (const auto& positions : groups) {
    SCOPED_TRACE(positions.size());
    for (bool binary : {false, true}) {
      CGroupSelectionList group;
      group.ResetProperties();
      for (std::uint32_t position : positions) {
        group.Append(position);
      }
      const std::string saved = binary ? ObjectToBinary(&group) : ObjectToText(&group);
      CGroupSelectionList copy;
      copy.ResetProperties();
      // A leftover member shows that reading replaces the list and does not add to it. For the
      // empty group the count must drop from 1 to 0.
      copy.Append(99);
      if (binary) {
        ASSERT_TRUE(ObjectFromBinary(&copy, saved));
      } else {
        ObjectFromText(&copy, saved);
      }
      ASSERT_EQ(copy.GetCount(), positions.size());
      for (std::uint32_t i = 0; i < copy.GetCount(); ++i) {
        EXPECT_EQ(copy.GetMember(i), positions[i]);
      }
    }
  }
}
