#pragma once
// COrvaneSaveGameMenu: the layout of the save screen: the name field, the
// thumbnail ("Image Width" also sizes the quick save's), the running mission's
// time and the list of saved games (menu id 6, "Save Game Screen").

#include "core/ScalarProperties.h"
#include "frontend/orvane/MenuButton.h"
#include "frontend/orvane/OrvaneMenuDefinition.h"

#include <cstdint>

class COrvaneSaveGameMenu : public COrvaneMenuDefinition
{
  DECLARE_PERSISTENT(COrvaneSaveGameMenu)
public:
  SMenuButton& GetSaveButton() { return m_saveButton; }
  SMenuButton& GetExitButton() { return m_exitButton; }
  SMenuButton& GetDeleteButton() { return m_deleteButton; }
  SIntPair& GetEditPos() { return m_editPos; }
  SIntPair& GetEditSize() { return m_editSize; }
  SIntPair& GetImagePos() { return m_imagePos; }
  std::uint32_t GetImageWidth() const { return m_imageWidth; }
  void SetImageWidth(std::uint32_t width) { m_imageWidth = width; }
  SIntPair& GetListPos() { return m_listPos; }
  SIntPair& GetListSize() { return m_listSize; }
  SIntPair& GetTimePos() { return m_timePos; }
  SIntPair& GetTimeSize() { return m_timeSize; }

private:
  SMenuButton m_saveButton;
  SMenuButton m_exitButton;
  SMenuButton m_deleteButton;
  SIntPair m_editPos{0, 0};
  SIntPair m_editSize{0, 0};
  SIntPair m_imagePos{0, 0};
  std::uint32_t m_imageWidth = 0;
  SIntPair m_listPos{0, 0};
  SIntPair m_listSize{0, 0};
  SIntPair m_timePos{0, 0};
  SIntPair m_timeSize{0, 0};
};
