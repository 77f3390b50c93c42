/*
 * Gives the detail renderers their do-nothing base and the helpers that derived kinds use to build
 * a line, name an item and draw centred text. A line made here travels through
 * CInventoryItem::GetDetailText, which either passes it to its caller or replaces it by none.
 */
#include "items/InventoryDetailRenderer.h"

#include "core/PropertyBuilder.h"
#include "graphics/Font.h"
#include "items/InventoryDefinitionTables.h"
#include "items/InventoryItem.h"
#include "items/StatsInventoryItem.h"

IMPLEMENT_PERSISTENT_ABSTRACT(CInventoryDetailRenderer, 1.0f, CPersistentObject)

void CInventoryDetailRenderer::DeclareProperties(CPropertyBuilder<CInventoryDetailRenderer>&) {}

void CInventoryDetailRenderer::Render(const CInventoryItem*, CFrameInterface*, int, int, const CInventory*) {}

// None and the hidden record differ: for none, CInventoryItem::GetDetailText makes a general "Qty"
// line itself, while the hidden record leaves the item without a line.
CStatsInventoryItem* CInventoryDetailRenderer::GetDetailText(const CInventoryItem*, const CInventory*)
{
  return nullptr;
}

// The address matters: GetDetailText deletes a record of this category unless it is this very
// object.
CStatsInventoryItem* CInventoryDetailRenderer::HiddenRecord()
{
  // Handed out only to CInventoryItem::GetDetailText, which turns the
  // category into none and never writes or deletes the record.
  return const_cast<CStatsInventoryItem*>(&CStatsInventoryItem::NotAnItem());
}

CStatsInventoryItem* CInventoryDetailRenderer::NewRecord(int category, const std::string& label, int labelColor,
                                                         const std::string& quantity, int quantityColor)
{
  auto* record = new CStatsInventoryItem();
  record->SetCategory(category);
  record->SetLabelText(label.c_str());
  record->SetLabelColor(labelColor);
  record->SetQuantityText(quantity.c_str());
  record->SetQuantityColor(quantityColor);
  return record;
}

std::string CInventoryDetailRenderer::ItemName(const CInventoryItem* item)
{
  // An index outside the table yields entry 0's name, so a text here does not prove that the item
  // has a definition.
  return item != nullptr ? GetInventoryEntryShortName(item->GetDefinitionIndex()) : std::string();
}

CFont* CInventoryDetailRenderer::FontNamed(const char* name)
{
  return GetFontTable().FindFontOrFirst(name);
}

void CInventoryDetailRenderer::DrawCentred(CFrameInterface* target, CFont* font, int x, int y, const std::string& text)
{
  if (target != nullptr && font != nullptr) {
    font->DrawString(target, x, y, text.c_str(), 1);
  }
}
