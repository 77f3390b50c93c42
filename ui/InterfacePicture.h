#pragma once
// CInterfacePicture: a picture of the interface frame table that a window
// shows and releases when it goes. It is one holder of the table entry, so
// the picture stays loaded while any window shows it, and it keeps the entry
// rather than the frame: should the entry be unloaded all the same (the
// table unloads by name too), it fetches the picture again instead of
// drawing freed pixels.

class CFrame;

class CInterfacePicture
{
public:
  CInterfacePicture() = default;
  // One holder each: a copy would let go of the entry twice.
  CInterfacePicture(const CInterfacePicture&) = delete;
  CInterfacePicture& operator=(const CInterfacePicture&) = delete;

  // Takes the entry of folder/name; false (no picture) when the table does
  // not list it or its entry holds no frame.
  bool Find(const char* folder, const char* name);
  // The same, but a name the table does not list ends the program with the
  // table's not-found report.
  bool FindOrFatal(const char* folder, const char* name);
  // The frame, loaded again when another holder released it; null without a picture.
  CFrame* Get() const;
  bool IsSet() const { return m_index >= 0; }
  // Lets go of the entry (the last holder unloads it) and forgets it.
  void Release();

private:
  // Holds entry index (already acquired; -1 for none) in place of the old one.
  bool Hold(int index);

  int m_index = -1;
};
