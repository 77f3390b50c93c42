/*
 * Checks a model's defaults, its sequence lookups and its cache files. The file tests turn a built
 * model into bytes, load them into a fresh model by folder and name, and compare the result or
 * expect an empty model. Damaged input must never leave part of the sequences behind.
 */
#include "kit/graphics/ModelTestSupport.h"

#include "core/ClassInfo.h"
#include "core/ObjectBinary.h"
#include "core/TextObjectFile.h"
#include "graphics/Frame.h"
#include "graphics/Model.h"
#include "graphics/RotationSequence.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

using namespace ModelTest;

TEST(Model, SignaturesAndDefaults)
{
  EXPECT_FLOAT_EQ(CModel::GetStaticClassInfo()->GetVersion(), 1603.0f);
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
  // Sequence 2 is drawn as sequence 1 unless the flag is set, which gives sequence 2 itself.
  EXPECT_EQ(model.GetSequenceForDrawing(2, false), model.GetSequence(1));
  EXPECT_EQ(model.GetSequenceForDrawing(2, true), model.GetSequence(2));
  EXPECT_EQ(model.GetLinkedSequence(model.GetSequence(0), false), nullptr);
  EXPECT_STREQ(model.GetNameSuffix(), "Red");
  // The suffix is what follows the dash. A dash with nothing after it gives null, just like a name
  // without one.
  model.SetModelName("Walker-");
  EXPECT_EQ(model.GetNameSuffix(), nullptr);
  model.SetModelName("Walker");
  EXPECT_EQ(model.GetNameSuffix(), nullptr);
  EXPECT_EQ(model.GetSequenceList().GetCount(), 3);
  EXPECT_EQ(model.GetSequenceList().Find("WALK"), 1);
}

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
  // Writing the loaded model again must give the same bytes, which covers fields not checked one
  // by one.
  EXPECT_EQ(BinaryOf(&model), written);
}

TEST_F(ModelFiles, TruncatedOrDamagedFilesGiveAnEmptyModel)
{
  CModel source;
  BuildModel(source);
  const std::string bytes = BinaryOf(&source);
  // Tries cuts at 0, 3, 6 and so on, always short of the full size.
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
  // Four letters past the start of "Idle" lies its 0 byte. Overwriting it keeps the file's length,
  // so a check of the size alone would not notice.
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

} // namespace
