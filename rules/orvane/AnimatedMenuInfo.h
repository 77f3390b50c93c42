#pragma once
// CAnimatedMenuInfo: one screen's entry in the custom rules: its menu id, its
// default font and the layout definition it owns. While a window of that id
// exists the game marks the entry open; that mark is never written.

#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"

#include <cstdint>

class CAnimatedMenuInfo : public CPersistentObject
{
  DECLARE_PERSISTENT(CAnimatedMenuInfo)
public:
  int GetMenuId() const { return m_menuName; }
  void SetMenuId(int menuId) { m_menuName = menuId; }
  // Index into the font table.
  int GetMenuFont() const { return m_menuFont; }
  // The owned layout definition (a COrvaneMenuDefinition); null for none.
  CPersistentObject* GetDefinition() const { return m_menuDefinition.GetObject(); }
  // Destroys the held definition and owns the given one.
  void SetDefinition(CPersistentObject* definition) { m_menuDefinition.Reset(definition); }
  bool IsOpen() const { return m_open; }
  void SetOpen(bool open) { m_open = open; }

private:
  std::int32_t m_menuName = 0;
  std::int32_t m_menuFont = 0;
  TObjectPtr<CPersistentObject> m_menuDefinition;
  bool m_open = false;
};
