#pragma once
// CInterfaceFrameTable: the process-wide table of interface images by folder
// and name ("Interface/Button" for folder "Interface" and name "Button"). A
// frame table whose entries without a description are CInterfaceFrames;
// each loads on its first request and stays until it is unloaded, after
// which the next request loads it again. Every load and unload writes a line
// to the file-access log ("Loading Interface/Button", "Unloading ...").
//
// The owner names the entries (SetEntries) before anything is asked for; a
// name that is not in the table ends the process with the not-found error of
// named lists, except in FindName, which answers -1.
//
// Windows that show a picture hold its entry: two windows often show the same
// picture (a screen and the one it covers, two buttons of one caption), so an
// entry counts its holders and is unloaded when the last one lets go, never
// under a window that still draws it.

#include "graphics/FrameTable.h"

#include <vector>

class CFrame;
class CRefString;

class CInterfaceFrameTable : public CFrameTable
{
public:
  CInterfaceFrameTable();
  ~CInterfaceFrameTable() override;
  const char* GetTitle() const override { return "Interface Frames"; }

  // The frame of folder/name, loaded on first use; null while it is being
  // loaded or when its description names a class that is not a frame.
  CFrame* GetFrame(const char* folder, const char* name);
  // The description file of the entry holding this frame: the table's folder
  // joined with the entry's name and ".txt". False when no entry holds it (or
  // the object is not a frame).
  bool GetDescriptionPath(const CFrame* frame, CRefString& text) const;
  bool GetDescriptionPath(CPersistentObject* object, CRefString& text) const;
  // Unloads the entry holding this frame; nothing when none does.
  void UnloadFrame(const CFrame* frame);
  // Logs "Unloading <name>", deletes the entry's frame and clears the entry
  // (object and flags). Nothing for -1 or any index outside the table, or for
  // an entry that is being loaded now.
  void UnloadAt(int index);
  // Finds folder/name as GetFrame does (loading it) and unloads it.
  void Unload(const char* folder, const char* name);
  // The index of folder/name (case-insensitive, in table order); -1 when
  // absent. Loads nothing.
  int FindName(const char* folder, const char* name) const;

  // GetFrame, counting one more holder of the entry when a frame comes back.
  CFrame* AcquireFrame(const char* folder, const char* name);
  // The frame of entry index (loaded on demand), counting one more holder;
  // null, and no holder, for an index outside the table or an empty entry.
  CFrame* AcquireFrame(int index);
  // One holder of the entry holding this frame lets go; the last one
  // unloads it. Nothing when no entry holds the frame.
  void ReleaseFrame(const CFrame* frame);
  // One holder of entry index lets go; the last one unloads it. Nothing for
  // an index outside the table or an entry nobody holds.
  void ReleaseAt(int index);
  int GetHolderCount(int index) const;
  // Deletes every frame and entry; the holder counts go with them.
  void DeleteObjects() override;

  // The table's load operation: logs "Loading <folder>/<name>", then loads
  // the frame as every frame table does.
  CPersistentObject* LoadEntry(const char* folder, const char* name, CPersistentObject** entryObject);
  using CFrameTable::LoadEntry;
  CPersistentObject* Load(const char* folder, const char* name, CPersistentObject** entryObject) override
  {
    return LoadEntry(folder, name, entryObject);
  }

private:
  // The index of the entry whose loaded object is this frame; -1 when none.
  int FindLoadedFrame(const CFrame* frame) const;

  // Per entry, grown on the first hold.
  std::vector<int> m_holders;
};

// The one interface frame table of the process.
CInterfaceFrameTable& GetInterfaceFrameTable();
