#pragma once
// CBindingCapture: what both kinds of binding button share: the command it
// binds, its label showing the command's inputs, and the interactive
// capture of a new input that a click starts and later draws poll.

class CControlMapper;
class CJWindow;

class CBindingCapture
{
public:
  // The keys no command may take: the Windows keys, Escape, F1, F8 to F12,
  // the digits 1 to 6 and Delete; ended by 0.
  static const int kReservedKeys[];

  void Set(CControlMapper* mapper, int command, CJWindow* label);
  CControlMapper* GetMapper() const { return m_mapper; }
  int GetCommand() const { return m_command; }
  CJWindow* GetLabel() const { return m_label; }
  bool IsCapturing() const { return m_capturing; }

  // The click's part: the toolkit's keyboard-focus mode, capturing, and the
  // root screen giving up input. False without a mapper.
  bool Start(CJWindow& button);
  // One step of a capture: false while it goes on (the label shows the
  // partial inputs). Once it ended the root takes input back, the label
  // shows the new binding, and restored tells whether Escape put the old
  // one back.
  bool Poll(CJWindow& button, bool& restored);
  // Delete or Backspace: the command loses its inputs. False for other keys.
  bool ClearOnKey(int code);
  // The label shows the command's inputs now.
  void RefreshLabel();

private:
  CControlMapper* m_mapper = nullptr;
  int m_command = 0;
  CJWindow* m_label = nullptr;
  bool m_capturing = false;
};
