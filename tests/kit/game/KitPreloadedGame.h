#pragma once
// A game object started on a scratch copy of the project's data (the
// start-up preload run whole: rules, fonts, screens, root window); the main
// menu the preload ends on is closed again, as its New Game closes it; the
// game goes before the copy.

#include "kit/game/GameDataCopy.h"
#include "kit/game/KitPlayAfterStartUp.h"

#include "game/Orvane.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class CKitPreloadedGame : public testing::Test
{
protected:
  explicit CKitPreloadedGame(std::string folderPrefix) : m_folderPrefix(std::move(folderPrefix)) {}

  void SetUp() override
  {
    m_data = std::make_unique<CGameDataCopy>(m_folderPrefix);
    m_game = std::make_unique<COrvane>(nullptr);
    m_game->Preload(nullptr);
    CloseKitMainMenu(*m_game);
  }

  void TearDown() override
  {
    m_game.reset();
    m_data.reset();
  }

  std::string m_folderPrefix;
  std::unique_ptr<CGameDataCopy> m_data;
  std::unique_ptr<COrvane> m_game;
};
