#pragma once
// A stand-in for the game object's side of the menu windows, registered for
// one test: the screen entries of real custom rules (the thirteen of a reset,
// each with its definition), their open marks and open-window list, a pause
// count, and the calls in order. The interface fonts are named in the font
// table meanwhile; a test may give an entry's id a font of its own.

#include "kit/rules/KitInterfaceFonts.h"

#include "frontend/windows/InterfaceWindows.h"
#include "rules/orvane/AnimatedMenuInfo.h"
#include "rules/orvane/OrvaneCustomRules.h"

#include <map>
#include <string>
#include <vector>

class CKitMenuGame : public CInterfaceWindows
{
public:
  struct SCall {
    std::string what; // "add", "remove", "pause", "resume"
    const CJWindow* window;
    int menuId;
    bool operator==(const SCall&) const = default;
  };

  CKitMenuGame()
  {
    rules.ResetProperties();
    SetInterfaceWindows(this);
  }
  ~CKitMenuGame() override { SetInterfaceWindows(nullptr); }
  CKitMenuGame(const CKitMenuGame&) = delete;
  CKitMenuGame& operator=(const CKitMenuGame&) = delete;

  void AddInterfaceWindow(CJWindow* window, int menuId) override
  {
    calls.push_back({"add", window, menuId});
    rules.AddInterfaceWindow(window, menuId);
  }
  void RemoveInterfaceWindow(CJWindow* window, int menuId) override
  {
    calls.push_back({"remove", window, menuId});
    rules.RemoveInterfaceWindow(window, menuId);
  }
  CFont* GetInterfaceFont(int menuId) override
  {
    const auto found = fonts.find(menuId);
    return found != fonts.end() ? found->second : nullptr;
  }
  CAnimatedMenuInfo* FindInterfaceEntry(int menuId) const override { return rules.FindMenuEntry(menuId); }
  void Pause() override
  {
    calls.push_back({"pause", nullptr, 0});
    ++pauseCount;
  }
  void Resume() override
  {
    calls.push_back({"resume", nullptr, 0});
    --pauseCount;
  }

  bool IsOpen(int menuId) const
  {
    const CAnimatedMenuInfo* entry = FindInterfaceEntry(menuId);
    return entry != nullptr && entry->IsOpen();
  }

  CKitInterfaceFonts interfaceFonts;
  COrvaneCustomRules rules;
  std::map<int, CFont*> fonts;
  std::vector<SCall> calls;
  int pauseCount = 0;
};
