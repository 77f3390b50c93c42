/*
 * Checks how CNameTree arranges the flat names of a CNamedList into folders, splitting them at
 * "/". Items and folders share one range of integer keys: an item's key is its index in the list,
 * and the root's key equals the item count, so a key below GetRoot() is an item. Each test builds
 * a list, then a tree over it, and keeps both alive together. The tests look at folder contents,
 * walk down from the root and up from the items, and ask for keys that do not exist.
 */
#include "core/NameTree.h"
#include "core/NamedList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

class CNames : public CNamedList
{
public:
  explicit CNames(std::vector<std::string> names) : m_names(std::move(names)) {}
  // The pointer leads into m_names, which does not change after construction, so it lasts as long
  // as the list. The index is not checked and must lie between 0 and GetCount() - 1.
  const char* GetName(int index) const override { return m_names[static_cast<std::size_t>(index)].c_str(); }
  int GetCount() const override { return static_cast<int>(m_names.size()); }
  const char* GetTitle() const override { return "Sounds"; }

private:
  std::vector<std::string> m_names;
};

TEST(NameTree, FilesNamesUnderTheirFoldersWithoutRegardToCase)
{
  const CNames names({"Error.wav", "Doors/Open.wav", "doors/Close.wav", "Doors/Metal/Slam.wav", "Alarm.wav"});
  const CNameTree tree(names);
  EXPECT_EQ(tree.GetTitle(), "Sounds");
  // Folder items are indices into the list: 0 is Error.wav and 4 is Alarm.wav, in list order
  // rather than sorted.
  EXPECT_EQ(tree.GetRootFolder().items, (std::vector<int>{0, 4}));
  ASSERT_EQ(tree.GetRootFolder().folders.size(), 1u);
  const CNameTree::SFolder* doors = tree.FindFolder("DOORS");
  ASSERT_NE(doors, nullptr);
  // The spelling of the first name that needs the folder stays: item 1 says "Doors", item 2
  // "doors".
  EXPECT_EQ(doors->name, "Doors");
  EXPECT_EQ(doors->items, (std::vector<int>{1, 2}));
  const CNameTree::SFolder* metal = tree.FindFolder("doors/metal");
  ASSERT_NE(metal, nullptr);
  EXPECT_EQ(metal->items, (std::vector<int>{3}));
  EXPECT_EQ(tree.FindFolder("Windows"), nullptr);
}

TEST(NameTree, EmptyListGivesAnEmptyRoot)
{
  const CNames names({});
  const CNameTree tree(names);
  EXPECT_TRUE(tree.GetRootFolder().items.empty());
  EXPECT_TRUE(tree.GetRootFolder().folders.empty());
}

// The tree below a key as text: "name(child,child)" for a folder, the name for an item.
std::string Shape(const CNameTree& tree, int key)
{
  // A null name is replaced first, because a std::string must not be built from a null pointer.
  const char* name = tree.GetName(key);
  std::string text = name != nullptr ? name : "(null)";
  // Items end the recursion. A folder gets its brackets even when it has no children, which gives
  // "Sounds()" for the empty list.
  if (key >= 0 && key < tree.GetRoot()) {
    return text;
  }
  text += "(";
  for (int i = 0; i < tree.GetChildCount(key); ++i) {
    text += (i > 0 ? "," : "") + Shape(tree, tree.GetChild(key, i));
  }
  return text + ")";
}

