/*
 * Maps file IDs to object pointers through a vector for IDs below the limit and a hash map for the
 * rest. Add and Find choose by the same limit, so changing it also empties both. Relocate and
 * Forget keep the pointers right when a block of memory moves or goes.
 */
#include "core/LoadedObjectIndex.h"

#include <algorithm>

namespace
{
bool Inside(const CPersistentObject* object, const char* start, const char* end)
{
  const auto* address = reinterpret_cast<const char*>(object);
  return address >= start && address < end;
}
} // namespace

void CLoadedObjectIndex::Clear(uint32_t denseLimit)
{
  m_denseLimit = denseLimit;
  m_dense.clear();
  m_sparse.clear();
}

void CLoadedObjectIndex::Reserve(uint32_t count)
{
  m_dense.reserve(std::min(count, m_denseLimit));
}

void CLoadedObjectIndex::Add(uint32_t id, CPersistentObject* object)
{
  if (id >= m_denseLimit) {
    // try_emplace leaves an existing entry alone, so the first object keeps the ID.
    m_sparse.try_emplace(id, object);
    return;
  }
  // Adding ID 5 to a vector of 3 grows it to 6, with null in the gaps.
  if (id >= m_dense.size())
    m_dense.resize(id + 1, nullptr);
  if (!m_dense[id])
    m_dense[id] = object;
}

CPersistentObject* CLoadedObjectIndex::Find(uint32_t id) const
{
  if (id < m_denseLimit)
    return id < m_dense.size() ? m_dense[id] : nullptr;
  const auto found = m_sparse.find(id);
  return found != m_sparse.end() ? found->second : nullptr;
}

void CLoadedObjectIndex::Relocate(const char* start, const char* end, char* newStart)
{
  // An object 16 bytes into the old range ends up 16 bytes into the new one.
  const auto follow = [&](CPersistentObject*& object) {
    if (object && Inside(object, start, end))
      object = reinterpret_cast<CPersistentObject*>(newStart + (reinterpret_cast<const char*>(object) - start));
  };
  for (CPersistentObject*& object : m_dense)
    follow(object);
  for (auto& entry : m_sparse)
    follow(entry.second);
}

void CLoadedObjectIndex::Forget(const char* start, const char* end)
{
  for (CPersistentObject*& object : m_dense) {
    if (object && Inside(object, start, end))
      object = nullptr;
  }
  for (auto entry = m_sparse.begin(); entry != m_sparse.end();) {
    if (Inside(entry->second, start, end))
      entry = m_sparse.erase(entry);
    else
      ++entry;
  }
}
