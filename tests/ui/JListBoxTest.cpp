/*
 * Checks which rows, keys and selection a list box shows over flat name lists and over a small
 * folder tree. In a flat list an entry's index is its key, while the tree supplies its own keys,
 * so the tests address rows by index and confirm them by key or text. RowTexts turns the box into
 * strings, letting one comparison cover a whole layout after a source change, Expand or Collapse.
 * Sources are declared before the box that shows them and so outlive it.
 */
#include "ui/JListBox.h"
#include "core/NamedList.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{

// The caller owns the returned list; the tests put it straight into a unique_ptr.
CDynamicNameList* NewList(std::initializer_list<const char*> names)
{
  auto* list = new CDynamicNameList;
  for (const char* name : names) {
    list->AddName(name);
  }
  return list;
}

std::vector<std::string> RowTexts(const CJListBox& box)
{
  std::vector<std::string> texts;
  for (int row = 0; row < box.GetRowCount(); ++row) {
    const char* text = box.GetRowText(row);
    // A std::string may not be built from a null pointer, so a missing text becomes a visible
    // marker.
    texts.push_back(text != nullptr ? text : "(null)");
  }
  return texts;
}

// Folders and items by key: root 100 holds folder 101 "docs" and item 3
// "readme"; 101 holds folder 102 "old" and item 0 "plan"; 102 holds items 1
// "draft" and 2 "notes".
class CTreeSource : public CListSource
{
public:
  int GetRoot() const override { return 100; }
  // Searches the child lists backwards from child to parent: key 1 is found under 102. The root is
  // in no list and gives -1.
  int GetParent(int key) const override
  {
    for (const auto& [parent, children] : m_children) {
      for (const int child : children) {
        if (child == key) {
          return parent;
        }
      }
    }
    return -1;
  }
  const char* GetName(int key) const override
  {
    const auto found = m_names.find(key);
    return found != m_names.end() ? found->second : nullptr;
  }
  int GetChildCount(int key) const override
  {
    const auto found = m_children.find(key);
    return found != m_children.end() ? static_cast<int>(found->second.size()) : 0;
  }
  // A bad index gives -1 rather than 0, because 0 is the key of "plan".
  int GetChild(int key, int index) const override
  {
    const auto found = m_children.find(key);
    return found != m_children.end() && index >= 0 && index < static_cast<int>(found->second.size())
               ? found->second[static_cast<std::size_t>(index)]
               : -1;
  }

private:
  std::map<int, const char*> m_names{{100, "All"}, {101, "docs"}, {102, "old"}, {0, "plan"},
                                     {1, "draft"}, {2, "notes"},  {3, "readme"}};
  std::map<int, std::vector<int>> m_children{{100, {101, 3}}, {101, {102, 0}}, {102, {1, 2}}};
};

TEST(JListBox, NamedListShowsOneRowPerEntryWithoutChildren)
{
  std::unique_ptr<CDynamicNameList> list(NewList({"Alpha", "Beta", "Gamma"}));
  CJListBox box(nullptr, list.get(), 999999, 0);
  EXPECT_EQ(RowTexts(box), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(box.GetItemKey(row), row);
    EXPECT_FALSE(box.GetRow(row).hasChildren);
    EXPECT_EQ(box.GetRow(row).level, 0);
  }
  EXPECT_NE(box.GetListSource()->GetNamedList(), nullptr) << "shown through the embedded adapter";
  EXPECT_EQ(box.GetSelection(), -1);
  EXPECT_EQ(box.GetSelectedText(), nullptr);
}

TEST(JListBox, SortModeOneSortsByTextWithoutRegardToCase)
{
  std::unique_ptr<CDynamicNameList> list(NewList({"beta", "Gamma", "alpha", "Beta"}));
  CJListBox box(nullptr, list.get(), 999999, 1);
  // "beta" (key 0) and "Beta" (key 3) compare equal and stay in the order they were added. The
  // keys by row are 2, 0, 3, 1, so row 3 below selects key 1.
  EXPECT_EQ(RowTexts(box), (std::vector<std::string>{"alpha", "beta", "Beta", "Gamma"}));
  EXPECT_EQ(box.GetItemKey(0), 2) << "a row keeps its entry's key";
  box.SelectIndex(3, true);
  EXPECT_EQ(box.GetSelectedKey(), 1);
  EXPECT_EQ(box.GetValue(), 1);
  EXPECT_STREQ(box.GetSelectedText(), "Gamma");
}

TEST(JListBox, SelectionStaysInsideTheRowsAndObeysTheSource)
{
  class CNoBeta : public CDynamicNameList
  {
  public:
    bool IsItemSelectable(int index) const override { return index != 1; }
  } list;
  list.AddName("Alpha");
  list.AddName("Beta");
  list.AddName("Gamma");
  CJListBox box(nullptr, &list, 999999, 0);
  box.SelectIndex(2, true);
  EXPECT_EQ(box.GetSelectedKey(), 2);
  box.SelectIndex(1, true);
  EXPECT_EQ(box.GetSelectedKey(), 2) << "the list does not allow its second entry";
  // A row outside the list clears the selection, unlike a refused row, which leaves the old one
  // standing.
  for (const int row : {3, -7, 1000}) {
    box.SelectIndex(row, true);
    EXPECT_EQ(box.GetSelection(), -1) << row;
    EXPECT_EQ(box.GetSelectedText(), nullptr);
  }
  EXPECT_EQ(box.GetItemKey(-1), -1);
  EXPECT_EQ(box.GetItemKey(3), -1);
  EXPECT_EQ(box.GetRowText(3), nullptr);
}

