#pragma once
// Screen shots: a frame written as a run-length TGA under the first free name
// "Screen Shot %02d.TGA" of the current folder (00 to 99).

class CFrame;

// True when the picture was written. A failed write (a full disk, a
// read-only folder) writes no picture and logs the name; so does a folder
// that already holds all hundred names.
bool WriteScreenShotFile(CFrame& frame);
