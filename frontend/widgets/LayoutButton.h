#pragma once
// The buttons a screen definition lays out: each at its record's position,
// on the pictures "<caption without '&'> Default" of the screen's picture
// group, labelled with the record's text, text position and font, centred,
// its accelerator the letter after the caption's '&'.

struct SMenuButton;
class CJMenuButton;
class CJWindow;

// Added to the parent. Without a record (no layout) the button sits at the
// corner, labelled with the caption. The label's justification: 1 centred,
// 2 right.
CJMenuButton* AddLayoutButton(CJWindow* parent, const char* group, const char* caption, const SMenuButton* record,
                              int justification = 1);

// The upper-case letter after the first '&'; -1 without one.
int AcceleratorOf(const char* caption);
