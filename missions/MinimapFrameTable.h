#pragma once
// The minimap frame table ("Minimap Frames"): the pictures the minimap window
// shows for the maps, the images found below "Levels", loaded on first use.
// A map's custom data names its picture by an entry of it.

class CFrameTable;

CFrameTable& GetMinimapFrameTable();
// Fills the table from "Levels"; the entry count.
int LoadMinimapFrameTable();
