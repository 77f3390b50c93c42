#include "GraphicsTestHelpers.h"
#include "ScreenDepthScope.h"
#include "core/FileTestSupport.h"

#include "core/ClassInfo.h"
#include "core/ObjectBinary.h"
#include "core/TextObjectFile.h"
#include "entities/EntityBase.h"
#include "graphics/Frame.h"
#include "graphics/Model.h"
#include "graphics/ModelRenderEffect.h"
#include "graphics/RotationSequence.h"
#include "scripting/DialogScript.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

CRotationSequence* MakeSequence(std::uint32_t rotations, std::uint32_t framesPerRotation, float fps)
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

void BuildModel(CModel& model)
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

std::string BinaryOf(CPersistentObject* object)
{
  CTextObjectFile file;
  file.AttachStream(new CMemoryStream(), kOpenCreate | kOpenWrite, true);
  WriteObjectBinary(object, file);
  std::string bytes(static_cast<std::size_t>(file.GetSize()), '\0');
  file.Seek(0);
  file.Read(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  return bytes;
}

TEST(Model, SignaturesAndDefaults)
{
  EXPECT_FLOAT_EQ(CModel::GetStaticClassInfo()->GetVersion(), 1603.0f);
  EXPECT_FLOAT_EQ(CModelRenderEffect::GetStaticClassInfo()->GetVersion(), 287.0f);
  CModel model;
  model.ResetProperties();
  EXPECT_STREQ(model.GetDefaultSequenceName(), "Idle");
  EXPECT_NEAR(model.GetTurnSpeedRadians(), 3.14159265f, 1e-5);
  EXPECT_EQ(model.GetSequenceCount(), 0u);
  EXPECT_EQ(model.GetSequence(0), nullptr);
}

TEST(Model, SequenceLookups)
{
  CModel model;
  BuildModel(model);
  EXPECT_EQ(model.FindSequence("idle"), 0);
  EXPECT_EQ(model.FindSequence("Run"), -1);
  EXPECT_EQ(model.IndexOfSequence(model.GetSequence(1)), 1);
  EXPECT_EQ(model.GetSequenceForDrawing(2, false), model.GetSequence(1));
  EXPECT_EQ(model.GetSequenceForDrawing(2, true), model.GetSequence(2));
  EXPECT_EQ(model.GetLinkedSequence(model.GetSequence(0), false), nullptr);
  EXPECT_STREQ(model.GetNameSuffix(), "Red");
  model.SetModelName("Walker-");
  EXPECT_EQ(model.GetNameSuffix(), nullptr);
  model.SetModelName("Walker");
  EXPECT_EQ(model.GetNameSuffix(), nullptr);
  EXPECT_EQ(model.GetSequenceList().GetCount(), 3);
  EXPECT_EQ(model.GetSequenceList().Find("WALK"), 1);
}

// A model read from its text form in memory.
void ModelFromText(CModel& model, const std::string& text)
{
  CTextObjectFile file;
  auto* stream = new CMemoryStream();
  file.AttachStream(stream, kOpenCreate | kOpenWrite, true);
  file.WriteText(text.c_str());
  file.Seek(0);
  model.LoadFromText(file);
}

TEST(Model, LegacyDescriptionBecomesALineOfTheModelDescriptions)
{
  const int scriptIndex = GetDialogScriptTable().Find("Model Descriptions");
  ASSERT_GE(scriptIndex, 0);
  CModel first;
  ModelFromText(first, "CModel\r\n{\r\nDescription=A bright, round marker post\r\n}\r\n");
  EXPECT_EQ(first.m_descriptionScript, scriptIndex);
  EXPECT_STREQ(first.GetDescriptionText(), "A bright, round marker post");
  CDialogScript* script = GetDialogScriptTable().GetScript(scriptIndex);
  ASSERT_NE(script, nullptr);
  EXPECT_STREQ(script->GetName(first.m_descriptionLine), "A bright round 1");

  // The same text (case aside) finds the same line; another text whose first
  // words are the same gets the next free name.
  CModel same;
  ModelFromText(same, "CModel\r\n{\r\nDESCRIPTION=a bright, ROUND marker post\r\n}\r\n");
  EXPECT_EQ(same.m_descriptionLine, first.m_descriptionLine);
  CModel other;
  ModelFromText(other, "CModel\r\n{\r\nDescription=A bright round stone\r\n}\r\n");
  EXPECT_STREQ(script->GetName(other.m_descriptionLine), "A bright round 2");
  EXPECT_STREQ(other.GetDescriptionText(), "A bright round stone");

  int scriptOut = 0;
  int lineOut = 0;
  MakeUniqueEntryName("Anything", "No Such Script", &scriptOut, &lineOut);
  EXPECT_EQ(scriptOut, -1);
  EXPECT_EQ(lineOut, -1);
  MakeUniqueEntryName("  ...  ", "Model Descriptions", &scriptOut, &lineOut);
  EXPECT_EQ(scriptOut, scriptIndex);
  EXPECT_STREQ(script->GetName(lineOut), "Line 1");
}

class ModelFiles : public CFileTest
{
protected:
  CScreenDepthScope m_screen{16};
};

TEST_F(ModelFiles, CacheFilesReadBackInPlaceToTheSameBytes)
{
  CModel source;
  BuildModel(source);
  ASSERT_TRUE(WriteCacheFile(&source, "Cache/Models/Walker.mdl16"));
  const std::string written = ReadFile("Cache/Models/Walker.mdl16");
  CModel model;
  model.LoadFile("Models", "Walker");
  ASSERT_EQ(model.GetSequenceCount(), 3u);
  EXPECT_TRUE(model.HoldsInPlaceBuffer());
  EXPECT_STREQ(model.GetSequenceName(1), "Walk");
  EXPECT_EQ(model.GetSequence(1)->GetFrameIndex(3, 3.1415926f, 0), 7);
  EXPECT_EQ(BinaryOf(&model), written);
}

TEST_F(ModelFiles, TruncatedOrDamagedFilesGiveAnEmptyModel)
{
  CModel source;
  BuildModel(source);
  const std::string bytes = BinaryOf(&source);
  for (std::size_t length = 0; length < bytes.size(); length += 3) {
    WriteFile("Cache/Models/Cut.mdl16", bytes.substr(0, length));
    CModel model;
    model.LoadFile("Models", "Cut");
    EXPECT_EQ(model.GetSequenceCount(), 0u) << "length " << length;
  }
  // The 0 byte after the first sequence name is missing.
  const std::size_t nameAt = bytes.find("Idle", bytes.find("Walker-Red"));
  ASSERT_NE(nameAt, std::string::npos);
  std::string unterminated = bytes;
  unterminated[nameAt + 4] = 'x';
  WriteFile("Cache/Models/Bad.mdl16", unterminated);
  CModel model;
  model.LoadFile("Models", "Bad");
  EXPECT_EQ(model.GetSequenceCount(), 0u);
  model.LoadFile("Models", "Missing");
  EXPECT_EQ(model.GetSequenceCount(), 0u);
}

TEST_F(ModelFiles, ZeroSequencesLoadsAsAnEmptyModel)
{
  CModel source;
  source.ResetProperties();
  ASSERT_TRUE(WriteCacheFile(&source, "Cache/Models/None.mdl16"));
  CModel model;
  model.LoadFile("Models", "None");
  EXPECT_EQ(model.GetSequenceCount(), 0u);
}

class ModelTableFiles : public ModelFiles
{
protected:
  void SetUp() override
  {
    ModelFiles::SetUp();
    CModel walker;
    BuildModel(walker);
    ASSERT_TRUE(WriteCacheFile(&walker, "Cache/Models/Walker.mdl16"));
    const char* names[] = {"None", "Walker"};
    GetModelTable().SetEntries(names, 2);
  }
  void TearDown() override
  {
    GetModelTable().SetEntries(nullptr, 0);
    ModelFiles::TearDown();
  }
};

TEST_F(ModelTableFiles, EntitiesStartOnTheDefaultSequence)
{
  CLayerPart* part = CreateEntityFromModel(1, CEntityAnimated::GetStaticClassInfo(), nullptr);
  auto* entity = dynamic_cast<CEntityBase*>(part);
  ASSERT_NE(entity, nullptr);
  EXPECT_EQ(entity->GetModelIndex(), 1);
  EXPECT_EQ(entity->GetCurrentSequenceIndex(), 0);
  delete part;
  part = CreateEntityFromModel(0, CEntityAnimated::GetStaticClassInfo(), nullptr);
  EXPECT_EQ(dynamic_cast<CEntityBase*>(part)->GetCurrentSequenceIndex(), 0);
  delete part;
  GetModelTable().Clear();
  EXPECT_FALSE(GetModelTable().IsItemLoaded(1));
  EXPECT_EQ(GetModelTable().GetEntryCount(), 2);
}

TEST_F(ModelTableFiles, RenderEffectPlaysOnceAndStops)
{
  CModelRenderEffect effect;
  effect.ResetProperties();
  effect.SetPropertyFromText("Model", "Walker", nullptr);
  effect.SetPropertyFromText("Sequence", "Walk", nullptr);
  EXPECT_EQ(effect.GetSequenceIndex(), 1);
  effect.SetPropertyFromText("Model", "Walker", nullptr);
  EXPECT_EQ(effect.GetSequenceIndex(), 0);
  effect.SetPropertyFromText("Sequence", "Walk", nullptr);
  effect.Restart();
  effect.Update(0.25f);
  EXPECT_FLOAT_EQ(effect.GetCurFrame(), 3.0f);
  EXPECT_EQ(effect.GetCurFrameInt(), 3);
  effect.Update(0.1f);
  EXPECT_FLOAT_EQ(effect.GetCurFrame(), -1.0f);
  EXPECT_EQ(effect.GetCurFrameInt(), -1);
}

TEST_F(ModelTableFiles, EffectWithoutAModelNeitherAdvancesNorDraws)
{
  CModelRenderEffect effect;
  effect.ResetProperties();
  effect.Restart();
  effect.Update(1.0f);
  EXPECT_FLOAT_EQ(effect.GetCurFrame(), 0.0f);
  CEntityAnimated entity;
  const int before = CEntityBase::DrawCallCount();
  effect.Draw(&entity, nullptr, nullptr, CRect(0, 0, 640, 480), false, SDrawOffset{});
  EXPECT_EQ(CEntityBase::DrawCallCount(), before);
  effect.SetModel(1);
  effect.Draw(&entity, nullptr, nullptr, CRect(0, 0, 640, 480), false, SDrawOffset{});
  EXPECT_EQ(CEntityBase::DrawCallCount(), before + 1);
}

TEST_F(ModelTableFiles, NetworkRecordIsTwentyBytesAndChecked)
{
  CModelRenderEffect effect;
  effect.ResetProperties();
  effect.SetModel(1);
  effect.m_sequence = 2;
  effect.Restart();
  effect.SetAngle(1.5f);
  CNetPacket packet;
  CModelRenderEffect::RegisterNetMessages(packet);
  effect.WriteNetState(packet, true);
  ASSERT_EQ(packet.GetBytes().size(), 21u);
  EXPECT_EQ(packet.ReadMessageType(), &CModelRenderEffect::GetNetMessage());
  ASSERT_TRUE(CModelRenderEffect::GetNetMessage().Receive(packet, 0));
  CRenderEffect* received = TakeReceivedRenderEffect();
  ASSERT_NE(received, nullptr);
  auto* copy = dynamic_cast<CModelRenderEffect*>(received);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetModelIndex(), 1);
  EXPECT_EQ(copy->GetSequenceIndex(), 2);
  EXPECT_FLOAT_EQ(copy->GetCurFrame(), 0.0f);
  EXPECT_FLOAT_EQ(copy->GetAngle(), 1.5f);
  delete received;

  const std::uint32_t bad[][5] = {{2, 0, 0, 0, 0}, {0xFFFFFFFF, 0, 0, 0, 0}, {1, 3, 0, 0, 0}, {1, 0xFFFFFFFF, 0, 0, 0}};
  for (const auto& record : bad) {
    CNetPacket damaged;
    for (std::uint32_t value : record) {
      damaged.WriteInt(value);
    }
    CModelRenderEffect target;
    EXPECT_FALSE(target.ReadNetState(damaged));
    EXPECT_EQ(target.GetModelIndex(), 0);
  }
  CNetPacket shortPacket;
  shortPacket.WriteInt(1);
  CModelRenderEffect target;
  EXPECT_FALSE(target.ReadNetState(shortPacket));
}

} // namespace
