#pragma once
// The text form of objects: a class-name line, "{", one "Name=value" line per
// property in descriptor order (nested objects and arrays continue as blocks one
// tab deeper), the class's extra lines and "}". Lines end with CR LF. Files
// written by one implementation load in another: every layout rule is format.
//
// CTextObjectFile is the file handle both object forms (text and binary) are read
// and written through; it owns the reference table of the pass.

#include "core/FileHandle.h"
#include "core/ObjectReferenceTable.h"

class CPersistentObject;

// Buffer of one text line: a line holds at most 1023 characters.
inline constexpr uint32_t kTextLineSize = 1024;

class CTextObjectFile : public CFileHandle
{
public:
  CTextObjectFile() = default;
  ~CTextObjectFile() override;

  // Opens by name and flags (4 read, 3 create and write, 0x200 whole file in
  // memory) and starts a pass of the reference table.
  bool Open(const char* path, uint32_t openFlags, bool referencesOff);
  // The same over an existing stream (taken over by the handle).
  bool AttachStream(CStream* stream, uint32_t openFlags, bool referencesOff);
  // Ends the reference pass once (list written or references resolved).
  void FinishReferences();
  bool Close() override;

  CObjectReferenceTable& References() { return m_references; }

  // Whether the data ended inside an object's block (a file cut short): the
  // reader keeps what it read, and the caller decides whether that is damage.
  bool EndedInsideBlock() const { return m_endedInsideBlock; }
  void MarkEndedInsideBlock() { m_endedInsideBlock = true; }

private:
  CObjectReferenceTable m_references;
  bool m_referencesFinished = true;
  bool m_endedInsideBlock = false;
};

// Writes the object's text form at the file's position and indentation.
void WriteObjectText(CPersistentObject* object, CTextObjectFile& file);
// Reads the lines of one object into an existing object, up to its "}".
void ReadObjectText(CPersistentObject* object, CTextObjectFile& file);
// Creates an object by the class name on the file's first line and reads it;
// with rewrite the file is saved back in the writer's layout when it differs.
// Null when the file does not open. outObject (when given) holds the object
// while it is read.
CPersistentObject* LoadObjectFile(const char* path, uint32_t openFlags, bool rewrite,
                                  CPersistentObject** outObject = nullptr);
// Writes the object's text only when the file's bytes differ; true when the
// file holds the text afterwards.
bool SaveObjectFile(CPersistentObject* object, const char* path, uint32_t openFlags);
// 1 when the two objects' texts differ, else 0.
int CompareObjects(CPersistentObject* a, CPersistentObject* b);

// Reads the next line whose content matters into a kTextLineSize buffer;
// answers the text after its leading blanks, or null at the end of the data.
const char* ReadTrimmedLine(CTextObjectFile& file, char* buffer);
// Skips a block that begins with the line just read ("{" ...) up to its
// matching "}", counting braces at each line's first non-blank character.
void SkipBlockLines(CTextObjectFile& file, char* buffer);
// Skips the "{" ... "}" block that follows when the next line opens one, for
// an object that could not be made; otherwise the position stays.
void SkipObjectBlock(CTextObjectFile& file);
