// The update monitor list keeps its parts in the order they came: adding a
// listed part gives its entry back, removing one (or deleting its part)
// closes its slot. Inside a batch removed slots stay empty until the batch
// ends; then the list is what removing them one by one would have left. A
// list read back from a file finds its parts again.

#include "kit/kernel/LayerTestPart.h"

#include "kernel/Layer.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/map/UpdateMonitorInfo.h"
#include "kernel/map/UpdateMonitorList.h"
#include "kit/core/ObjectTestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

constexpr int kParts = 5;

class UpdateMonitorListTest : public testing::Test
{
protected:
  void SetUp() override { MakeListAndParts(); }
  void TearDown() override { DeleteListAndParts(); }

  void MakeListAndParts()
  {
    m_list = std::make_unique<CUpdateMonitorList>();
    for (int i = 0; i < kParts; ++i) {
      m_parts.push_back(new CLayerTestPart(("p" + std::to_string(i)).c_str(), 10.0f * i, 0.0f, 4, 4));
    }
  }

  void DeleteListAndParts()
  {
    m_list.reset();
    for (CLayerPart* part : m_parts) {
      delete part;
    }
    m_parts.clear();
  }

  // The parts of the list's entries, in slot order; null for an empty slot.
  std::vector<CLayerPart*> Contents() const
  {
    std::vector<CLayerPart*> parts;
    for (std::uint32_t i = 0; i < m_list->GetCount(); ++i) {
      const CUpdateMonitorInfo* info = m_list->GetAt(i);
      parts.push_back(info != nullptr ? info->GetPart() : nullptr);
    }
    return parts;
  }

  // Runs a script of words: "a3" adds part 3, "r3" removes it, "d3" deletes
  // the part, "[" and "]" open and end a batch. The reference list is what
  // the list held before it had an index and batches: append when absent,
  // drop the entry when removed or deleted.
  void Run(const std::string& script, std::vector<CLayerPart*>& reference)
  {
    std::istringstream words(script);
    std::string word;
    while (words >> word) {
      if (word == "[") {
        m_list->BeginBatch();
        continue;
      }
      if (word == "]") {
        m_list->EndBatch();
        continue;
      }
      const int index = word[1] - '0';
      CLayerPart* part = m_parts[index];
      const auto listed = std::find(reference.begin(), reference.end(), part);
      if (word[0] == 'a') {
        if (listed == reference.end()) {
          reference.push_back(part);
        }
        m_list->Add(part, 0, 0);
      } else if (word[0] == 'r') {
        if (listed != reference.end()) {
          reference.erase(listed);
        }
        m_list->Remove(part);
      } else {
        if (listed != reference.end()) {
          reference.erase(listed);
        }
        delete part;
        m_parts[index] = nullptr;
      }
    }
  }

  std::vector<CLayerPart*> m_parts;
  std::unique_ptr<CUpdateMonitorList> m_list;
};

TEST_F(UpdateMonitorListTest, AddsRemovalsAndDeletionsLeaveTheOrderOfOneByOneRemoval)
{
  const char* scripts[] = {
      "a0 a1 a2 r1 a1 a0",                 // re-adding a listed part keeps its place
      "a0 a1 a2 a3 a4 r0 r4 r2",           // first, last and middle slots
      "[ a0 a1 a2 r0 a3 r2 ]",             // all inside one batch
      "a0 a1 a2 a3 [ r1 r3 a1 ] r0",       // a part removed and added again in a batch
      "[ a0 r0 a0 ] a0",                   // the same part twice in a batch
      "a0 a1 a2 [ d0 a3 d2 ] a4",          // parts deleted inside a batch
      "a0 a1 d1 a2 [ [ r0 ] a3 ] r2",      // nested batches end at the outer end
      "a0 a1 a2 a3 a4 [ r4 r3 r2 r1 r0 ]", // everything removed in a batch
  };
  for (const char* script : scripts) {
    SCOPED_TRACE(script);
    DeleteListAndParts();
    MakeListAndParts();
    std::vector<CLayerPart*> reference;
    Run(script, reference);
    EXPECT_EQ(Contents(), reference);
    for (std::size_t i = 0; i < reference.size(); ++i) {
      EXPECT_EQ(m_list->Find(reference[i]), static_cast<int>(i));
      EXPECT_EQ(m_list->Add(reference[i], 9, 9), static_cast<int>(i)) << "a listed part gives its entry back";
    }
    for (CLayerPart* part : m_parts) {
      if (part != nullptr && std::find(reference.begin(), reference.end(), part) == reference.end()) {
        EXPECT_EQ(m_list->Find(part), -1);
      }
    }
    EXPECT_EQ(m_list->GetCount(), reference.size());
  }
}

