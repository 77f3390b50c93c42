#pragma once
// CExcludedWhile: gives a layer part the flag "Is Temporarily Excluded" for
// the life of the guard, so that placement and sweep tests ignore it, and
// then its own previous state of that flag back.

#include "kernel/LayerPart.h"

class CExcludedWhile
{
public:
  explicit CExcludedWhile(CLayerPart* part)
      : m_part(part), m_was(part != nullptr && (part->GetFlags() & LayerPartTemporarilyExcluded) != 0)
  {
    if (m_part != nullptr) {
      m_part->SetFlags(LayerPartTemporarilyExcluded);
    }
  }
  ~CExcludedWhile()
  {
    if (m_part != nullptr && !m_was) {
      m_part->ClearFlags(LayerPartTemporarilyExcluded);
    }
  }
  CExcludedWhile(const CExcludedWhile&) = delete;
  CExcludedWhile& operator=(const CExcludedWhile&) = delete;

private:
  CLayerPart* m_part;
  bool m_was;
};
