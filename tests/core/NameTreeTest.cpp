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
  EXPECT_EQ(tree.GetRoot().items, (std::vector<int>{0, 4}));
  ASSERT_EQ(tree.GetRoot().folders.size(), 1u);
  const CNameTree::SFolder* doors = tree.FindFolder("DOORS");
  ASSERT_NE(doors, nullptr);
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
  EXPECT_TRUE(tree.GetRoot().items.empty());
  EXPECT_TRUE(tree.GetRoot().folders.empty());
}

} // namespace
