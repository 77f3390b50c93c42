#pragma once
// The named blitters: data files choose how a sprite is drawn by naming one,
// sequences keep its index. Exactly five blitters have names, registered in a
// fixed order by RegisterNamedBlitters (not by the order of static
// initialisers, which the linker decides):
//   0 "Blend Black Bias", 1 "Magnify", 2 "Normal Scale", 3 "Overlap Blit",
//   4 "Transparent Mask".
// The registry owns the name copies, not the blitters.

#include <string>
#include <vector>

class CBlitter;

class CBlitterRegistry
{
public:
  // Appends an entry; returns its index.
  int Add(const char* name, CBlitter* blitter);
  int GetCount() const { return static_cast<int>(m_entries.size()); }
  // The name of an index; null past the end.
  const char* GetName(int index) const;
  // Case-insensitive; the hint is tried first. -1 when absent.
  int Find(const char* name, int hint = -1) const;
  // Find, or the "Fatal Not Found Error" box and exit code -1.
  int FindOrFatal(const char* name, int hint = -1) const;
  // The blitter of an index (trusted: callers pass indices from Find).
  CBlitter* GetData(int index) const { return m_entries[static_cast<std::size_t>(index)].blitter; }
  // The index of the entry holding the blitter; -1 when none.
  int FindData(const CBlitter* blitter) const;

private:
  struct SEntry {
    CBlitter* blitter;
    std::string name;
  };
  std::vector<SEntry> m_entries;
};

// The single registry, filled with the five named blitters on first use.
CBlitterRegistry& GetBlitterRegistry();

// Registers the five named blitters in their fixed order; called once, by
// the first GetBlitterRegistry (start-up calls it before anything is drawn).
void RegisterNamedBlitters(CBlitterRegistry& registry);

// The named blitters themselves (one instance each, built on first use).
CBlitter& BlendBlackBiasBlitter();
CBlitter& MagnifyBlitter();
CBlitter& NormalScaleBlitter();
CBlitter& OverlapBlitBlitter();
CBlitter& TransparentMaskBlitter();
