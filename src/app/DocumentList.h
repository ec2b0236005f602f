#pragma once
// The open document windows in the order they were made, and the active one among them.
// The list owns its documents; telling the frame, the history and the recipes about a
// change is the main window's.
#include <cstddef>
#include <memory>
#include <vector>

#include "document/MDIChild.h"

class DocumentList {
 public:
  const std::vector<std::unique_ptr<TMDIChild>>& All() const { return documents_; }
  bool Empty() const { return documents_.empty(); }
  std::size_t Size() const { return documents_.size(); }
  // The most recently made one; nullptr when there is none.
  TMDIChild* Newest() const { return documents_.empty() ? nullptr : documents_.back().get(); }
  // Its position in the list, -1 for a document not in it.
  int NumberOf(const TMDIChild& document) const;

  TMDIChild* Active() const { return active_; }
  // False when `document` (nullptr: none) already was the active one.
  bool Activate(TMDIChild* document);

  // A new, empty document at the end of the list.
  TMDIChild& Add();
  // Takes the document out of the list (nullptr when it is not in it); when it was the
  // active one, none is active.
  std::unique_ptr<TMDIChild> Remove(const TMDIChild& document);

 private:
  std::vector<std::unique_ptr<TMDIChild>> documents_;
  TMDIChild* active_ = nullptr;
};
