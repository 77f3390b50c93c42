#pragma once
// A game saved to memory and read back from it, in text or in binary, each
// file's references resolved once it is written or read, as a saved game in
// the middle of play needs them.

#include "kit/core/ObjectTestHelpers.h"

#include "core/TextObjectFile.h"
#include "world/LayerGame.h"

#include <gtest/gtest.h>

#include <string>

namespace Kit
{
inline std::string SaveGameToMemory(CLayerGame& game, bool binary)
{
  CTextObjectFile file;
  file.AttachStream(new CMemoryStream(), kOpenCreate | kOpenWrite, false);
  EXPECT_TRUE(game.WriteSaveGame(file, binary));
  file.FinishReferences();
  return ContentOf(file);
}

inline bool LoadGameFromMemory(CLayerGame& game, const std::string& bytes, bool binary)
{
  CTextObjectFile file;
  file.AttachStream(MemoryStreamOf(bytes), kOpenRead, false);
  const bool read = game.ReadSaveGame(file, binary);
  file.FinishReferences();
  return read;
}
} // namespace Kit
