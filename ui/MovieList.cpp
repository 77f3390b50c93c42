/*
 * Collects movie file names into one shared list behind a fixed "no movie" entry, and turns an
 * entry back into a path.
 */
#include "ui/MovieList.h"

#include "core/EngineState.h"
#include "core/FileSearch.h"
#include "core/StringUtil.h"

#include <cstring>

namespace
{
constexpr const char* kNoMovie = "!None.bik";
constexpr const char* kMovieFolder = "Movies/";

const bool kMovieListResetAdded = AddEngineStateReset([] { GetMovieList().Clear(); });
} // namespace

CMovieList& GetMovieList()
{
  static CMovieList list;
  return list;
}

CNamedList* GetMovieNamedList()
{
  return &GetMovieList();
}

CMovieList::CMovieList()
{
  Clear();
}

void CMovieList::Clear()
{
  // Entry 0 exists from construction on, so index 0 is valid even before Build.
  m_names.assign(1, kNoMovie);
}

void CMovieList::Build()
{
  Clear();
  CFileSearchSpec spec;
  spec.Set(kMovieFolder, "bik");
  spec.SetMode(kSearchEveryFolder);
  CFileNameList found;
  found.Collect(spec);
  // The names are kept relative to the movie folder, as layouts write them.
  const std::size_t folderLength = std::strlen(kMovieFolder);
  for (int i = 0; i < found.GetCount(); ++i) {
    // "Movies/intro.bik" is stored as "intro.bik", and GetPath puts the folder back. A name
    // without that prefix is kept whole.
    const char* name = found.GetName(i).GetText();
    m_names.emplace_back(StartsWithNoCase(name, kMovieFolder) ? name + folderLength : name);
  }
}

const char* CMovieList::GetName(int index) const
{
  // The pointer refers to the list's own string, so it must not be kept across Build or Clear.
  return index >= 0 && index < GetCount() ? m_names[static_cast<std::size_t>(index)].c_str() : nullptr;
}

std::string CMovieList::GetPath(int index) const
{
  if (index <= 0 || index >= GetCount()) {
    return {};
  }
  return kMovieFolder + m_names[static_cast<std::size_t>(index)];
}
