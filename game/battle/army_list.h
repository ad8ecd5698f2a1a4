#pragma once
// List helpers shared by the two armies. Lists are ordered, accept duplicates, and removal
// removes the first occurrence.

#include <algorithm>
#include <vector>

#include "platform/handle.h"
#include "platform/random.h"

namespace mf::army {

// A uniformly random entry, nullptr for an empty list.
template <class T>
T* random_entry(const std::vector<Handle<T>>& list) {
  if (list.empty()) return nullptr;
  return list[static_cast<std::size_t>(Random::range(0, static_cast<int>(list.size())))].get();
}

template <class T>
bool remove_first(std::vector<Handle<T>>& list, const T* unit) {
  auto it = std::find_if(list.begin(), list.end(), [&](const Handle<T>& h) { return h == unit; });
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

template <class T>
void replace_first(std::vector<Handle<T>>& list, const T* old_unit, T* new_unit) {
  auto it = std::find_if(list.begin(), list.end(), [&](const Handle<T>& h) { return h == old_unit; });
  if (it != list.end()) *it = Handle<T>(new_unit);
}

}  // namespace mf::army
