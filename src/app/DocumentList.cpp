/*
 * Finds documents by address, not by content, and clears the active pointer when the document it
 * points at is taken out.
 */
#include "app/DocumentList.h"

#include <algorithm>

int DocumentList::NumberOf(const TMDIChild& document) const {
  for (std::size_t i = 0; i < documents_.size(); ++i)
    if (documents_[i].get() == &document) return static_cast<int>(i);
  return -1;
}

bool DocumentList::Activate(TMDIChild* document) {
  if (active_ == document) return false;
  active_ = document;
  return true;
}

TMDIChild& DocumentList::Add() {
  documents_.push_back(std::make_unique<TMDIChild>());
  return *documents_.back();
}

std::unique_ptr<TMDIChild> DocumentList::Remove(const TMDIChild& document) {
  auto it = std::find_if(documents_.begin(), documents_.end(), [&](const auto& d) { return d.get() == &document; });
  if (it == documents_.end()) return nullptr;
  std::unique_ptr<TMDIChild> removed = std::move(*it);
  documents_.erase(it);
  // Comparing addresses works here because `removed` keeps the document alive until the caller
  // takes it over.
  if (active_ == removed.get()) active_ = nullptr;
  return removed;
}
