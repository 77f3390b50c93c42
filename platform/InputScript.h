#pragma once
// A recording of the input a window delivered, with the step at which each
// message came: replayed by the scripted window, written by the recording one.
//
// The text form, version 1 (any line end; '#' starts a comment line):
//
//   Tavrel Input Script 1
//   <step> <event> <arguments>
//
// Steps count the pump passes since the window opened, one game step of the
// stepped clock each, and never go back from one line to the next. Events:
//
//   key-down, key-up, sys-key-down, sys-key-up   <key code> <virtual key>, or one key name
//                                                ("Escape", "Return", "F8", "A"); a name also
//                                                gives the key's virtual key
//   char <character 0-255>                       a typed character
//   move <x> <y>                                 the pointer, in back-buffer pixels
//   button-down, button-up, double-click <button 0-2> <x> <y>
//   wheel <delta>                                120 per notch away from the user
//   context-menu, close
//   wait-file <name>                             the script's steps stand still (the game goes on
//                                                running steps) until a file of that name is in
//                                                the game's folder: a plain name, no folders
//   report-windows                               no message: the game describes its window tree
//                                                where the run asked for it (TAVREL_WINDOW_TREE)
//   wait-text <text>                             the same until a string holding the text (the
//                                                rest of the line) is drawn on the screen

#include "platform/WindowMessage.h"

#include <cstdint>
#include <string>
#include <vector>

struct SScriptedMessage {
  std::int64_t step = 0;
  SWindowMessage message;
  // Not empty: no message but a wait for this file (see wait-file).
  std::string waitFile;
  // No message but a report of the window tree (see report-windows).
  bool report = false;
  // Not empty: no message but a wait for this text on the screen (see wait-text).
  std::string waitText;
};

class CInputScript
{
public:
  static constexpr int kVersion = 1;
  static constexpr const char* kHeader = "Tavrel Input Script";
  // Steps beyond this (some two years at 30 a second) are a damaged line.
  static constexpr std::int64_t kLastStep = 0x7FFFFFFF;

  // Reads the text form; on the first fault answers false with the line's
  // number and what is wrong, and keeps no message.
  bool Parse(const std::string& text, std::string& error);
  bool Load(const std::string& path, std::string& error);
  std::string Format() const;
  // Writes beside the file first, then renames over it: a failed write keeps the old file.
  bool Save(const std::string& path) const;

  // Adds a message; a step before the last one's is taken as the last one's.
  // Only the messages the text form has a word for are kept.
  void Add(std::int64_t step, const SWindowMessage& message);
  const std::vector<SScriptedMessage>& GetMessages() const { return m_messages; }
  static bool IsScriptable(EWindowMessage type);
  // A name a wait may name: printable, no folder part, not "." or "..".
  static bool IsPlainFileName(const std::string& name);

private:
  std::vector<SScriptedMessage> m_messages;
};
