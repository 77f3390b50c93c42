/*
 * Files parts under a folded name, so that a lookup costs one hash search. Add and Remove do
 * nothing while the index is stale; BeginRebuild must come first, then an Add for each part. Find
 * does not test for staleness, so its caller has to.
 */
#include "kernel/map/PartNameIndex.h"

#include "core/StringUtil.h"
#include "kernel/LayerPart.h"

#include <algorithm>
#include <cstring>

std::uint64_t CPartNameIndex::s_nameGeneration = 0;

// A blank is only remembered, and written once a later character follows a non-empty key. Leading
// and trailing blanks therefore vanish: "  Old   Door " becomes "old door".
std::string CPartNameIndex::KeyOf(const char* name, std::size_t length)
{
  std::string key;
  bool pendingBlank = false;
  for (std::size_t i = 0; i < length && name[i] != '\0'; ++i) {
    if (IsBlankChar(name[i])) {
      pendingBlank = !key.empty();
      continue;
    }
    if (pendingBlank) {
      key += ' ';
      pendingBlank = false;
    }
    key += static_cast<char>(FoldCase(name[i]));
  }
  return key;
}

void CPartNameIndex::BeginRebuild()
{
  m_parts.clear();
  m_built = true;
  m_builtGeneration = s_nameGeneration;
}

void CPartNameIndex::Add(CLayerPart* part)
{
  if (IsStale()) {
    return;
  }
  const char* name = part->GetName();
  if (name == nullptr) {
    return;
  }
  m_parts[KeyOf(name, std::strlen(name))].push_back(part);
}

void CPartNameIndex::Remove(CLayerPart* part)
{
  if (IsStale()) {
    return;
  }
  const char* name = part->GetName();
  const auto found = m_parts.find(KeyOf(name != nullptr ? name : "", name != nullptr ? std::strlen(name) : 0));
  if (found == m_parts.end()) {
    // Filed under another name than it has now: only a rebuild finds it.
    m_built = false;
    return;
  }
  std::vector<CLayerPart*>& parts = found->second;
  const auto at = std::find(parts.begin(), parts.end(), part);
  // The key exists but the part is not under it, so it may still be filed elsewhere; the whole
  // index is given up.
  if (at == parts.end()) {
    m_built = false;
    return;
  }
  parts.erase(at);
  if (parts.empty()) {
    m_parts.erase(found);
  }
}

// The pointer leads into the index itself: a later Remove or rebuild can destroy the list.
const std::vector<CLayerPart*>* CPartNameIndex::Find(const std::string& key) const
{
  const auto found = m_parts.find(key);
  return found != m_parts.end() ? &found->second : nullptr;
}
