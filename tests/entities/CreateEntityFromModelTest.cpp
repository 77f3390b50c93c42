/*
 * Checks that a part made from a model table entry, entry 0 included, is an entity that starts on
 * sequence 0.
 */
#include "kit/graphics/ModelTestSupport.h"

#include "entities/EntityAnimated.h"
#include "kernel/EntityBase.h"

#include <gtest/gtest.h>

namespace
{

using namespace ModelTest;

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
  // Clearing unloads the model objects but keeps the entries, so the count is still 2 afterwards.
  GetModelTable().Clear();
  EXPECT_FALSE(GetModelTable().IsItemLoaded(1));
  EXPECT_EQ(GetModelTable().GetEntryCount(), 2);
}

} // namespace
