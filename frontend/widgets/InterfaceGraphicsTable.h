#pragma once
// The interface graphics ("Interface Graphics"): the pictures the screens and
// in-game windows are drawn from, the images of "Interface/Screens" (that
// folder only), loaded on first use.

class CFrameTable;

CFrameTable& GetInterfaceGraphicsTable();
// Gives the table its load steps (the screen's conversion, then 8-bit alpha
// runs) and fills it; the entry count.
int LoadInterfaceGraphicsTable(int convertStep);
// The interface frames the screens find by folder and name: every image
// below "Interface/Frames", named "<folder>/<name>"; the entry count.
int LoadInterfaceFrameTable();
