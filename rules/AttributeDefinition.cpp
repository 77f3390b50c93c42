#include "rules/AttributeDefinition.h"

#include "core/FileList.h"
#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CAttributeDefinition, 1.0f, CPersistentObject)

void CAttributeDefinition::DeclareProperties(CPropertyBuilder<CAttributeDefinition>&) {}

namespace
{
class CAttributeList : public CDynamicNameList
{
public:
  static constexpr const char* kTitle = "Character Attributes";

  CAttributeList()
  {
    // An enumeration default must name an entry: "Stealth" is one.
    Add("Stealth", nullptr);
    GetNamedListRegistry().Add(kTitle, this, 0);
  }
  const char* GetTitle() const override { return kTitle; }
};
} // namespace

CNamedList* GetAttributeList()
{
  static CAttributeList list;
  return &list;
}

namespace
{
// Made at start-up, so that properties find it by its title.
const bool kAttributeListMade = (GetAttributeList(), true);
} // namespace
