#pragma once
// CLoadedObjectIndex: the objects a read has met, by their IDs in the file. A
// writer numbers objects 1, 2, 3 ... so those IDs index a vector directly; IDs
// beyond what the file could hold (another writer's numbering, or damage) go to
// a map, so a stray large ID never sizes the vector. The first object met under
// an ID keeps it.

#include <cstdint>
#include <unordered_map>
#include <vector>

class CPersistentObject;

class CLoadedObjectIndex
{
public:
  // Forgets every object; IDs below denseLimit are kept in the vector from now on.
  void Clear(uint32_t denseLimit);
  void Reserve(uint32_t count);
  void Add(uint32_t id, CPersistentObject* object);
  // Null when no object was met under the ID.
  CPersistentObject* Find(uint32_t id) const;
  // Objects in [start, end) moved to newStart.
  void Relocate(const char* start, const char* end, char* newStart);
  // Objects in [start, end) are gone.
  void Forget(const char* start, const char* end);

private:
  uint32_t m_denseLimit = 0;
  std::vector<CPersistentObject*> m_dense;
  std::unordered_map<uint32_t, CPersistentObject*> m_sparse;
};
