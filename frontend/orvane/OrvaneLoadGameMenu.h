#pragma once
// COrvaneLoadGameMenu: the layout of the load screen: its label, the chosen
// game's thumbnail, times and information lines, and the list of saved games
// (menu id 7, "Load Game Screen").

#include "core/ScalarProperties.h"
#include "frontend/orvane/MenuButton.h"
#include "frontend/orvane/OrvaneMenuDefinition.h"

#include <cstdint>

class COrvaneLoadGameMenu : public COrvaneMenuDefinition
{
  DECLARE_PERSISTENT(COrvaneLoadGameMenu)
public:
  SMenuButton& GetLoadButton() { return m_loadButton; }
  SMenuButton& GetExitButton() { return m_exitButton; }
  SMenuButton& GetDeleteButton() { return m_deleteButton; }
  SIntPair& GetStaticPos() { return m_staticPos; }
  SIntPair& GetStaticSize() { return m_staticSize; }
  SIntPair& GetImagePos() { return m_imagePos; }
  std::uint32_t GetImageWidth() const { return m_imageWidth; }
  SIntPair& GetListPos() { return m_listPos; }
  SIntPair& GetListSize() { return m_listSize; }
  SIntPair& GetTimePos() { return m_timePos; }
  SIntPair& GetTimeSize() { return m_timeSize; }
  SIntPair& GetGameInfoPos() { return m_gameInfoPos; }

private:
  SMenuButton m_loadButton;
  SMenuButton m_exitButton;
  SMenuButton m_deleteButton;
  SIntPair m_staticPos{0, 0};
  SIntPair m_staticSize{0, 0};
  SIntPair m_imagePos{0, 0};
  std::uint32_t m_imageWidth = 0;
  SIntPair m_listPos{0, 0};
  SIntPair m_listSize{0, 0};
  SIntPair m_timePos{0, 0};
  SIntPair m_timeSize{0, 0};
  SIntPair m_gameInfoPos{0, 0};
};
