#pragma once
// CInfoBarWindow: the in-game info bar, a panel sliding up from the bottom
// of the play screen ("Info Bar/Info Pos", "Info Bar Popup Time", with
// "Info Bar Visible" pixels showing while closed). It holds the minimap, an
// open button that slides it in and out ("Toggle Minimap" clicks it too), and
// shows the item the selected team member holds through the "Info Renderer"
// of the item's definition. It
// attaches the renderer of the shown definition (detaching the one before),
// keeps the renderer's buttons among its children, gives the renderer the
// notifications of its children first, its update after its own, and draws
// the renderer's background behind its children and its foreground over
// them, at the custom rules' "Info Bar/Info Renderer Pos" in bar
// coordinates.

#include "core/ScalarProperties.h"
#include "ui/SlidingPanel.h"

class CBitSet;
class CJMenuButton;
class CMinimapWindow;
class COrvaneInventoryInfoRenderer;
class COrvaneInventoryItemDefinition;

class CInfoBarWindow : public CSlidingPanel
{
public:
  // The key action whose label is the open button's tooltip.
  static constexpr int kToggleMinimapCommand = 44;

  // The open button's pictures "Info Bar/Open Button Default" and " Press"
  // must be listed in the interface frame table.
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

  // "Toggle Minimap" among the commands clicks the open button.
  void HandleCommands(const CBitSet& commands);
  CJMenuButton* GetOpenButton() const { return m_openButton; }
  CMinimapWindow* GetMinimap() const { return m_minimap; }

  void Update(float seconds) override;
  void Draw(CFrameInterface* target) override;
  // The picture, then the renderer's background.
  void DrawFace(CFrameInterface* target) override;
  // The renderer first; a click of the open button slides the bar.
  void OnNotify(CJWindow* sender, int code) override;
  // Over the bar the pointer stays the game's current cursor.
  CSequence* GetCursor(SUiPoint point) const override;

private:
  void DrawBar(CFrameInterface* target);
  void DetachRenderer();

  int m_definitionIndex = -1;
  const COrvaneInventoryItemDefinition* m_definition = nullptr;
  COrvaneInventoryInfoRenderer* m_renderer = nullptr;
  CJMenuButton* m_openButton = nullptr;
  CMinimapWindow* m_minimap = nullptr;
};
