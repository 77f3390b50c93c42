#pragma once
// CReplacingFileStream: the one way a whole file is written. The bytes go to a
// temporary file beside the target ("<target>.tmp"), and only a close after
// which every byte is stored renames it over the target. A refused or short
// write, a failed close, a discard or a process that dies on the way leaves
// the old file as it was; the failures also remove the temporary (one left by
// a killed process is overwritten by the next write of that target).

#include "core/Stream.h"

#include <string>

class CReplacingFileStream : public CStdioStream
{
public:
  CReplacingFileStream() = default;
  ~CReplacingFileStream() override;

  // Starts the temporary beside a disk path (already resolved). False when it
  // cannot be created; the target is untouched either way.
  bool OpenReplacing(const std::string& target);
  const std::string& GetTemporaryPath() const { return m_temporary; }

  std::uint32_t Write(const void* buffer, std::uint32_t n) override;
  // Stores the bytes and renames them over the target; false (and the old
  // file kept, the temporary removed) when anything could not be stored.
  bool Close() override;
  void DiscardWrites() override { m_discarded = true; }

private:
  // Closes and removes the temporary; always false.
  bool Abandon();

  std::string m_target;
  std::string m_temporary;
  bool m_failed = false;
  bool m_discarded = false;
};

// The temporary name a whole-file write of that path uses.
std::string TemporaryPathFor(const std::string& target);
