#pragma once
// A check on a file read into an object that already exists (a model's or a
// sequence's "Properties.txt"): the reader takes what lines it can, so a
// damaged file would otherwise pass for one with the defaults.

class CPersistentObject;
class CTextObjectFile;

// Reads the text of one whole object from the start of the file into the
// object (its class-name line or "{" first, then its block). False when the
// file holds no such text: its first line is neither "{" nor the name of the
// object's class, a base or a derived class, or the data ends inside the
// block. The object keeps what was read;
// the caller decides what a damaged file means.
bool ReadWholeObjectText(CPersistentObject* object, CTextObjectFile& file);
