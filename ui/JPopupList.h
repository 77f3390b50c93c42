#pragma once
// CJPopupList: the list a combo box opens in front of every window, below its
// field (above it when the screen ends first). It is modal: a press outside
// it cancels it and reaches nothing behind. Browsing selects in the combo
// box's field at once; Tab, Enter, F4 or a click on an item choose; Escape,
// a press outside or another window coming to the front cancel.

#include "platform/KeyCodes.h"
#include "ui/JListBox.h"

class CJComboBox;

class CJPopupList : public CJListBox
{
public:
  static constexpr int kEnterCode = KeyCharacter::Enter;
  static constexpr int kF4Code = KeyCharacter::F4;
  // The most rows a long list opens with.
  static constexpr int kMostRows = 14;

  // Sized for its rows and opened on the owner's root, in front.
  CJPopupList(CJComboBox* owner, const CListSource* source);
  // The owner forgets the list, whoever deletes it (the root deletes its
  // children in front first).
  ~CJPopupList() override;

  // The owner is gone: the list no longer reports to it.
  void ForgetOwner() { m_owner = nullptr; }

  void Draw(CFrameInterface* target) override;
  // Losing the front closes the list.
  void SetActive(bool active) override;
  bool MouseDown(int button, SUiPoint point) override;
  bool MouseUp(int button, SUiPoint point) override;
  bool KeyDown(int code) override;
  // Notes go to the owner, not to the root that holds the list.
  void NotifyParent(int code) override;

private:
  bool IsInside(SUiPoint point) const;

  CJComboBox* m_owner;
};
