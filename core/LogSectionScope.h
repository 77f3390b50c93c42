#pragma once
// CLogSectionScope: the access log's section of one operation, from its
// construction to its end.

#include "core/FileHandle.h"

class CLogSectionScope
{
public:
  explicit CLogSectionScope(const char* title) { BeginLogSection(title); }
  ~CLogSectionScope() { EndLogSection(); }
  CLogSectionScope(const CLogSectionScope&) = delete;
  CLogSectionScope& operator=(const CLogSectionScope&) = delete;
};
