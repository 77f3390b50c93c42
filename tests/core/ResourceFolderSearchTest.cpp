// Which files of a folder become a resource table's entries, how they are
// named, and the fill of a table from its folder.

#include "ObjectTestClasses.h"
#include "kit/core/FileTestSupport.h"

#include "core/FileList.h"
#include "core/IndexedResourceTable.h"
#include "core/NameTree.h"
#include "core/ResourceFolderSearch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Names = std::vector<std::string>;

// The files hold a single "x", since the cases expect names alone and no contents.
class ResourceFolderSearch : public CFileTest
{
protected:
  static void Touch(const std::vector<std::string>& paths)
  {
    for (const std::string& path : paths) {
      WriteFile(path, "x");
    }
  }
};

// extension is read only when everyFile is false, so cases that take every file leave it null.
// fallback is passed either way and says what to look for below Cache.
struct SSearchCase {
  const char* label;
  std::vector<std::string> files;
  bool everyFile;
  const char* extension;
  const char* fallback;
  Names expected;
};

TEST_F(ResourceFolderSearch, CollectsNamesFromTheFolderOrItsCache)
{
  // In the first case "-c.txt" becomes "c", while "-Hidden" is passed over with all it holds. In
  // the every-file case Marker and -Pulse hold a Properties.txt, so each becomes one entry and
  // Marker/-Idle adds none; -Loose has no such file and gives nothing. Cache/Defs/Never.mdl16
  // stays out because Defs itself gave entries.
  const SSearchCase cases[] = {
      {"extension, sub-folders but not '-' ones, sorted without case",
       {"Defs/b.txt", "Defs/A.TXT", "Defs/-c.txt", "Defs/Sub/d.txt", "Defs/-Hidden/e.txt", "Defs/f.dat"},
       false,
       "TXT",
       "property",
       {"A", "b", "c", "Sub/d"}},
      {"only the last dot is the extension", {"Defs/x.y.txt"}, false, "TXT", "property", {"x.y"}},
      {"no file: the property folders below Cache",
       {"Cache/Defs/-p/Properties.txt", "Cache/Defs/-q/other.txt", "Cache/Defs/r.txt"},
       false,
       "TXT",
       "property",
       {"p"}},
      {"no file: the cache files of the fallback extension",
       {"Cache/Defs/Tank.mdl16", "Cache/Defs/Sub/-Jeep.mdl16", "Cache/Defs/Old.mdl"},
       true,
       nullptr,
       "mdl16",
       {"Sub/Jeep", "Tank"}},
      {"every file; a folder of sources is one entry",
       {"Defs/Sub/-Tank.mdl16", "Defs/Marker/Properties.txt", "Defs/Marker/-Idle/000.tga", "Defs/-Pulse/Properties.txt",
        "Defs/-Loose/000.tga", "Cache/Defs/Never.mdl16"},
       true,
       nullptr,
       "mdl16",
       {"Marker", "Pulse", "Sub/Tank"}},
      {"an empty folder and cache give nothing", {"Other/a.txt"}, false, "TXT", "property", {}},
  };
  for (const SSearchCase& c : cases) {
    SCOPED_TRACE(c.label);
    // The cases share one working folder, so files left by the case before would turn up as extra
    // names or keep the search from reaching Cache.
    std::filesystem::remove_all("Defs");
    std::filesystem::remove_all("Cache");
    Touch(c.files);
    const CResourceFolderSearch search = c.everyFile ? CResourceFolderSearch::EveryFile(c.fallback)
                                                     : CResourceFolderSearch::Extension(c.extension, c.fallback);
    EXPECT_EQ(search.Collect("Defs"), c.expected);
  }
}

TEST_F(ResourceFolderSearch, FolderOnlyLeavesSubFoldersAlone)
{
  Touch({"Types/Generic.STY", "Types/Deep/Metal.STY"});
  // The third argument keeps the search in the folder itself, so Types/Deep/Metal.STY is not
  // collected.
  EXPECT_EQ(CResourceFolderSearch::Extension("STY", "property", true).Collect("Types"), Names{"Generic"});
}

TEST(ResourceEntryName, CutsFolderExtensionAndDash)
{
  // The folder is matched without case and a dash is cut only from the last part of the path. The
  // dot in "-Odd.dir" belongs to a folder and cuts nothing, and a path outside the folder loses
  // only its extension.
  EXPECT_EQ(MakeResourceEntryName("models/Sub/-Tank.mdl16", "Models"), "Sub/Tank");
  EXPECT_EQ(MakeResourceEntryName("Models/-Odd.dir/Tank", "Models"), "-Odd.dir/Tank");
  EXPECT_EQ(MakeResourceEntryName("Elsewhere/a.txt", "Models"), "Elsewhere/a");
}

// Makes a CTestBase per entry.
class CFillTable : public CIndexedResourceTable
{
public:
  CFillTable() : CIndexedResourceTable(false, "") {}
  // The new object goes both into the entry's slot and back to the caller.
  CPersistentObject* Load(const char*, const char*, CPersistentObject** entryObject) override
  {
    auto* object = new CTestBase();
    *entryObject = object;
    return object;
  }
};

TEST_F(ResourceFolderSearch, FillRegistersSortsAndForgetsWhatWasLoaded)
{
  Touch({"Defs/beta.txt", "Defs/Alpha.txt", "Defs/Sub/gamma.txt"});
  CFillTable table;
  // Counts are compared with this start value, as the registry is shared and may already hold
  // other lists.
  const int registered = GetNamedListRegistry().GetCount();
  EXPECT_EQ(table.FillFromFolder("Test Definitions", "Defs", CResourceFolderSearch::Extension("TXT", "property")), 3);
  EXPECT_STREQ(table.GetTitle(), "Test Definitions");
  EXPECT_STREQ(table.GetFolder(), "Defs");
  EXPECT_EQ(GetNamedListRegistry().GetCount(), registered + 1);
  EXPECT_EQ(GetNamedListRegistry().FindList("test definitions"), &table);
  EXPECT_STREQ(table.GetName(0), "Alpha");
  // Sorted without case the entries are Alpha 0, beta 1 and Sub/gamma 2.
  EXPECT_EQ(table.Find("SUB/GAMMA"), 2);
  EXPECT_EQ(table.Find("delta"), -1);
  ASSERT_NE(table.GetNameTree(), nullptr);
  ASSERT_NE(table.GetNameTree()->FindFolder("Sub"), nullptr);
  EXPECT_FALSE(table.IsItemLoaded(1));
  // This loads beta, so the second fill has a loaded entry to forget. Afterwards index 1 is
  // Sub/gamma and must read as not loaded.
  ASSERT_NE(table.GetEntry(1), nullptr);

  std::filesystem::remove("Defs/beta.txt");
  EXPECT_EQ(table.FillFromFolder("Test Definitions", "Defs", CResourceFolderSearch::Extension("TXT", "property")), 2);
  EXPECT_EQ(GetNamedListRegistry().GetCount(), registered + 2) << "a table filled twice is registered twice";
  EXPECT_FALSE(table.IsItemLoaded(0));
  EXPECT_FALSE(table.IsItemLoaded(1));
  EXPECT_EQ(table.Find("beta"), -1);
}

} // namespace
