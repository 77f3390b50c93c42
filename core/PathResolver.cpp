/*
 * Finds the disk entry meant by a path written with either separator and in any case.
 * ResolveDiskPath returns the text at once, its separators made '/', when that already exists;
 * otherwise it walks the components from left to right and asks one shared listing cache for those
 * missing as written. The cache keeps, for each folder, a map from folded name to real name,
 * guarded by a mutex. ForgetResolvedPaths empties it and is handed to AddEngineStateReset during
 * static initialization.
 */
#include "core/PathResolver.h"

#include "core/EngineState.h"
#include "core/StringUtil.h"

#include <filesystem>
#include <mutex>
#include <system_error>
#include <unordered_map>

namespace
{

namespace fs = std::filesystem;

std::string FoldName(std::string_view name)
{
  std::string folded(name);
  for (char& c : folded) {
    c = static_cast<char>(FoldCase(c));
  }
  return folded;
}

// Links are not followed, so a link whose target is gone still exists here. A failed query does
// not throw; it counts as absent.
bool ExistsOnDisk(const std::string& path)
{
  std::error_code error;
  return fs::symlink_status(path, error).type() != fs::file_type::not_found && !error;
}

class CFolderListingCache
{
public:
  // The name in the folder that equals the wanted one without regard to case,
  // or "" when there is none.
  std::string FindName(const std::string& folder, const std::string& wanted)
  {
    const std::string folded = FoldName(wanted);
    std::lock_guard lock(m_mutex);
    auto listing = m_listings.find(folder);
    if (listing != m_listings.end()) {
      const auto hit = listing->second.find(folded);
      // The entry may have been deleted or renamed since the listing, so a hit counts only once
      // the disk confirms it; a stale one leads to a new listing.
      if (hit != listing->second.end() && ExistsOnDisk(JoinFolder(folder, hit->second))) {
        return hit->second;
      }
    }
    // Unknown folder, or a name it did not have when it was listed: list it again.
    std::unordered_map<std::string, std::string>& names = m_listings[folder];
    // A missing name is not remembered as missing: each such lookup reads the folder again, which
    // is how files created later are found.
    names = ListFolder(folder);
    const auto hit = names.find(folded);
    return hit == names.end() ? std::string() : hit->second;
  }

  void Clear()
  {
    std::lock_guard lock(m_mutex);
    m_listings.clear();
  }

  static std::string JoinFolder(const std::string& folder, const std::string& name)
  {
    if (folder.empty()) {
      return name;
    }
    return folder.back() == '/' ? folder + name : folder + '/' + name;
  }

private:
  static std::unordered_map<std::string, std::string> ListFolder(const std::string& folder)
  {
    std::unordered_map<std::string, std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder.empty() ? "." : folder, error), end; !error && it != end;
         it.increment(error)) {
      const std::string name = it->path().filename().string();
      // Of "Readme" and "README" the map ends up with "README", the smaller in byte order,
      // whatever order the directory returns them in.
      auto [slot, added] = names.emplace(FoldName(name), name);
      // Names that differ only in case: always take the same one.
      if (!added && name < slot->second) {
        slot->second = name;
      }
    }
    return names;
  }

  std::mutex m_mutex;
  std::unordered_map<std::string, std::unordered_map<std::string, std::string>> m_listings;
};

CFolderListingCache& GetListingCache()
{
  static CFolderListingCache cache;
  return cache;
}

} // namespace

std::string ResolveDiskPath(std::string_view path)
{
  std::string normal(path);
  for (char& c : normal) {
    if (c == '\\') {
      c = '/';
    }
  }
  if (normal.empty() || ExistsOnDisk(normal)) {
    return normal;
  }
  std::string resolved = normal.front() == '/' ? "/" : "";
  std::size_t start = normal.front() == '/' ? 1 : 0;
  bool matching = true;
  while (start <= normal.size()) {
    std::size_t end = normal.find('/', start);
    if (end == std::string::npos) {
      end = normal.size();
    }
    std::string component = normal.substr(start, end - start);
    const bool last = end == normal.size();
    if (matching && !component.empty() && component != "." && component != "..") {
      const std::string candidate = CFolderListingCache::JoinFolder(resolved, component);
      if (!ExistsOnDisk(candidate)) {
        // For "Data/Maps" with "data/maps" on disk, resolved is already "data/" in the second
        // pass, so "Maps" is looked up in the corrected folder.
        std::string found = GetListingCache().FindName(resolved, component);
        if (found.empty()) {
          matching = false; // the rest does not exist yet; keep it as written
        } else {
          component = found;
        }
      }
    }
    resolved += component;
    if (!last) {
      resolved += '/';
    }
    start = end + 1;
  }
  return resolved;
}

void ForgetResolvedPaths()
{
  GetListingCache().Clear();
}

namespace
{
const bool kResolvedPathsReset = AddEngineStateReset(&ForgetResolvedPaths);
} // namespace
