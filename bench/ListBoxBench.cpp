// The list box over large lists. Building the rows of a sorted name tree of
// 10,000 names in 200 folders and opening the way to an item of the deepest
// folder, beside std::sort of the same names plus their folder tree built in
// a std::map of strings (goal: within 2x). Type-ahead over the 10,000 names,
// a letter at a time, beside a plain case-insensitive std::search loop that
// finds each typed prefix in the same strings (goal: within 1.5x); both must
// find the same name (checked once before timing).

#include "core/NameTree.h"
#include "core/NamedList.h"
#include "ui/JListBox.h"
#include "ui/WindowResources.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int kNames = 10000;
constexpr int kGroups = 20;
constexpr int kFoldersPerGroup = 10;

// The list boxes are built and searched, never drawn: the toolkit's window
// pictures, which the first window would load from an installed "Interface"
// folder, are not needed.
const bool kListBoxPicturesSkipped = (CWindowResources::SetLoadedByFirstWindow(false), true);

// "Group07/Folder073/Name05123.wav": 200 folders of 50 names, two levels deep.
std::vector<std::string> TreeNames()
{
  std::vector<std::string> names;
  names.reserve(kNames);
  constexpr int kFolders = kGroups * kFoldersPerGroup;
  for (int i = 0; i < kNames; ++i) {
    const int folder = (i * 7919) % kFolders; // folders met out of order
    char name[64];
    std::snprintf(name, sizeof name, "Group%02d/Folder%03d/Name%05d.wav", folder / kFoldersPerGroup, folder, i);
    names.emplace_back(name);
  }
  return names;
}

std::unique_ptr<CDynamicNameList> ListOf(const std::vector<std::string>& names)
{
  auto list = std::make_unique<CDynamicNameList>();
  for (const std::string& name : names) {
    list->AddName(name.c_str());
  }
  return list;
}

bool LessNoCase(const std::string& a, const std::string& b)
{
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

void BM_SortedTreeAndExpandTo(benchmark::State& state)
{
  const std::vector<std::string> names = TreeNames();
  const auto list = ListOf(names);
  const int deepest = kNames - 1;
  for (auto _ : state) {
    const CNameTree tree(*list);
    CJListBox box(nullptr, static_cast<const CListSource*>(nullptr), CJListBox::kUnlimitedWidth, 1);
    box.SetListSource(&tree, false);
    box.ExpandTo(deepest);
    benchmark::DoNotOptimize(box.FindRow(deepest));
  }
  state.SetItemsProcessed(state.iterations() * kNames);
}
BENCHMARK(BM_SortedTreeAndExpandTo)->Unit(benchmark::kMicrosecond);

void BM_SortedTreeStdMap(benchmark::State& state)
{
  const std::vector<std::string> names = TreeNames();
  for (auto _ : state) {
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end(), LessNoCase);
    // Every folder path with the indexes of its names.
    std::map<std::string, std::vector<int>> folders;
    for (int i = 0; i < kNames; ++i) {
      const std::string& name = sorted[static_cast<std::size_t>(i)];
      for (std::size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1)) {
        folders[name.substr(0, slash)];
      }
      folders[name.substr(0, name.rfind('/'))].push_back(i);
    }
    benchmark::DoNotOptimize(folders.size());
  }
  state.SetItemsProcessed(state.iterations() * kNames);
}
BENCHMARK(BM_SortedTreeStdMap)->Unit(benchmark::kMicrosecond);

// Flat names whose typed prefixes are found further and further down.
std::vector<std::string> FlatNames()
{
  std::vector<std::string> names;
  for (int i = 0; i < kNames; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Name%05d.wav", i);
    names.emplace_back(name);
  }
  return names;
}

const std::string kTyped = "name09999";

// The list box's selection after typing the text, one letter at a time.
int TypeIntoBox(CJListBox& box)
{
  box.KeyDown(0); // forgets the typed text
  for (const char letter : kTyped) {
    box.KeyDown(letter);
  }
  return box.GetSelection();
}

// The first name holding each longer prefix of the typed text, as the plain
// loop finds it: the last prefix's.
int SearchEachPrefix(const std::vector<std::string>& names)
{
  const auto same = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  int found = -1;
  for (std::size_t length = 1; length <= kTyped.size(); ++length) {
    found = -1;
    for (std::size_t i = 0; i < names.size() && found == -1; ++i) {
      const std::string& name = names[i];
      if (std::search(name.begin(), name.end(), kTyped.begin(), kTyped.begin() + static_cast<std::ptrdiff_t>(length),
                      same) != name.end()) {
        found = static_cast<int>(i);
      }
    }
  }
  return found;
}

// Both find the same name, the last one.
bool TypeAheadsAgree()
{
  static const bool agree = [] {
    const std::vector<std::string> names = FlatNames();
    const auto list = ListOf(names);
    CJListBox box(nullptr, list.get(), CJListBox::kUnlimitedWidth, 0);
    const int selected = TypeIntoBox(box);
    return selected == kNames - 1 && SearchEachPrefix(names) == selected;
  }();
  return agree;
}

void BM_TypeAhead(benchmark::State& state)
{
  if (!TypeAheadsAgree()) {
    state.SkipWithError("the list box and the plain search find different names");
    return;
  }
  const auto list = ListOf(FlatNames());
  CJListBox box(nullptr, list.get(), CJListBox::kUnlimitedWidth, 0);
  for (auto _ : state) {
    benchmark::DoNotOptimize(TypeIntoBox(box));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kTyped.size()));
}
BENCHMARK(BM_TypeAhead)->Unit(benchmark::kMicrosecond);

void BM_TypeAheadStdSearch(benchmark::State& state)
{
  if (!TypeAheadsAgree()) {
    state.SkipWithError("the list box and the plain search find different names");
    return;
  }
  const std::vector<std::string> names = FlatNames();
  for (auto _ : state) {
    benchmark::DoNotOptimize(SearchEachPrefix(names));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kTyped.size()));
}
BENCHMARK(BM_TypeAheadStdSearch)->Unit(benchmark::kMicrosecond);

} // namespace
