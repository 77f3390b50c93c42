#pragma once
// COrvaneMenuDefinition: the layout data of one front-end screen, held by the
// screen's entry in the game's custom rules. The base holds the screen's
// decorations; each screen's class adds its positions, sizes and buttons.
// Its window resets the decorations when it opens, updates and draws them
// every step and releases them when it closes.

#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"

class CFrameInterface;
class CJWindow;
class CNernie;

class COrvaneMenuDefinition : public CPersistentObject
{
  DECLARE_PERSISTENT(COrvaneMenuDefinition)
public:
  virtual void UpdateNernies(float seconds);
  virtual void DrawNernies(CFrameInterface* frame);
  // The window opening and closing is not used: every opening shares the
  // definition's decorations.
  virtual void OnMenuOpen(CJWindow* window);
  virtual void OnMenuClose(CJWindow* window);

  int GetNernieCount() const { return static_cast<int>(m_nernies.GetCount()); }
  // Null past the end and for an empty item.
  CNernie* GetNernie(int index) const;

private:
  // Calls the operation on every decoration, the count taken once.
  template <class Operation> void ForEachNernie(Operation operation);

  TArray<TObjectPtr<CNernie>> m_nernies;
};
