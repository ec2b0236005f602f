/*
 * Restores earlier states by swapping whole document states in and out of two stacks per document,
 * each with the step nearest the present at its back. Push takes a state captured before a change;
 * Undo and Redo then carry that step between the stacks. The byte total and limit span all
 * documents, so a push in one can drop steps of another. Steps are keyed by the document's
 * address, so Forget must run before that address serves another document.
 */
#include "document/UndoHistory.h"

#include <utility>

#include "document/MDIChild.h"

namespace {
std::size_t StateBytes(const TMDIChild& d) {
  return d.Image1.picture.Bytes().size() + d.Image2.picture.Bytes().size() + d.deferredCopy.Bytes();
}

// The working pictures of two states with equal visible pictures are equal: both
// deferred copies that stand for the same, or compared as made.
bool SameWorkingPicture(const Picture& a, const DeferredCopy& deferredA, const Picture& b, const DeferredCopy& deferredB,
                        const Picture& visible) {
  using Of = DeferredCopy::Of;
  if (deferredA.of == Of::Nothing && deferredB.of == Of::Nothing) return a == b;
  if (deferredA.of == deferredB.of && deferredA.width == deferredB.width && deferredA.height == deferredB.height)
    return true;
  // Only a deferred side is made here. One visible picture serves both sides because Same has
  // already found the two visible pictures equal.
  return (deferredA.of == Of::Nothing ? a : MadeCopy(deferredA, visible)) ==
         (deferredB.of == Of::Nothing ? b : MadeCopy(deferredB, visible));
}
}  // namespace

void UndoHistory::SetLimit(std::size_t limitBytes) {
  limit_ = limitBytes;
  Trim();
}

bool UndoHistory::Fits(const TMDIChild& document) const { return StateBytes(document) <= limit_; }

DocumentState UndoHistory::Capture(const TMDIChild& document) {
  return {document.Image1.picture, document.Image2.picture, document.deferredCopy, document.clientWidth,
          document.clientHeight};
}

bool UndoHistory::Same(const TMDIChild& document, const DocumentState& state) {
  return document.Image1.picture == state.image1 &&
         SameWorkingPicture(document.Image2.picture, document.deferredCopy, state.image2, state.deferredCopy,
                            state.image1) &&
         document.clientWidth == state.clientWidth && document.clientHeight == state.clientHeight;
}

void UndoHistory::Push(const TMDIChild& document, std::string name, DocumentState before) {
  // The reference stays valid through Trim, which empties step lists but leaves the map entries in
  // place.
  Steps& steps = steps_[&document];
  while (!steps.redo.empty()) DropStep(steps.redo);
  // The size is read before the move below empties the state.
  bytes_ += before.Bytes();
  steps.undo.push_back({std::move(name), std::move(before), ++serial_});
  // The new step has the highest serial, so it goes last, but it does go if it exceeds the limit
  // alone.
  Trim();
}

void UndoHistory::Forget(const TMDIChild& document) {
  auto it = steps_.find(&document);
  if (it == steps_.end()) return;
  while (!it->second.undo.empty()) DropStep(it->second.undo);
  while (!it->second.redo.empty()) DropStep(it->second.redo);
  steps_.erase(it);
}

// The pointer refers into the step itself, so it holds only until the document's steps next
// change.
const std::string* UndoHistory::UndoName(const TMDIChild& document) const {
  auto it = steps_.find(&document);
  return it == steps_.end() || it->second.undo.empty() ? nullptr : &it->second.undo.back().name;
}

const std::string* UndoHistory::RedoName(const TMDIChild& document) const {
  auto it = steps_.find(&document);
  return it == steps_.end() || it->second.redo.empty() ? nullptr : &it->second.redo.back().name;
}

bool UndoHistory::Undo(TMDIChild& document) {
  auto it = steps_.find(&document);
  if (it == steps_.end() || !Move(document, it->second.undo, it->second.redo)) return false;
  Trim();
  return true;
}

bool UndoHistory::Redo(TMDIChild& document) {
  auto it = steps_.find(&document);
  if (it == steps_.end() || !Move(document, it->second.redo, it->second.undo)) return false;
  Trim();
  return true;
}

void UndoHistory::Exchange(TMDIChild& document, DocumentState& state) {
  std::swap(document.Image1.picture, state.image1);
  std::swap(document.Image2.picture, state.image2);
  std::swap(document.deferredCopy, state.deferredCopy);
  std::swap(document.clientWidth, state.clientWidth);
  std::swap(document.clientHeight, state.clientHeight);
  document.Image1.SetPlace(0, 0, document.Image1.picture.Width(), document.Image1.picture.Height());
  // Read after the swaps, so it describes the incoming state. While the copy is deferred, its
  // recorded size places Image2, not that of the unmade picture.
  const bool deferred = document.deferredCopy.of != DeferredCopy::Of::Nothing;
  document.Image2.SetPlace(0, 0, deferred ? document.deferredCopy.width : document.Image2.picture.Width(),
                           deferred ? document.deferredCopy.height : document.Image2.picture.Height());
}

bool UndoHistory::Move(TMDIChild& document, std::vector<Step>& from, std::vector<Step>& to) {
  if (from.empty()) return false;
  // The step takes the present state and the document the step's (when the sizes
  // differ, the caller trims the history afterwards).
  Step& step = from.back();
  Exchange(document, step.state);
  // The step keeps its serial when it changes stacks, so its age for trimming stays that of its
  // recording.
  to.push_back(std::move(step));
  from.pop_back();
  return true;
}

void UndoHistory::DropStep(std::vector<Step>& steps) {
  // Subtracted before the erase, while the state still exists; the list must not be empty.
  bytes_ -= steps.front().state.Bytes();
  steps.erase(steps.begin());
}

void UndoHistory::Trim() {
  // Recount: an undo or redo of a step whose pictures changed size changes the bytes.
  bytes_ = 0;
  for (const auto& [document, steps] : steps_) {
    for (const Step& s : steps.undo) bytes_ += s.state.Bytes();
    for (const Step& s : steps.redo) bytes_ += s.state.Bytes();
  }
  // With steps 1, 2 and 3 of one document and the last two undone, undo holds 1 and redo holds 3,
  // 2: they go in the order 1, 3, 2, so the remaining steps still join up with the present.
  while (bytes_ > limit_) {
    // Only the ends of a document's steps can go: its oldest undo step and the redo step
    // farthest from its present. Of these, the one recorded first goes.
    std::vector<Step>* oldest = nullptr;
    for (auto& [document, steps] : steps_)
      for (std::vector<Step>* end : {&steps.undo, &steps.redo})
        if (!end->empty() && (!oldest || end->front().serial < oldest->front().serial)) oldest = end;
    if (!oldest) break;
    DropStep(*oldest);
  }
}
