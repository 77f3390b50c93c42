#pragma once
// The movie list: entry 0 "!None.bik" stands for no movie, then the files
// with the extension "bik" under "Movies/" in the order found. The game
// builds it when it preloads; movie decorations choose their movie from it.

#include "core/NamedList.h"

#include <string>
#include <vector>

class CMovieList : public CNamedList
{
public:
  CMovieList();

  // Lists the movies found now, after entry 0.
  void Build();
  const char* GetName(int index) const override;
  int GetCount() const override { return static_cast<int>(m_names.size()); }
  const char* GetTitle() const override { return "Movies"; }
  // "Movies/" + the entry's name; empty for entry 0 and past the end.
  std::string GetPath(int index) const;
  // Back to entry 0 alone.
  void Clear() override;

private:
  std::vector<std::string> m_names;
};

CMovieList& GetMovieList();
// The list as enumeration properties ask for it.
CNamedList* GetMovieNamedList();
