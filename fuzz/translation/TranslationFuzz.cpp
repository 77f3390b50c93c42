// Translation tables: the bytes as "Local.txt", loaded as at start-up, then
// texts looked up.

#include "FuzzHarness.h"

#include "core/LocalizedTextTable.h"

namespace
{

std::vector<std::string> TranslationSeeds()
{
  return {
      "ENGLISH: Start Game[END]\r\nDEUTSCH:   Spiel starten[END]\r\n"
      "ENGLISH: Two\r\nlines[END]\r\nFRANCAIS:  Deux\r\nlignes[END]\r\n",
      "ENGLISH: Quit[END]\nESPANOL:    Salir[END]\nENGLISH: Short[END]\nX[END]\n",
  };
}

} // namespace

TAVREL_FUZZ_TARGET(translation, &TranslationSeeds, EFuzzFatal::Finding)
{
  WriteWorkFile("Local.txt", bytes);
  CLocalizedTextTable table;
  table.Load("Local.txt");
  for (const char* text : {"Start Game", "Two\nlines", "Quit", "", "[END]"}) {
    table.Translate(text);
  }
}
