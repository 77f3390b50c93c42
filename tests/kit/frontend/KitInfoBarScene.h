#pragma once
// An info bar drawn into a 16-bit memory frame, with the tables its item
// renderers read, filled for one test in a fresh folder: pattern fonts
// ("Courier", "Orvane Small", "Orvane Small Red", "Small Blue"), the
// sequences "!None" (entry 0, none), "Meter" (4 frames), "Start" (3
// frames), "Back", "Level", "LevelBack" and "Gauge", the interface frames of
// the renderers' buttons and panels, game item definitions the test writes,
// seeded generators and the tick clock stopped at 0. A layer game holds
// custom rules with the renderer point P and the scanner box.

#include "kit/core/FileTestSupport.h"
#include "kit/core/ObjectTestHelpers.h"
#include "kit/core/SeededRandom.h"
#include "kit/graphics/ScreenDepthScope.h"
#include "kit/ui/PatternFont.h"
#include "kit/ui/UiTestBed.h"

#include "core/FileHandle.h"
#include "frontend/hooks/InfoBarGame.h"
#include "frontend/hud/InfoBarWindow.h"
#include "graphics/Color.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "graphics/InterfaceFrameTable.h"
#include "graphics/Sequence.h"
#include "items/InventoryDefinitionTables.h"
#include "items/InventoryItem.h"
#include "items/orvane/OrvaneInventoryInfoRenderer.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"
#include "rules/Rules.h"
#include "world/LayerGame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The game side of the bar: the info item the test sets and the commands
// the renderers send, recorded as text.
class CKitInfoBarGame : public CInfoBarGame
{
public:
  CInventoryItem* GetInfoItem() const override { return infoItem.get(); }
  const char* GetOmnivexText() const override { return omnivex.c_str(); }
  void SetOmnivexText(const char* text) override
  {
    omnivex = text != nullptr ? text : "";
    CInfoBarWindow::NotifyScannerTextChanged();
  }
  void SendChargeItemSwitch(int value) override { commands.push_back("switch " + std::to_string(value)); }
  void SendWeaponSetting(int setting) override { commands.push_back("setting " + std::to_string(setting)); }
  void SendWeaponSettingPair(bool flag, float value) override
  {
    commands.push_back("overload " + std::to_string(flag ? 1 : 0) + " " + std::to_string(static_cast<int>(value)));
  }
  void SendJumpToControlledEntity() override { commands.emplace_back("jump"); }
  void SendTriggerByName(const char* name) override { commands.push_back(std::string("trigger ") + name); }

  std::unique_ptr<CInventoryItem> infoItem;
  std::string omnivex;
  std::vector<std::string> commands;
};

// A layer game whose rules are given, not read from "Rules.txt".
class CKitRulesGame : public CLayerGame
{
public:
  explicit CKitRulesGame(const std::string& customRulesBody)
  {
    auto rules = std::make_unique<CRules>();
    rules->ResetProperties();
    ObjectFromText(rules.get(), "{\n\tCustom Rules=COrvaneCustomRules\n\t{\n" + customRulesBody + "\t}\n}\n");
    AdoptRules(std::move(rules));
  }
};

class CKitInfoBarScene : public CFileTest
{
protected:
  static constexpr int kBarWidth = 200;
  static constexpr int kBarHeight = 80;
  static constexpr float kStep = 1.0f / 30.0f;

  void SetUp() override
  {
    CFileTest::SetUp();
    Kit::SeedSharedGenerators();
    CPatternFont font;
    const char* fonts[] = {"Courier", "Orvane Small", "Orvane Small Red", "Small Blue"};
    for (const char* name : fonts) {
      ASSERT_TRUE(WriteCacheFile(&font, ("Cache/Fonts/" + std::string(name) + ".seq16").c_str()));
    }
    GetFontTable().SetEntries(fonts, 4);
    WriteSequences();
    WriteInterfaceFrames();
    SetInfoBarGame(&m_game);
    m_bar = std::make_unique<CInfoBarWindow>();
    m_bar->SetRect(CRect(0, 0, kBarWidth, kBarHeight));
    m_bar->SetFont(GetFontTable().FindFontOrFirst("Small Blue"));
  }

