#pragma once
// CTypedWordList: words recognised as they are typed anywhere, each with what
// it does once typed whole. It watches the keyboard's typed characters
// without taking them, so the words still reach whatever has the focus.

#include <memory>

class CTypedWordList
{
public:
  using Callback = void (*)();

  // The one list of the run, installed as the keyboard's character hook by
  // the first Add.
  static CTypedWordList& GetInstance();

  // A new word at the front of the list, followed from its first letter.
  void Add(const char* word, Callback callback);
  bool Contains(const char* word) const;
  // The list becomes the keyboard's character hook again.
  void Install();
  // Every word forgotten and the keyboard hook taken back.
  void Clear();

  // Follows every word with the character (case ignored); a word typed
  // whole runs its callback. False: the character is never taken.
  static bool OnChar(CTypedWordList* list, unsigned character);

private:
  struct SNode {
    const char* word;
    int position;
    Callback callback;
    std::unique_ptr<SNode> next;
  };

  void Advance(unsigned character);

  std::unique_ptr<SNode> m_first;
};
