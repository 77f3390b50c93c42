#pragma once
// CJEditField: one line of text with a caret, a selection, the shared insert
// or overwrite mode, an optional maximum length and the clipboard commands.
// Every typed change is offered to Validate and notifies the parent (code 1).

#include "ui/JWindow.h"

#include <cstdint>
#include <string>

class CJEditField : public CJWindow
{
public:
  static constexpr int kEditCursor = 1;

  // The whole text starts selected. The field is not linked into the parent
  // (its caller adds it).
  explicit CJEditField(CJWindow* parent = nullptr, const char* text = nullptr);

  // Resets the scroll and selects the whole text.
  void SetText(const char* text) override;
  // Consulted after every typed change; the plain field accepts every text.
  virtual bool Validate(const char* /*text*/) { return true; }
  // 0 for none (at most 255).
  void SetMaxLength(std::uint8_t length) { m_maxLength = length; }
  int GetMaxLength() const { return m_maxLength; }
  int GetCaret() const { return m_caret; }
  int GetAnchor() const { return m_anchor; }
  int GetScroll() const { return m_scroll; }
  bool HasSelection() const { return m_anchor != m_caret; }
  // Shared by every edit field.
  static bool IsInsertMode();
  static void SetInsertMode(bool insert);

  bool KeyDown(int code) override;
  bool Cut(int argument) override;
  bool Copy(int argument) override;
  bool Paste(int argument) override;
  bool Clear(int argument) override;
  // Becoming active selects the whole text.
  void SetActive(bool active) override;
  bool OnMouse(SUiPoint point, SUiPoint movement, unsigned buttons, CSequence*& cursor) override;
  CSequence* GetCursor(SUiPoint point) const override;
  void Draw(CFrameInterface* target) override;

private:
  std::string Text() const;
  int Length() const { return static_cast<int>(Text().size()); }
  // Replaces the window's text, keeping caret and scroll.
  void StoreText(const std::string& text);
  void SelectAll();
  bool TypeCharacter(unsigned character);
  bool MoveCaret(int caret);
  bool Backspace();
  // Removes the selection, or the character after the caret; false when nothing was there.
  bool DeleteSelectionOrNext();
  void Changed();
  int TextWidth(const std::string& text, int count) const;
  int CaretAt(int x) const;
  void KeepCaretInView();
  void DrawCaret(CFrameInterface* target, int x, int y);

  int m_caret = 0;
  int m_anchor = 0;
  int m_scroll = 0;
  std::uint8_t m_maxLength = 0;
};
