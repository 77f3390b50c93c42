/*
 * Matches the characters typed at the keyboard against a linked list of words and runs a word's
 * callback when its last letter arrives. Add and Install point the keyboard's character hook at
 * the list; from there a character passes through OnChar to Advance, which moves each word's own
 * position. Clear empties the list and removes the hook, and an engine state reset calls it too.
 */
#include "game/input/TypedWordList.h"

#include "core/EngineState.h"
#include "core/KeyboardState.h"
#include "core/StringUtil.h"

namespace
{
bool TypedWordCharacterHook(void* context, unsigned character)
{
  return CTypedWordList::OnChar(static_cast<CTypedWordList*>(context), character);
}

const bool kTypedWordsResetRegistered = AddEngineStateReset([] { CTypedWordList::GetInstance().Clear(); });
} // namespace

CTypedWordList& CTypedWordList::GetInstance()
{
  static CTypedWordList list;
  return list;
}

void CTypedWordList::Add(const char* word, Callback callback)
{
  // Only the pointer to the text is kept, so the text must outlive the node.
  auto node = std::make_unique<SNode>(SNode{word, 0, callback, std::move(m_first)});
  m_first = std::move(node);
  Install();
}

void CTypedWordList::Install()
{
  GetKeyboardState().SetCharacterHook(&TypedWordCharacterHook, this);
}

bool CTypedWordList::Contains(const char* word) const
{
  for (const SNode* node = m_first.get(); node != nullptr; node = node->next.get()) {
    if (SameText(node->word, word)) {
      return true;
    }
  }
  return false;
}

void CTypedWordList::Clear()
{
  // Unlinked one by one: a long list must not free itself by deep recursion.
  while (m_first) {
    m_first = std::move(m_first->next);
  }
  GetKeyboardState().SetCharacterHook(nullptr, nullptr);
}

bool CTypedWordList::OnChar(CTypedWordList* list, unsigned character)
{
  if (list != nullptr) {
    list->Advance(character);
  }
  return false;
}

void CTypedWordList::Advance(unsigned character)
{
  // A character beyond one byte becomes 0, which matches nothing and so sends every word back to
  // its start.
  if (character > 0xFF) {
    character = 0;
  }
  const unsigned char typed = FoldCase(static_cast<char>(character));
  // For the word "abc", typing a, b, a, b, c moves the position to 1, 2, 0, 0, 0, so the word is
  // missed.
  for (SNode* node = m_first.get(); node != nullptr; node = node->next.get()) {
    // Zero is kept out because it would equal the terminator of an empty word and push the
    // position past its end.
    if (character != 0 && typed == FoldCase(node->word[node->position])) {
      ++node->position;
      if (node->word[node->position] == '\0') {
        node->position = 0;
        node->callback();
      }
    } else {
      // A wrong letter starts the word again; it is not tried as its first.
      node->position = 0;
    }
  }
}
