#pragma once
// CInfoBarWindow: the in-game info bar, showing the item the selected team
// member holds through the "Info Renderer" of the item's definition. It
// attaches the renderer of the shown definition (detaching the one before),
// keeps the renderer's buttons among its children, gives the renderer the
// notifications of its children first, its update after its own, and draws
// the renderer's background behind its children and its foreground over
// them, at the custom rules' "Info Bar/Info Renderer Pos" in bar
// coordinates. A first version: the bar's face image, its own buttons
// (minimap, objectives, character, info) and its pop-up come with the
// in-game interface.

#include "core/ScalarProperties.h"
#include "ui/JWindow.h"

class COrvaneInventoryInfoRenderer;
class COrvaneInventoryItemDefinition;

class CInfoBarWindow : public CJWindow
{
public:
  explicit CInfoBarWindow(CJWindow* parent = nullptr);
  // Detaches the renderer shown.
  ~CInfoBarWindow() override;

  // Shows the definition of that index of the item-definition table; -1 (or
  // a definition without an info renderer) shows none. The definition shown
  // already keeps its renderer attached and its animations running.
  void ShowItem(int definitionIndex);
  int GetShownDefinition() const { return m_definitionIndex; }
  COrvaneInventoryInfoRenderer* GetRenderer() const { return m_renderer; }

  // A renderer's button joins or leaves the bar (the renderer keeps and
  // deletes it).
  void AddRendererButton(CJWindow* button);
  void RemoveRendererButton(CJWindow* button);

  // The renderer's point P.
  SIntPair GetRendererPoint() const;

  // Tells every bar's renderer that the live state's scanner text changed.
  static void NotifyScannerTextChanged();

  void Update(float seconds) override;
  void Draw(CFrameInterface* target) override;
  void OnNotify(CJWindow* sender, int code) override;

private:
  void DrawBar(CFrameInterface* target);
  void DetachRenderer();

  int m_definitionIndex = -1;
  const COrvaneInventoryItemDefinition* m_definition = nullptr;
  COrvaneInventoryInfoRenderer* m_renderer = nullptr;
};
