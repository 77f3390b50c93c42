#pragma once
// CInterfacePicture: a picture of the interface frame table that a window
// shows and releases when it goes. It holds the table entry, not the frame:
// two windows often show the same picture (a screen and the one it covers or
// replaces), and the first to release the entry deletes the frame, so the
// other one fetches the picture again (loading it anew) instead of drawing
// freed pixels.

class CFrame;

class CInterfacePicture
{
public:
  // Takes the entry of folder/name; false (no picture) when the table does
  // not list it or its entry holds no frame.
  bool Find(const char* folder, const char* name);
  // The same, but a name the table does not list ends the program with the
  // table's not-found report.
  bool FindOrFatal(const char* folder, const char* name);
  // The frame, loaded again when another holder released it; null without a picture.
  CFrame* Get() const;
  bool IsSet() const { return m_index >= 0; }
  // Unloads the entry and forgets it.
  void Release();

private:
  bool TakeEntry(const char* folder, const char* name, CFrame* frame);

  int m_index = -1;
};