  void TearDown() override
  {
    m_bar.reset();
    SetInfoBarGame(nullptr);
    m_rulesGame.reset();
    GetFontTable().SetEntries(nullptr, 0);
    GetSequenceTable().SetEntries(nullptr, 0);
    GetInterfaceFrameTable().SetEntries(nullptr, 0);
    CFileTest::TearDown();
  }

  // The custom rules: P at (12, 6), the scanner box of 80 by 40 centred 60
  // right of it and 20 below it.
  void UseCustomRules()
  {
    m_rulesGame =
        std::make_unique<CKitRulesGame>("\t\tInfo Renderer Pos=12,6\n\t\tOmnivex Pos=60,20\n\t\tOmnivex Size=80,40\n");
  }

  // The game definition "<name>" with the lines given and its info renderer
  // of the class; answers the renderer.
  template <class Renderer>
  Renderer* WriteDefinition(const std::string& name, const std::string& lines, const std::string& rendererLines = "")
  {
    WriteFile("Inventory/Item Definitions/!None.txt", "CInventoryItemDefinition\n{\n}\n");
    WriteFile("Inventory/Item Definitions/" + name + ".txt",
              "COrvaneInventoryItemDefinition\n{\n" + lines + "\tInfo Renderer=" +
                  Renderer::GetStaticClassInfo()->GetClassName() + "\n\t{\n" + rendererLines + "\t}\n}\n");
    LoadInventoryDefinitions();
    m_definition = GetInventoryDefinitionTable().Find(name.c_str());
    auto* definition =
        dynamic_cast<COrvaneInventoryItemDefinition*>(GetInventoryDefinitionTable().GetEntry(m_definition));
    EXPECT_NE(definition, nullptr) << name;
    return definition != nullptr ? dynamic_cast<Renderer*>(definition->GetInfoRenderer()) : nullptr;
  }

  // An item of the class and the written definition as the game's info item.
  template <class Item> Item* SetInfoItem()
  {
    auto* item = new Item();
    item->ResetProperties();
    item->SetDefinitionIndex(m_definition);
    m_game.infoItem.reset(item);
    return item;
  }

  void ShowDefinition() { m_bar->ShowItem(m_definition); }

  // Steps of 1/30 s, as the game updates.
  void Run(float seconds)
  {
    for (float done = 0.0f; done + kStep / 2.0f < seconds; done += kStep) {
      m_bar->Update(kStep);
    }
  }

  // The bar drawn into a cleared 16-bit frame of its size.
  CFrame& DrawBar()
  {
    m_picture.Create(kBarWidth, kBarHeight, 16);
    m_picture.Clear();
    m_bar->Draw(&m_picture);
    return m_picture;
  }

  static CFrame* MakeBlock(int width, int height, const CColor& color)
  {
    auto* block = new CFrame;
    block->Create(width, height, 16);
    block->FillRect(CRect(0, 0, width, height), &color);
    return block;
  }

  // A frame whose rows shade from dark (top) to light (bottom).
  static CFrame* MakeRamp(int width, int height, std::uint8_t blue)
  {
    auto* ramp = new CFrame;
    ramp->Create(width, height, 16);
    for (int y = 0; y < height; ++y) {
      const CColor shade(static_cast<std::uint8_t>(40 + 200 * y / height), 120, blue, 255);
      ramp->FillRect(CRect(0, y, width, y + 1), &shade);
    }
    return ramp;
  }

  static void WriteSequence(const char* name, std::vector<CFrame*> frames, float framesPerSecond)
  {
    CSequence sequence;
    sequence.ResetProperties();
    for (CFrame* frame : frames) {
      sequence.AddFrame(frame);
    }
    sequence.SetFramesPerSecond(framesPerSecond);
    ASSERT_TRUE(WriteCacheFile(&sequence, ("Cache/Sequences/" + std::string(name) + ".seq16").c_str()));
  }

