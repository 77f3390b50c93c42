#pragma once
// The game's side of the in-game bars, registered for one test: what the
// bars send and show, in order, as "click 1 add shift ctrl double", "use 2",
// "hover -1", "item 4", "say <text> from <voice path>", "jump to event" or
// "chat <text>"; the text-line handler a window registers; and whether an
// item waits for its target.

#include "frontend/hooks/InGameCommands.h"
#include "rules/DialogScript.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class CKitRecordingCommands : public CInGameCommands
{
public:
  CKitRecordingCommands() { SetInGameCommands(this); }
  ~CKitRecordingCommands() override
  {
    // A game registered since keeps its own.
    if (GetInGameCommands() == this) {
      SetInGameCommands(nullptr);
    }
  }
  CKitRecordingCommands(const CKitRecordingCommands&) = delete;
  CKitRecordingCommands& operator=(const CKitRecordingCommands&) = delete;

  void SendTeamBarClick(int slot, bool add, bool shift, bool ctrl, bool doubleClick) override
  {
    sent.push_back("click " + std::to_string(slot) + Flag(add, " add") + Flag(shift, " shift") + Flag(ctrl, " ctrl") +
                   Flag(doubleClick, " double"));
  }
  void SendViewJumpToMember(int slot) override { sent.push_back("jump " + std::to_string(slot)); }
  void SendUseItemOnMember(int slot, bool doubleClick) override
  {
    sent.push_back("use " + std::to_string(slot) + Flag(doubleClick, " double"));
  }
  void SendTeamBarHover(int slot) override { sent.push_back("hover " + std::to_string(slot)); }
  void SendSelectItem(int definition) override { sent.push_back("item " + std::to_string(definition)); }
  void CloseInfoPopup() override { sent.push_back("close info"); }
  bool HasActiveProcess() const override { return waitingForTarget; }
  CSequence* GetPlayfieldCursor() const override { return nullptr; }
  void ShowDialogText(const CDialogLine* line, const char* voicePath, int /*icon*/) override
  {
    sent.push_back(std::string("say ") + (line != nullptr ? line->GetText() : "nothing") + " from " +
                   (voicePath != nullptr ? voicePath : ""));
  }

  void SendJumpToEvent() override { sent.emplace_back("jump to event"); }
  void SendChatText(const char* text) override { sent.push_back(std::string("chat ") + text); }
  void SetTextLineHandler(std::function<void(const char*)> handler) override { lineHandler = std::move(handler); }

  std::vector<std::string> Take() { return std::exchange(sent, {}); }
  std::vector<std::string> sent;
  // The text-line handler a window registered; empty when none is.
  std::function<void(const char*)> lineHandler;
  bool waitingForTarget = false;

private:
  static std::string Flag(bool on, const char* text) { return on ? text : ""; }
};
