#pragma once
// A memory stream that stores only the first bytes written to it, as a disk
// that fills up, and that can fail its close, as a disk file whose buffer
// never reaches the disk.

#include "core/Stream.h"

#include <algorithm>
#include <cstdint>

class CLimitedStream : public CMemoryStream
{
public:
  explicit CLimitedStream(std::uint32_t budget, bool closeFails = false) : m_budget(budget), m_closeFails(closeFails) {}

  std::uint32_t Write(const void* buffer, std::uint32_t n) override
  {
    const std::uint32_t allowed = std::min(n, m_budget);
    const std::uint32_t written = allowed != 0 ? CMemoryStream::Write(buffer, allowed) : 0;
    m_budget -= written;
    return written;
  }

  bool Close() override { return CMemoryStream::Close() && !m_closeFails; }

private:
  std::uint32_t m_budget;
  bool m_closeFails;
};
