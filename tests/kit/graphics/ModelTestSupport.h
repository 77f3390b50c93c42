#pragma once
// Models built in memory and the cache folder fixtures that model tests share.

#include "kit/core/FileTestSupport.h"
#include "kit/graphics/GraphicsTestHelpers.h"
#include "kit/graphics/ScreenDepthScope.h"

#include "core/ObjectBinary.h"
#include "core/TextObjectFile.h"
#include "graphics/Frame.h"
#include "graphics/Model.h"
#include "graphics/RotationSequence.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace ModelTest
{

inline CRotationSequence* MakeSequence(std::uint32_t rotations, std::uint32_t framesPerRotation, float fps)
{
  auto* sequence = new CRotationSequence();
  sequence->ResetProperties();
  for (std::uint32_t i = 0; i < rotations * framesPerRotation; ++i) {
    auto* frame = new CFrame();
    GraphicsTest::MakePackedSprite16(*frame, 6 + static_cast<int>(i), 5, i + 1);
    frame->SetOffsets(-3, -5);
    sequence->AddFrame(frame);
  }
  sequence->SetPropertyFromText("Num Rotations", std::to_string(rotations).c_str(), nullptr);
  sequence->SetFramesPerSecond(fps);
  sequence->ApplyOffsets();
  return sequence;
}

inline void BuildModel(CModel& model)
{
  model.ResetProperties();
  model.SetModelName("Walker-Red");
  model.AddSequence("Idle", MakeSequence(2, 1, 10.0f));
  model.AddSequence("Walk", MakeSequence(2, 4, 12.0f));
  CRotationSequence* editor = MakeSequence(1, 1, 1.0f);
  editor->SetPropertyFromText("Editor Only", "1", nullptr);
  editor->SetLinkIndex(1);
  model.AddSequence("Placeholder", editor);
}

using GraphicsTest::BinaryOf;

// A model read from its text form in memory.
inline void ModelFromText(CModel& model, const std::string& text)
{
  CTextObjectFile file;
  auto* stream = new CMemoryStream();
  file.AttachStream(stream, kOpenCreate | kOpenWrite, true);
  file.WriteText(text.c_str());
  file.Seek(0);
  model.LoadFromText(file);
}

// Writes "Cache/Models/<name>.mdl16": a model reset to its defaults and named
// after its file, which build completes (sequences, properties, another
// name). False when the file was not written.
template <class Build> bool WriteModelFile(const char* name, Build build)
{
  CModel model;
  model.ResetProperties();
  model.SetModelName(name);
  build(model);
  return WriteCacheFile(&model, ("Cache/Models/" + std::string(name) + ".mdl16").c_str());
}

// Fills the model table: "None" first, then the names in order.
inline void SetModelTable(std::initializer_list<const char*> names)
{
  std::vector<const char*> entries{"None"};
  entries.insert(entries.end(), names.begin(), names.end());
  GetModelTable().SetEntries(entries.data(), static_cast<int>(entries.size()));
}

// Writes the model "Member" that squad members stand on (one "Idle" frame, 50
// hit points, a 6 x 6 box around the position) and makes it model 1.
inline bool WriteSquadMemberModel()
{
  const bool written = WriteModelFile("Member", [](CModel& model) {
    model.AddSequence("Idle", MakeSequence(1, 1, 10.0f));
    model.SetPropertyFromText("Hit Points", "50", nullptr);
    model.SetPropertyFromText("Bounds Poly", "-3, -3, 3, -3, 3, 3, -3, 3", nullptr);
  });
  SetModelTable({"Member"});
  return written;
}

class ModelFiles : public CFileTest
{
protected:
  CScreenDepthScope m_screen{16};
};

class ModelTableFiles : public ModelFiles
{
protected:
  void SetUp() override
  {
    ModelFiles::SetUp();
    CModel walker;
    BuildModel(walker);
    ASSERT_TRUE(WriteCacheFile(&walker, "Cache/Models/Walker.mdl16"));
    ModelTest::SetModelTable({"Walker"});
  }
};

} // namespace ModelTest
