/*
 * Keeps the last factory registered and makes each table through it, so creating one before any
 * registration gives null.
 */
#include "core/ApplicationScores.h"

namespace
{
ScoresFactory g_scoresFactory = nullptr;
}

void SetScoresFactory(ScoresFactory factory)
{
  g_scoresFactory = factory;
}

ScoresFactory GetScoresFactory()
{
  return g_scoresFactory;
}

CApplicationScores* CreateApplicationScores(const char* fileName, int entryCount)
{
  return g_scoresFactory != nullptr ? g_scoresFactory(fileName, entryCount) : nullptr;
}
