#pragma once
// CJComboBox: a one-row field showing the selected entry of a list, with a
// drop button at its right. A press on the field or the button, F4, Up or
// Down open a CJPopupList; browsing there changes the field at once, choosing
// closes the list and reports code 0, cancelling puts back the entry the
// field showed when the list opened.

#include "platform/KeyCodes.h"
#include "ui/JWindow.h"

class CJListBox;
class CJPopupList;
class CJPushButton;
class CListSource;
class CNamedList;

class CJComboBox : public CJWindow
{
public:
  static constexpr int kUpCode = KeyCharacter::Up;
  static constexpr int kDownCode = KeyCharacter::Down;
  static constexpr int kEnterCode = KeyCharacter::Enter;
  static constexpr int kF4Code = KeyCharacter::F4;
  // The drop button's caption: the font's down-arrow glyph.
  static constexpr char kDropGlyph = 29;

  // The box is not linked into the parent (its caller adds it); width units
  // limit the field's width.
  CJComboBox(CJWindow* parent, CNamedList* list, int widthUnits);
  // Closes an open list.
  ~CJComboBox() override;

  void SetDataSource(CNamedList* list);
  void SelectByKey(int key, bool silent);
  virtual int GetSelectedKey() const;
  virtual const char* GetSelectedText() const;
  virtual CJPushButton* CreateButton(CJWindow* parent, const char* caption);
  // Sets the field's text.
  void SetText(const char* text) override;

  CJListBox* GetField() const { return m_field; }
  CJPushButton* GetDropButton() const { return m_button; }
  CJPopupList* GetPopupList() const { return m_popup; }
  void SetClickOpens(bool opens) { m_clickOpens = opens; }

  // What the open list asks of its owner.
  void OpenPopupList();
  void ChoosePopupList();
  void CancelPopupList();
  // The list lost the front: it closes without choosing.
  void ClosePopupList();
  // The list is being deleted.
  void ForgetDeletedPopupList(const CJPopupList* popup);

  // The field keeps the focus inside the box, whichever child is asked for.
  void BringToFront(CJWindow* child) override;
  void SetRect(const CRect& rect) override;
  bool MouseDown(int button, SUiPoint point) override;
  bool MouseUp(int button, SUiPoint point) override;
  bool KeyDown(int code) override;
  void OnNotify(CJWindow* sender, int code) override;

private:
  // Closes the open list, freed once the call chain that closed it has returned.
  void ForgetPopupList();
  void PlaceButton();

  CJListBox* m_field = nullptr;
  CJPopupList* m_popup = nullptr;
  CJPushButton* m_button = nullptr;
  int m_fieldWidth = 0;
  bool m_clickOpens = true;
  int m_keyWhenOpened = -1;
};
