#pragma once
// What the mission tests share: a fresh current folder with dialog scripts
// read into the dialog-script table ("Dialog Script", the default of every
// text choice, and the scripts "Alpha" and "Beta" with named lines), and a
// headless layer whose game context holds a live game state, so mission
// actions find their current objectives; objectives and their manager in
// the text form.

#include "kit/core/FileTestSupport.h"
#include "kit/kernel/KitGameContext.h"
#include "kit/kernel/KitLayer.h"

#include "missions/OrvaneSaveData.h"
#include "rules/DialogScript.h"
#include "world/LayerGameResources.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace MissionTest
{

// One objective in the text form, with its success and fail actions
// recording "<name> won" and "<name> lost".
inline std::string Objective(const std::string& className, const std::string& name, bool required,
                             const std::string& extra = "")
{
  return "Objective=" + className + "\r\n{\r\nObjective Name=" + name +
         "\r\nRequired To End Mission=" + (required ? "1" : "0") + "\r\n" + extra +
         "Fail Action=CRecordingTestAction\r\n{\r\nLabel=" + name +
         " lost\r\n}\r\nSuccess Action=CRecordingTestAction\r\n{\r\nLabel=" + name + " won\r\n}\r\n}\r\n";
}

inline std::string Manager(const std::string& objectives, const std::string& extra = "")
{
  return "CMissionObjectiveManager\r\n{\r\n" + extra +
         "Win Action=CRecordingTestAction\r\n{\r\nLabel=mission won\r\n}\r\nObjectives=Array\r\n{\r\n" + objectives +
         "}\r\n}\r\n";
}

class CMissionFileTest : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    WriteFile("Levels/Dialog Script.VQX", ":Plain\r\nPlain text.\r\n\r\n");
    WriteFile("Levels/Alpha.VQX", ":L1\r\nFirst line.\r\n\r\n:Count\r\nFound %d of %d.\r\n\r\n"
                                  ":Rescue\r\nRescue %s now.\r\n\r\n:Raw\r\n%s%n%x\r\n\r\n");
    WriteFile("Levels/Beta.VQX", ":L2\r\nSecond line.\r\n\r\n:Won\r\nWell done.\r\n\r\n");
    WriteFile("Levels/Mission Objectives.VQX", ":Old 1\r\nAn old objective.\r\n\r\n");
    WriteFile("Levels/Mission Ending Messages.VQX", ":Ending 1\r\nThe end.\r\n\r\n");
    ASSERT_EQ(LoadDialogScriptFolder(GetDialogScriptTable(), "Dialog Scripts", "Levels"), 5);
    m_layer = std::make_unique<CKitLayer>();
    m_layer->SetGameContext(&m_context);
    m_context.saveData = &m_state;
  }

  void TearDown() override
  {
    m_layer.reset();
    CFileTest::TearDown();
  }

  static int ScriptIndex(const char* name) { return GetDialogScriptTable().Find(name); }
  static int LineIndex(const char* script, const char* line)
  {
    CDialogScript* lines = GetDialogScriptTable().GetScript(ScriptIndex(script));
    return lines != nullptr ? lines->FindLineIndex(line) : -1;
  }

  CKitGameContext m_context;
  COrvaneSaveData m_state;
  std::unique_ptr<CKitLayer> m_layer;
};

} // namespace MissionTest
