#pragma once
// A field of a screen's layout definition reached through its getter, or
// none while the screen has no definition (the game's custom rules lack it),
// so that the screen falls back on its own placement.

#include <type_traits>

template <class Layout, class Field>
Field* LayoutField(std::type_identity_t<Layout>* layout, Field& (Layout::*getter)())
{
  return layout != nullptr ? &(layout->*getter)() : nullptr;
}

template <class Layout, class Field>
const Field* LayoutField(const std::type_identity_t<Layout>* layout, const Field& (Layout::*getter)() const)
{
  return layout != nullptr ? &(layout->*getter)() : nullptr;
}
