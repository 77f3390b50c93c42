/*
 * Checks an adapter that presents a named list as a tree of one level. Key -1 is the root and
 * carries the list's title; keys from 0 up are list indices, each a childless entry under that
 * root. Keys outside the list, and an adapter without a list, answer with null names, no children
 * and -1. The last test reads the same names through a name tree by way of the common source
 * interface.
 */
#include "ui/NamedListAdapter.h"
#include "core/NameTree.h"
#include "core/NamedList.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Three names under a title; the second cannot be selected.
class CTitledList : public CDynamicNameList
{
public:
  CTitledList()
  {
    AddName("Alpha");
    AddName("Beta");
    AddName("Gamma");
  }
  const char* GetTitle() const override { return "Greek"; }
  // Any index but 1 answers true, even one past the end, so a refusal of key 3 can come only from
  // the adapter's own range check.
  bool IsItemSelectable(int index) const override { return index != 1; }
};

// Building a std::string from null is undefined, so a null name becomes a visible word that fails
// the comparison instead.
std::string Text(const char* text)
{
  return text != nullptr ? text : "(null)";
}

TEST(NamedListAdapter, ShowsTheListFlatUnderItsTitle)
{
  CTitledList list;
  const CNamedListAdapter adapter(&list);
  EXPECT_EQ(adapter.GetRoot(), -1);
  EXPECT_EQ(adapter.GetNamedList(), &list);
  EXPECT_EQ(Text(adapter.GetName(-1)), "Greek");
  EXPECT_EQ(adapter.GetChildCount(-1), 3);
  for (int key = 0; key < 3; ++key) {
    EXPECT_EQ(adapter.GetChild(-1, key), key);
    EXPECT_EQ(adapter.GetParent(key), -1);
    EXPECT_EQ(adapter.GetChildCount(key), 0) << "entries have no children";
    EXPECT_EQ(adapter.GetChild(key, 0), -1);
    EXPECT_EQ(Text(adapter.GetName(key)), list.GetName(key));
  }
}

TEST(NamedListAdapter, KeysOutsideTheListAnswerNothing)
{
  CTitledList list;
  const CNamedListAdapter adapter(&list);
  // 3 is the first key past the end and -2 the first below the root; the others lie further out on
  // both sides.
  for (const int key : {3, 4, -2, -1000, 1 << 30}) {
    EXPECT_EQ(adapter.GetName(key), nullptr) << key;
    EXPECT_EQ(adapter.GetChildCount(key), 0) << key;
    EXPECT_EQ(adapter.GetChild(-1, key), -1) << key;
    EXPECT_FALSE(adapter.IsSelectable(key)) << key;
  }
}

TEST(NamedListAdapter, SelectabilityIsTheListsOwn)
{
  CTitledList list;
  const CNamedListAdapter adapter(&list);
  EXPECT_TRUE(adapter.IsSelectable(0));
  EXPECT_FALSE(adapter.IsSelectable(1));
  EXPECT_TRUE(adapter.IsSelectable(2));
  EXPECT_TRUE(adapter.IsSelectable(-1)) << "selecting nothing is always allowed";

  CDynamicNameList plain;
  plain.AddName("Only");
  EXPECT_TRUE(CNamedListAdapter(&plain).IsSelectable(0)) << "every entry of an ordinary list";
}

TEST(NamedListAdapter, WithoutAListShowsNothing)
{
  const CNamedListAdapter adapter;
  EXPECT_EQ(adapter.GetNamedList(), nullptr);
  EXPECT_EQ(adapter.GetName(-1), nullptr);
  EXPECT_EQ(adapter.GetName(0), nullptr);
  EXPECT_EQ(adapter.GetChildCount(-1), 0);
  EXPECT_EQ(adapter.GetChild(-1, 0), -1);
  EXPECT_FALSE(adapter.IsSelectable(0));
}

// Names without '/' look the same through either source: rows without children.
TEST(NamedListAdapter, ANameTreeOverNamesWithoutFoldersShowsTheSameRows)
{
  CTitledList list;
  const CNamedListAdapter adapter(&list);
  const CNameTree tree(list);
  const CListSource* sources[] = {&adapter, &tree};
  for (const CListSource* source : sources) {
    const int root = source->GetRoot();
    ASSERT_EQ(source->GetChildCount(root), 3);
    EXPECT_EQ(Text(source->GetName(root)), "Greek");
    for (int i = 0; i < 3; ++i) {
      const int key = source->GetChild(root, i);
      // Keys match positions in both sources here, which lets the loop compare each row with list
      // entry i.
      EXPECT_EQ(key, i);
      EXPECT_EQ(source->GetChildCount(key), 0);
      EXPECT_EQ(Text(source->GetName(key)), list.GetName(i));
    }
  }
}

} // namespace