  static void WriteSequences()
  {
    WriteSequence("!None", {}, 10.0f);
    std::vector<CFrame*> meter;
    for (int i = 0; i < 4; ++i) {
      meter.push_back(MakeBlock(8, 8, CColor(static_cast<std::uint8_t>(60 * (i + 1)), 200, 60, 255)));
    }
    WriteSequence("Meter", meter, 10.0f);
    std::vector<CFrame*> start;
    for (int i = 0; i < 3; ++i) {
      start.push_back(MakeBlock(6 + 4 * i, 6, CColor(220, static_cast<std::uint8_t>(70 * i), 220, 255)));
    }
    WriteSequence("Start", start, 10.0f);
    WriteSequence("Back", {MakeBlock(30, 14, CColor(30, 30, 90, 255))}, 10.0f);
    WriteSequence("Level", {MakeRamp(10, 24, 200)}, 10.0f);
    WriteSequence("LevelBack", {MakeBlock(10, 24, CColor(50, 50, 50, 255))}, 10.0f);
    // The gauge's hot spot is its centre, as cropped frames keep it.
    CFrame* gauge = MakeRamp(60, 6, 40);
    gauge->SetOffsets(-30, -3);
    WriteSequence("Gauge", {gauge}, 10.0f);
    std::vector<CFrame*> pulse;
    for (int i = 0; i < 5; ++i) {
      pulse.push_back(MakeBlock(12, 4 + 3 * i, CColor(200, 90, static_cast<std::uint8_t>(40 * i), 255)));
    }
    WriteSequence("Pulse", pulse, 10.0f);
    const char* names[] = {"!None", "Back", "Gauge", "Level", "LevelBack", "Meter", "Pulse", "Start"};
    GetSequenceTable().SetEntries(names, 8);
  }

  // A bordered frame: a light edge around black, which the interface
  // blitter leaves out.
  static void WriteInterfaceFrame(const std::string& entry, int width, int height, const CColor& edge)
  {
    CFrame frame;
    frame.Create(width, height, 16);
    frame.Clear();
    frame.FillRect(CRect(0, 0, width, 1), &edge);
    frame.FillRect(CRect(0, height - 1, width, height), &edge);
    frame.FillRect(CRect(0, 0, 1, height), &edge);
    frame.FillRect(CRect(width - 1, 0, width, height), &edge);
    frame.FillRect(CRect(2, 2, 4, 4), &edge);
    ASSERT_TRUE(frame.SaveFrameFile(("Cache/" + entry + ".frm16").c_str(), kOpenMakeFolders));
  }

  static void WriteInterfaceFrames()
  {
    const std::vector<std::pair<std::string, CColor>> frames = {
        {"Info Bar/Audio Decoy/Sound Background", CColor(90, 90, 250, 255)},
        {"Info Bar/Charged/Off", CColor(250, 60, 60, 255)},
        {"Info Bar/Charged/On", CColor(60, 250, 60, 255)},
        {"Info Bar/Grenade/Kill", CColor(250, 80, 40, 255)},
        {"Info Bar/Grenade/Stun", CColor(40, 160, 250, 255)},
        {"Info Bar/Psyche Displacement/Psyche Default", CColor(200, 60, 200, 255)},
        {"Info Bar/Pulvar/Active", CColor(250, 200, 40, 255)},
        {"Info Bar/Pulvar/OK", CColor(40, 250, 200, 255)},
        {"Info Bar/Remote Mine/Detonate Default", CColor(250, 140, 40, 255)},
        {"Info Bar/Remote Mine/Detonate Disable", CColor(90, 90, 90, 255)},
    };
    std::vector<const char*> names{"!None"};
    for (const auto& [entry, edge] : frames) {
      const bool panel = entry.find("Sound Background") != std::string::npos;
      WriteInterfaceFrame(entry, panel ? 48 : 28, panel ? 24 : 12, edge);
      names.push_back(entry.c_str());
    }
    // The bar's own open button, all black: the interface blitter draws none of it.
    for (const char* entry : {"Info Bar/Open Button Default", "Info Bar/Open Button Press"}) {
      WriteInterfaceFrame(entry, 8, 8, CColor(0, 0, 0, 255));
      names.push_back(entry);
    }
    GetInterfaceFrameTable().SetEntries(names.data(), static_cast<int>(names.size()));
  }

  CScreenDepthScope m_screen{16};
  CUiTestBed m_bed;
  CKitInfoBarGame m_game;
  std::unique_ptr<CKitRulesGame> m_rulesGame;
  std::unique_ptr<CInfoBarWindow> m_bar;
  CFrame m_picture;
  int m_definition = -1;
};