TEST(JListBox, RebuildingKeepsTheSelectedKeyWhileItIsThere)
{
  std::unique_ptr<CDynamicNameList> first(NewList({"a", "b", "c"}));
  std::unique_ptr<CDynamicNameList> second(NewList({"x", "y", "z", "w"}));
  std::unique_ptr<CDynamicNameList> shorter(NewList({"p"}));
  CJListBox box(nullptr, first.get(), 999999, 0);
  box.SelectIndex(2, true);
  // The selection is carried over by key, not by text: key 2 was "c" and is now "z". The one-entry
  // list further down has no key 2, so nothing stays selected.
  box.SetDataSource(second.get());
  EXPECT_EQ(box.GetSelectedKey(), 2);
  EXPECT_STREQ(box.GetSelectedText(), "z");
  box.SetDataSource(shorter.get());
  EXPECT_EQ(box.GetSelection(), -1);
  box.SetDataSource(nullptr);
  EXPECT_EQ(box.GetRowCount(), 0);
}

TEST(JListBox, TreeOpensFromTheRootAndClosesWithItsSubFolders)
{
  CTreeSource tree;
  // The cast picks the constructor that takes a list source, which a bare nullptr would not name.
  CJListBox box(nullptr, static_cast<CListSource*>(nullptr), 999999, 0);
  box.SetListSource(&tree, true);
  EXPECT_EQ(RowTexts(box), (std::vector<std::string>{"All", "docs", "readme"}));
  EXPECT_TRUE(box.GetRow(0).open);
  EXPECT_EQ(box.GetRow(1).level, 1);
  EXPECT_TRUE(box.GetRow(1).hasChildren);
  EXPECT_EQ(box.GetRow(2).parentKey, 100);

  box.Expand(box.FindRow(101));
  // Rows shift with each opening, so the row is looked up from its key again.
  box.Expand(box.FindRow(102));
  EXPECT_EQ(RowTexts(box), (std::vector<std::string>{"All", "docs", "old", "draft", "notes", "plan", "readme"}));
  EXPECT_EQ(box.GetRow(3).level, 3);
  // Last children: "notes" ends "old" (bit 3); "plan" ends "docs" (bit 2); "readme" ends the root (bit 1).
  EXPECT_EQ(box.GetRow(4).lastChildBits & 0xE, 0x8u);
  EXPECT_EQ(box.GetRow(5).lastChildBits & 0xE, 0x4u);
  EXPECT_EQ(box.GetRow(6).lastChildBits & 0xE, 0x2u);
  // The mask 0xE keeps bits 1 to 3, one per level below the root. "draft", "old" and "docs" each
  // have a later sibling, so no bit is set.
  EXPECT_EQ(box.GetRow(3).lastChildBits & 0xE, 0x0u);

  box.Collapse(box.FindRow(101));
  EXPECT_EQ(RowTexts(box), (std::vector<std::string>{"All", "docs", "readme"}));
  EXPECT_FALSE(box.GetRow(1).open);
  box.Expand(1);
  EXPECT_EQ(RowTexts(box), (std::vector<std::string>{"All", "docs", "old", "plan", "readme"}))
      << "the sub-folder was closed with it";
  // 0 is the key of "plan" here, not a row number.
  box.Expand(box.FindRow(0)); // an item has nothing to open
  box.Expand(99);
  box.Collapse(-1);
  EXPECT_EQ(box.GetRowCount(), 5);
}

TEST(JListBox, SelectionFollowsItsRowWhenFoldersOpenAndClose)
{
  CTreeSource tree;
  CJListBox box(nullptr, &tree, 999999, 0);
  EXPECT_EQ(RowTexts(box), (std::vector<std::string>{"docs", "readme"}));
  box.SelectIndex(1, true);
  // Opening "docs" puts "old" and "plan" above "readme", moving it from row 1 to 3; opening "old"
  // moves it on to 5.
  box.Expand(0);
  EXPECT_STREQ(box.GetSelectedText(), "readme");
  box.Expand(box.FindRow(102));
  EXPECT_STREQ(box.GetSelectedText(), "readme");
  box.Collapse(0);
  EXPECT_STREQ(box.GetSelectedText(), "readme");

  box.Expand(0);
  box.Expand(box.FindRow(102));
  box.SelectIndex(box.FindRow(2), true);
  // "notes" lies two levels down and its own folder "old" is hidden too, so the selection goes to
  // the folder being closed.
  box.Collapse(0);
  EXPECT_STREQ(box.GetSelectedText(), "docs") << "a hidden selection moves to its closed folder";
}

} // namespace
