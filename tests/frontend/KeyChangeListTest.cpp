// The key configuration screen's list of commands that lost their input.

#include "kit/core/FileTestSupport.h"

#include "core/LocalizedTextTable.h"
#include "frontend/lists/KeyChangeList.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{
// Feeds deleted command names into the list and moves its time by hand. An added command becomes a
// line of text with its own countdown, which Update shortens by the seconds it is given until the
// line drops out. TextsOf reduces the entries to their strings, so one comparison covers content,
// count and order. The translated cases first write a small table file and load it into the
// process-wide text table, which the lookups behind the added lines then use.
std::vector<std::string> TextsOf(const CKeyChangeList& list)
{
  std::vector<std::string> texts;
  for (const CKeyChangeList::SEntry& entry : list.GetEntries()) {
    texts.push_back(entry.text);
  }
  return texts;
}

TEST(KeyChangeList, EachLineStaysTenSecondsInTheOrderTheChangesCame)
{
  CKeyChangeList list;
  list.AddDeletedCommand("Pause");
  list.Update(4.0f);
  list.AddDeletedCommand("Run");
  EXPECT_EQ(TextsOf(list), (std::vector<std::string>{"Pause action deleted.", "Run action deleted."}));
  // Pause has now had 4 + 6 = 10 seconds and goes; Run came 4 seconds later and still has 4 left.
  list.Update(6.0f);
  EXPECT_EQ(TextsOf(list), std::vector<std::string>{"Run action deleted."}) << "a line at exactly 0 goes";
  list.Update(3.999f);
  EXPECT_EQ(list.GetEntries().size(), 1u);
  list.Update(0.001f);
  EXPECT_TRUE(list.GetEntries().empty());
}

class KeyChangeListTranslated : public CFileTest
{
protected:
  // The table is the process's: the suites after this one read untranslated texts.
  void TearDown() override
  {
    LocalizedTextTable() = CLocalizedTextTable();
    CFileTest::TearDown();
  }
  void LoadTranslation(const char* translation)
  {
    // Binary mode keeps the \r\n pairs as written on any platform. The table holds the sentence
    // and the command name as separate entries, so either can be translated without the other.
    std::ofstream("Local.txt", std::ios::binary)
        << "Header\r\nENGLISH: %s action deleted.[END]\r\nGERMAN:    " << translation
        << "[END]\r\nENGLISH: Pause[END]\r\nGERMAN:    "
        << "Halt[END]\r\n";
    ASSERT_TRUE(LocalizedTextTable().Load("Local.txt"));
  }
};

TEST_F(KeyChangeListTranslated, TheTranslatedFormatAndNameAreUsed)
{
  LoadTranslation("Aktion %s entfernt.");
  CKeyChangeList list;
  list.AddDeletedCommand("Pause");
  EXPECT_EQ(TextsOf(list), std::vector<std::string>{"Aktion Halt entfernt."});
}

TEST_F(KeyChangeListTranslated, ATranslationReadingOtherArgumentsIsNotUsed)
{
  LoadTranslation("%s %s %n entfernt.");
  CKeyChangeList list;
  list.AddDeletedCommand("Pause");
  // A format must read the same arguments as the English one, a single %s. This one asks for
  // three, so the English sentence stays, while the name is still translated to Halt.
  EXPECT_EQ(TextsOf(list), std::vector<std::string>{"Halt action deleted."});
}
} // namespace
