// A menu window enters the game's record of open interface windows when made
// and leaves it when destroyed, taking its screen's font, through the hook
// the game registers; without one it is recorded nowhere.

#include "kit/ui/BlockFont.h"

#include "frontend/InterfaceWindows.h"
#include "frontend/MenuWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
class CRecordingInterfaceWindows : public CInterfaceWindows
{
public:
  CRecordingInterfaceWindows() { SetInterfaceWindows(this); }
  ~CRecordingInterfaceWindows() override { SetInterfaceWindows(nullptr); }
  CRecordingInterfaceWindows(const CRecordingInterfaceWindows&) = delete;
  CRecordingInterfaceWindows& operator=(const CRecordingInterfaceWindows&) = delete;

  void AddInterfaceWindow(CJWindow* window, int menuId) override { Record("add", window, menuId); }
  void RemoveInterfaceWindow(CJWindow* window, int menuId) override { Record("remove", window, menuId); }
  CFont* GetInterfaceFont(int menuId) override { return menuId == kMenuWithFont ? &font : nullptr; }

  struct SCall {
    std::string what;
    CJWindow* window;
    int menuId;
  };
  static constexpr int kMenuWithFont = 3;
  std::vector<SCall> calls;
  CBlockFont font{10};

private:
  void Record(const char* what, CJWindow* window, int menuId) { calls.push_back({what, window, menuId}); }
};

TEST(MenuWindow, EntersTheOpenWindowsWhenMadeAndLeavesThemWhenDestroyed)
{
  CRecordingInterfaceWindows game;
  const CJWindow plain;
  // Id -1 is a window without a menu: recorded all the same, its font kept.
  for (int menuId : {CRecordingInterfaceWindows::kMenuWithFont, 5, CMenuWindow::kNoMenu}) {
    SCOPED_TRACE(menuId);
    game.calls.clear();
    auto window = std::make_unique<CMenuWindow>(nullptr, "Screen", menuId);
    CJWindow* made = window.get();
    ASSERT_EQ(game.calls.size(), 1u);
    EXPECT_EQ(game.calls[0].what, "add");
    EXPECT_EQ(game.calls[0].window, made);
    EXPECT_EQ(game.calls[0].menuId, menuId);
    if (menuId == CRecordingInterfaceWindows::kMenuWithFont) {
      EXPECT_EQ(window->GetFont(), &game.font);
    } else {
      EXPECT_EQ(window->GetFont(), plain.GetFont()) << "no screen font: the toolkit's default stays";
    }
    window.reset();
    ASSERT_EQ(game.calls.size(), 2u);
    EXPECT_EQ(game.calls[1].what, "remove");
    EXPECT_EQ(game.calls[1].window, made);
    EXPECT_EQ(game.calls[1].menuId, menuId);
  }
}

TEST(MenuWindow, WithoutAGameItIsRecordedNowhere)
{
  ASSERT_EQ(GetInterfaceWindows(), nullptr);
  CMenuWindow window(nullptr, nullptr, 2);
  EXPECT_EQ(window.GetTitle(), "");
  EXPECT_EQ(window.GetMenuId(), 2);
}
} // namespace
