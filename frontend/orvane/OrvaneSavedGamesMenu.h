#pragma once
// COrvaneSavedGamesMenu: the layout the save and load screens share: the
// screen's own button (Save or Load) beside Exit and Delete, the screen's
// own field (the save's name field, the load's label), the chosen game's
// thumbnail, the list of saved games and the times. Each screen's class
// names its button and field in its properties and adds what is its alone.

#include "core/ScalarProperties.h"
#include "frontend/orvane/MenuButton.h"
#include "frontend/orvane/OrvaneMenuDefinition.h"

#include <cstdint>

class CClassInfo;

class COrvaneSavedGamesMenu : public COrvaneMenuDefinition
{
public:
  SMenuButton& GetExitButton() { return m_exitButton; }
  SMenuButton& GetDeleteButton() { return m_deleteButton; }
  SIntPair& GetImagePos() { return m_imagePos; }
  // Also sizes the quick save's thumbnail.
  std::uint32_t GetImageWidth() const { return m_imageWidth; }
  void SetImageWidth(std::uint32_t width) { m_imageWidth = width; }
  SIntPair& GetListPos() { return m_listPos; }
  SIntPair& GetListSize() { return m_listSize; }
  SIntPair& GetTimePos() { return m_timePos; }
  SIntPair& GetTimeSize() { return m_timeSize; }

protected:
  // The names of what each screen calls its own: its button ("Save"), and
  // its field's position and size ("Edit Pos", "Edit Size"); literals, kept
  // by the descriptors for the program's life.
  struct SOwnNames {
    const char* button;
    const char* fieldPos;
    const char* fieldSize;
  };
  // Declares the shared layout into the screen class's information, in the
  // order of its files: the own button, Exit, Delete, the own field, the
  // image, the list and the times.
  static void DeclareSavedGamesLayout(CClassInfo& info, const SOwnNames& names);

  SMenuButton m_ownButton;
  SIntPair m_fieldPos{0, 0};
  SIntPair m_fieldSize{0, 0};

private:
  SMenuButton m_exitButton;
  SMenuButton m_deleteButton;
  SIntPair m_imagePos{0, 0};
  std::uint32_t m_imageWidth = 0;
  SIntPair m_listPos{0, 0};
  SIntPair m_listSize{0, 0};
  SIntPair m_timePos{0, 0};
  SIntPair m_timeSize{0, 0};
};
