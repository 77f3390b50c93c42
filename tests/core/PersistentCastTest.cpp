// Type tests through the class information answer what dynamic_cast
// answers: the object as the class asked for when it is one (its address
// adjusted where the persistent base is not the first), none otherwise; a
// class that did not declare itself persistent is tested by dynamic_cast.

#include "ObjectTestClasses.h"

#include "core/ClassInfo.h"
#include "core/PersistentCast.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

// Reports CTestDerived's class information, as it declares none of its own.
class CUndeclaredTestDerived : public CTestDerived
{
};

template <class T> void ExpectSameAsDynamicCast(CPersistentObject* object)
{
  EXPECT_EQ(PersistentCast<T>(object), dynamic_cast<T*>(object));
  const CPersistentObject* constant = object;
  EXPECT_EQ(PersistentCast<T>(constant), dynamic_cast<const T*>(constant));
}

TEST(PersistentCast, AnswersWhatDynamicCastAnswers)
{
  const std::unique_ptr<CPersistentObject> objects[] = {
      std::make_unique<CTestBase>(),     std::make_unique<CTestDerived>(),           std::make_unique<CTestRetiring>(),
      std::make_unique<CTestAllKinds>(), std::make_unique<CUndeclaredTestDerived>(),
  };
  for (const auto& object : objects) {
    SCOPED_TRACE(object->GetClassInfo()->GetClassName());
    ExpectSameAsDynamicCast<CTestBase>(object.get());
    ExpectSameAsDynamicCast<CTestDerived>(object.get());
    ExpectSameAsDynamicCast<CTestRetiring>(object.get());
    ExpectSameAsDynamicCast<CTestAllKinds>(object.get());
    ExpectSameAsDynamicCast<CUndeclaredTestDerived>(object.get());
    ExpectSameAsDynamicCast<CTestMixinData>(object.get());
  }
  EXPECT_EQ(PersistentCast<CTestBase>(static_cast<CPersistentObject*>(nullptr)), nullptr);
}

TEST(PersistentCast, OnlyClassesThatDeclareThemselvesAreTestedByClassInformation)
{
  EXPECT_TRUE(DeclaresOwnClassInfo<CTestDerived>);
  EXPECT_FALSE(DeclaresOwnClassInfo<CUndeclaredTestDerived>);
  EXPECT_FALSE(DeclaresOwnClassInfo<CTestMixinData>);
}

} // namespace
