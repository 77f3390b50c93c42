#pragma once
// How every kind of reference property writes the object it names: the
// target's ID of this pass, noted as referenced so the end of the file lists
// it. The text line also names the target's class, for a reader of the file;
// with no target, or with references off, the line is empty and the ID is 0.

class CPersistentObject;
class CTextObjectFile;

void WriteReferenceText(CTextObjectFile& file, const CPersistentObject* target);
void WriteReferenceBinary(CTextObjectFile& file, const CPersistentObject* target);
