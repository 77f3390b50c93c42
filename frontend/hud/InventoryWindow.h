#pragma once
// CInventoryWindow: the strip of item groups, one cell per inventory type
// from 1 up (type 0 is never shown), each showing its type's current item.
// A left press on a cell chooses its item, a right press opens the full
// inventory (CInventoryPopup, a column of every item above each cell), and
// stepping walks through all items. It tells a subclass what was chosen and
// what is under the mouse; the subclass talks to the game.

#include "core/ScalarProperties.h"
#include "ui/JWindow.h"

#include <cstdint>
#include <memory>
#include <vector>

class CFrame;
class CInterfacePicture;
class CInventoryPopup;
class CItemCountList;

class CInventoryWindow : public CJWindow
{
public:
  // The pop-up stays open this long after the mouse left the strip and the
  // pop-up's columns, or after a step through the items.
  static constexpr float kPopupCloseSeconds = 1.5f;

  CInventoryWindow(CJWindow* parent, const char* name);
  ~CInventoryWindow() override;

  // Where the layout lives (custom rules or a screen definition): the icon
  // size, the spacing between cells and the strip's place in its parent.
  void SetLayoutReferences(const SIntPair* iconSize, const std::int32_t* iconSpacing, const SIntPair* offset);
  // Pictures the owner holds (any may be null).
  void SetImages(const CInterfacePicture* itemFrame, const CInterfacePicture* selectedBackground,
                 const CInterfacePicture* moreIndicator);

  // Un-chooses (telling the subclass), deletes every group, hides the pop-up.
  void Reset();
  void AddItem(int definition, int count);
  // The listed kind takes the new count (unless it shows none) and is marked
  // present; an unlisted kind is added.
  void UpdateItem(int definition, int count);
  void ClearPresentFlags();
  void RemoveUnflagged();

  void SelectGroup(int group, bool toggle);
  // Makes the kind its group's current item and chooses it; choosing the
  // chosen item again un-chooses it. Nothing for a kind the strip lacks.
  void SelectItem(int definition);
  // Makes the kind current and its group the selected one, without toggling.
  void ShowItem(int definition);
  void SelectNext();
  void SelectPrevious();
  // -1 without a selected group, else its current definition (0 without one).
  int GetSelectedItem() const;
  // The selected group stops being chosen; its index stays.
  void ClearGroupSelection();

  void Update(float seconds) override;
  void Draw(CFrameInterface* target) override;
  bool MouseDown(int button, SUiPoint point) override;
  bool RouteMouseDown(int button, SUiPoint point, bool& captured) override;
  bool MouseMove(SUiPoint point, SUiPoint movement, CSequence*& cursor) override;
  void RefreshLayout() override;

  int GetGroupCount() const { return static_cast<int>(m_groups.size()); }
  CItemCountList& GetGroup(int group) const { return *m_groups[static_cast<std::size_t>(group)]; }
  int GetSelectedGroup() const { return m_selectedGroup; }
  // The group whose cell holds the screen point; -1 for none.
  int FindCellAt(SUiPoint point) const;
  CInventoryPopup* GetPopup() const { return m_popup; }
  bool IsPopupOpen() const { return m_popupOpen; }
  float GetPopupCloseTimer() const { return m_popupCloseTimer; }
  void ShowPopup(bool show);
  SIntPair GetIconSize() const;
  int GetIconSpacing() const;
  CFrame* GetItemFrame() const;
  CFrame* GetSelectedBackground() const;
  CFrame* GetMoreIndicator() const;

  // What the subclass hears, after the toolkit's operations: a double click
  // on the chosen item, the chosen item (-1 none), the item and the group
  // under the mouse (-1 none).
  virtual void OnActivateItem(int /*definition*/) {}
  virtual void OnSelectItem(int /*definition*/) {}
  virtual void OnHoverItem(int /*definition*/) {}
  virtual void OnHoverGroup(int /*group*/) {}

private:
  friend class CInventoryPopup;

  void EnsureGroups();
  CItemCountList* FindGroupOfType(int inventoryType) const;
  // The group and entry listing the definition; false when none does.
  bool FindEntryOf(int definition, int& group, int& entry) const;
  // Makes the group's current item the chosen one after a step, and opens
  // the pop-up for a while.
  void StepTo(int group);
  void OpenPopupForStep();
  // The pop-up's columns count as the strip's inside.
  void NoteMouseOverPopup();
  void PlacePopup();
  bool IsOverPopupColumn(SUiPoint point) const;
  // The current definition of the group (0 without a current entry), -1 for no group.
  int CurrentDefinitionOf(int group) const;
  void ForgetPopup() { m_popup = nullptr; }

  std::vector<std::unique_ptr<CItemCountList>> m_groups;
  int m_selectedGroup = -1;
  const SIntPair* m_iconSize = nullptr;
  const std::int32_t* m_iconSpacing = nullptr;
  const SIntPair* m_offset = nullptr;
  const CInterfacePicture* m_itemFrame = nullptr;
  const CInterfacePicture* m_selectedBackground = nullptr;
  const CInterfacePicture* m_moreIndicator = nullptr;
  // A child of the root window; it tells the strip when it goes first.
  CInventoryPopup* m_popup = nullptr;
  bool m_popupOpen = false;
  bool m_mouseInside = false;
  SUiPoint m_lastMousePoint{0, 0};
  float m_popupCloseTimer = 0.0f;
  // The strip always holds one group per shown inventory type.
  bool m_allTypes = true;
};
