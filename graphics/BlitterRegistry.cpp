/*
 * Keeps a list of blitters under names and turns names into indices and back. The first
 * GetBlitterRegistry call builds the list through RegisterNamedBlitters, which takes the address
 * of each blitter's single static instance. Those instances live until the program ends, so the
 * stored pointers stay valid. An index is simply the position in the list, and entries are only
 * ever appended.
 */
#include "graphics/BlitterRegistry.h"

#include "core/ErrorReporting.h"
#include "core/StringUtil.h"
#include "graphics/BlendBlackBiasBlitter.h"
#include "graphics/MagnifyBlitter.h"
#include "graphics/NormalScaleBlitter.h"
#include "graphics/OverlapBlitBlitter.h"
#include "graphics/TransparentMaskBlitter.h"

#include <cstdio>

int CBlitterRegistry::Add(const char* name, CBlitter* blitter)
{
  // A null name is stored as an empty one, since std::string can't be built from null.
  m_entries.push_back({blitter, name != nullptr ? name : ""});
  return static_cast<int>(m_entries.size()) - 1;
}

const char* CBlitterRegistry::GetName(int index) const
{
  if (index < 0 || index >= GetCount()) {
    return nullptr;
  }
  return m_entries[static_cast<std::size_t>(index)].name.c_str();
}

int CBlitterRegistry::Find(const char* name, int hint) const
{
  if (name == nullptr) {
    return -1;
  }
  // The hint is checked for range and name, so an outdated one costs a single comparison and the
  // full search follows.
  if (hint >= 0 && hint < GetCount() && CompareNoCase(GetName(hint), name) == 0) {
    return hint;
  }
  // Among entries with equal names the search gives the lowest index.
  for (int i = 0; i < GetCount(); ++i) {
    if (CompareNoCase(GetName(i), name) == 0) {
      return i;
    }
  }
  return -1;
}

int CBlitterRegistry::FindOrFatal(const char* name, int hint) const
{
  const int index = Find(name, hint);
  if (index >= 0) {
    return index;
  }
  std::string message = "Can not find \"" + std::string(name != nullptr ? name : "") + "\"";
  if (m_entries.empty()) {
    message += "\r\n\r\n***List Contains no items*** ";
  } else {
    message += "\r\n\r\nList contents are:";
    // Ten names at most keep the message box readable; snprintf cuts a longer name to fit the line
    // buffer.
    for (int i = 0; i < GetCount() && i < 10; ++i) {
      char line[300];
      std::snprintf(line, sizeof(line), "\r\n %d) %s", i, GetName(i));
      message += line;
    }
    if (GetCount() > 10) {
      message += "\r\n ...";
    }
  }
  // No return follows, so this function relies on FatalError ending the program.
  FatalError("Fatal Not Found Error", message.c_str());
}

int CBlitterRegistry::FindData(const CBlitter* blitter) const
{
  for (int i = 0; i < GetCount(); ++i) {
    if (m_entries[static_cast<std::size_t>(i)].blitter == blitter) {
      return i;
    }
  }
  return -1;
}

CBlitter& BlendBlackBiasBlitter()
{
  static CBlendBlackBiasBlitter blitter;
  return blitter;
}

CBlitter& MagnifyBlitter()
{
  static CMagnifyBlitter blitter;
  return blitter;
}

CBlitter& NormalScaleBlitter()
{
  static CNormalScaleBlitter blitter;
  return blitter;
}

CBlitter& OverlapBlitBlitter()
{
  static COverlapBlitBlitter blitter;
  return blitter;
}

CBlitter& TransparentMaskBlitter()
{
  static CTransparentMaskBlitter blitter;
  return blitter;
}

void RegisterNamedBlitters(CBlitterRegistry& registry)
{
  registry.Add("Blend Black Bias", &BlendBlackBiasBlitter());
  registry.Add("Magnify", &MagnifyBlitter());
  registry.Add("Normal Scale", &NormalScaleBlitter());
  registry.Add("Overlap Blit", &OverlapBlitBlitter());
  registry.Add("Transparent Mask", &TransparentMaskBlitter());
}

CBlitterRegistry& GetBlitterRegistry()
{
  // The lambda runs once, when the static is initialised, so later calls see the finished list.
  static CBlitterRegistry registry = [] {
    CBlitterRegistry filled;
    RegisterNamedBlitters(filled);
    return filled;
  }();
  return registry;
}
