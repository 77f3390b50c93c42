#pragma once
// CPartNameIndex: the parts of one sorting grid by name, so that a search by
// name (target names of scripted actions, thousands per map) looks at the
// few parts of that name instead of every part of the map. Names are keyed
// as the name search compares them: without case, without blanks at the
// ends, a run of blanks inside as one blank.
//
// The grid tells the index when parts are filed and taken out; a part that
// is renamed (by code or by reading it again) makes every index rebuild
// itself at its next search, since names change seldom and searches often.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class CLayerPart;

class CPartNameIndex
{
public:
  // The key of a name: folded as described above.
  static std::string KeyOf(const char* name, std::size_t length);
  // Called whenever a part's name may have changed anywhere.
  static void NoteRenamed() { ++s_nameGeneration; }

  // Whether the index must be rebuilt before its next search.
  bool IsStale() const { return !m_built || m_builtGeneration != s_nameGeneration; }
  // Empties the index and marks it built for the current names; the grid
  // then adds every part it holds.
  void BeginRebuild();
  void Forget() { m_built = false; }

  void Add(CLayerPart* part);
  void Remove(CLayerPart* part);
  // The parts filed under the key (in no particular order); none when none.
  const std::vector<CLayerPart*>* Find(const std::string& key) const;

private:
  std::unordered_map<std::string, std::vector<CLayerPart*>> m_parts;
  bool m_built = false;
  std::uint64_t m_builtGeneration = 0;
  static std::uint64_t s_nameGeneration;
};