TEST_F(UpdateMonitorListTest, InsideABatchARemovedSlotStaysEmptyUntilTheBatchEnds)
{
  std::vector<CLayerPart*> reference;
  Run("a0 a1 a2 [ r1", reference);
  EXPECT_EQ(Contents(), (std::vector<CLayerPart*>{m_parts[0], nullptr, m_parts[2]}));
  EXPECT_EQ(m_list->Find(m_parts[1]), -1);
  EXPECT_EQ(m_list->Find(m_parts[2]), 2);
  m_list->EndBatch();
  EXPECT_EQ(Contents(), (std::vector<CLayerPart*>{m_parts[0], m_parts[2]}));
  EXPECT_EQ(m_list->Find(m_parts[2]), 1);
}

TEST_F(UpdateMonitorListTest, PartsThatDieInALayerStepLeaveTheListInOrderAtItsEnd)
{
  CLayer layer;
  layer.GetRecord().SetSize(1024, 1024);
  std::vector<CLayerTestPart*> parts;
  for (int i = 0; i < 6; ++i) {
    auto* part = new CLayerTestPart(("m" + std::to_string(i)).c_str(), 100.0f * i, 100.0f, 4, 4);
    part->SetFlagWord(LayerPartActive | LayerPartVisible);
    part->m_marksItselfInPreUpdate = i % 2 == 0;
    ASSERT_TRUE(layer.AddPart(part));
    layer.GetRecord().AddAlwaysUpdated(part);
    parts.push_back(part);
  }
  layer.GetRecord().UpdateParts({}, 0.1f);
  const CUpdateMonitorList& monitors = layer.GetRecord().GetMonitors();
  ASSERT_EQ(monitors.GetCount(), 3u);
  for (std::uint32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(monitors.GetAt(i)->GetPart(), parts[2 * i + 1]);
    EXPECT_EQ(monitors.Find(parts[2 * i + 1]), static_cast<int>(i));
  }
}

TEST_F(UpdateMonitorListTest, AListReadBackFindsItsPartsAgain)
{
  CLayer layer;
  layer.GetRecord().SetSize(1024, 1024);
  for (const char* name : {"north", "south", "east"}) {
    auto* part = new CLayerTestPart(name, 200.0f, 200.0f, 4, 4);
    part->SetFlagWord(LayerPartActive | LayerPartVisible);
    ASSERT_TRUE(layer.AddPart(part));
    layer.GetRecord().AddUpdateMonitor(part, 16, 16);
  }
  CLayer copy;
  ObjectFromText(&copy.GetRecord(), ObjectToText(&layer.GetRecord(), true), true);
  copy.AfterLoad();
  CUpdateMonitorList& monitors = copy.GetRecord().GetMonitors();
  ASSERT_EQ(monitors.GetCount(), 3u);
  CLayerPart* south = monitors.GetAt(1)->GetPart();
  ASSERT_NE(south, nullptr);
  EXPECT_STREQ(south->GetName(), "south");
  EXPECT_EQ(monitors.Add(south, 0, 0), 1) << "the read entry, not a second one";
  monitors.Remove(south);
  ASSERT_EQ(monitors.GetCount(), 2u);
  EXPECT_STREQ(monitors.GetAt(1)->GetPart()->GetName(), "east");
  EXPECT_EQ(monitors.Find(monitors.GetAt(1)->GetPart()), 1);
}

} // namespace