TEST(NameTree, FoldersFollowTheFirstItemAndItemsKeepTheListsOrder)
{
  // In the first case a comes before b because item 0 needs it first, and w follows the folders.
  // In the fifth, Theme.ogg is item 0 yet comes last, since folders precede items; its backslash
  // makes no folder but is still cut from the name.
  const struct {
    std::vector<std::string> names;
    const char* shape;
  } cases[] = {
      {{"a/x", "b/y", "a/z", "w"}, "Sounds(a(x,z),b(y),w)"},
      {{"A/x", "a/y"}, "Sounds(A(x,y))"},
      {{"a/b/c"}, "Sounds(a(b(c)))"},
      {{"x", "y", "z"}, "Sounds(x,y,z)"},
      {{"Music\\Theme.ogg", "ab/Abc/d", "abc/e"}, "Sounds(ab(Abc(d)),abc(e),Theme.ogg)"},
      {{}, "Sounds()"},
  };
  for (const auto& test : cases) {
    const CNames names(test.names);
    const CNameTree tree(names);
    EXPECT_EQ(Shape(tree, tree.GetRoot()), test.shape);
    const int count = static_cast<int>(test.names.size());
    EXPECT_EQ(tree.GetRoot(), count) << "folder keys start at the item count";
    for (int key = 0; key < count; ++key) {
      EXPECT_EQ(tree.GetChildCount(key), 0) << "items have no children";
      EXPECT_EQ(tree.GetChild(key, 0), -1);
      const int folder = tree.GetParent(key);
      EXPECT_GE(folder, count) << test.shape << " item " << key;
      for (int parent = folder; parent != -1; parent = tree.GetParent(parent)) {
        EXPECT_GE(parent, count) << test.shape << ": every folder key is at least the item count";
      }
    }
  }
}

TEST(NameTree, ParentsClimbFromAnItemToTheRootAndThenMinusOne)
{
  const CNames names({"w", "a/b/c"});
  const CNameTree tree(names);
  EXPECT_STREQ(tree.GetName(1), "c");
  // The folder keys are reached by climbing, so the test does not depend on how folders below the
  // root are numbered.
  const int b = tree.GetParent(1);
  const int a = tree.GetParent(b);
  EXPECT_STREQ(tree.GetName(b), "b");
  EXPECT_STREQ(tree.GetName(a), "a");
  EXPECT_EQ(tree.GetParent(a), tree.GetRoot());
  EXPECT_EQ(tree.GetParent(tree.GetRoot()), -1);
  EXPECT_EQ(tree.GetParent(0), tree.GetRoot()) << "a name without '/' sits in the root";
  EXPECT_EQ(tree.GetNamedList(), &names);
  EXPECT_TRUE(tree.IsSelectable(b));
}

TEST(NameTree, KeysItDoesNotHaveAnswerNothing)
{
  const CNames names({"a/x", "y"});
  const CNameTree tree(names);
  // Two items, the root and the folder a make four keys, with the root at 2.
  for (const int key : {-1, -2, 5, 1000, 1 << 30}) {
    EXPECT_EQ(tree.GetName(key), nullptr) << key;
    EXPECT_EQ(tree.GetParent(key), -1) << key;
    EXPECT_EQ(tree.GetChildCount(key), 0) << key;
    EXPECT_EQ(tree.GetChild(key, 0), -1) << key;
  }
  // The root's children are the folder a and the item y, so 2 is the first index past the end.
  for (const int index : {-1, 2, 3}) {
    EXPECT_EQ(tree.GetChild(tree.GetRoot(), index), -1) << index;
  }
}

TEST(NameTree, FindOrAddFolderMakesOnlyWhatIsMissing)
{
  const CNames names({"a/x"});
  CNameTree tree(names);
  // This reference is used again after folders are added below it, so adding must leave the root
  // where it is.
  CNameTree::SFolder& root = tree.GetRootFolder();
  CNameTree::SFolder& made = tree.FindOrAddFolder(root, "A/new/deeper");
  EXPECT_EQ(made.name, "deeper");
  EXPECT_EQ(tree.FindFolder("a/NEW/deeper"), &made);
  EXPECT_EQ(root.folders.size(), 1u) << "'A' matched 'a'";
  EXPECT_EQ(tree.GetParent(made.key), tree.FindFolder("a/new")->key);
  // Comparing addresses shows that a path already present gives the same folder and not an equal
  // copy.
  EXPECT_EQ(&tree.FindOrAddFolder(root, "a/new/deeper"), &made);
}

} // namespace
