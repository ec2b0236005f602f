#pragma once
// The undo and redo steps of the documents. A step keeps what a modifier may change in
// its document: both pictures with their sizes and the client size. Undo and redo swap a
// step with the document's state, so they cost no copy; only recording a step copies
// the two pictures (a deferred working copy stays deferred in the step). All steps of
// all documents together stay within a limit in bytes, a deferred working copy counted
// as if it were made: the oldest steps go first, and a document whose state alone is
// larger than the limit keeps no steps at all.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "document/MDIChild.h"
#include "document/Picture.h"

struct DocumentState {
  Picture image1, image2;
  DeferredCopy deferredCopy;  // what image2 stands for while it is not made
  int clientWidth = 0, clientHeight = 0;
  std::size_t Bytes() const { return image1.Bytes().size() + image2.Bytes().size() + deferredCopy.Bytes(); }
};

class UndoHistory {
 public:
  static constexpr std::size_t kDefaultLimit = std::size_t{1} << 30;
  explicit UndoHistory(std::size_t limitBytes = kDefaultLimit) : limit_(limitBytes) {}

  std::size_t Limit() const { return limit_; }
  void SetLimit(std::size_t limitBytes);
  // Bytes held by all steps.
  std::size_t Bytes() const { return bytes_; }

  // True when a step of the document's present state fits within the limit.
  bool Fits(const TMDIChild& document) const;
  // A copy of the document's present state (throws std::bad_alloc when memory runs out).
  static DocumentState Capture(const TMDIChild& document);
  // True when the document's present state equals `state`.
  static bool Same(const TMDIChild& document, const DocumentState& state);
  // The document takes `state` and `state` the document's present state.
  static void Exchange(TMDIChild& document, DocumentState& state);

  // A new step named `name` whose state `before` is the document's state before its
  // change: the document's redo steps go, then the oldest steps until all fit.
  void Push(const TMDIChild& document, std::string name, DocumentState before);
  // The document keeps no steps (closed, or too large for a history).
  void Forget(const TMDIChild& document);

  // The name of the step that undo (redo) would undo (redo), or nullptr.
  const std::string* UndoName(const TMDIChild& document) const;
  const std::string* RedoName(const TMDIChild& document) const;
  // Swap the latest step with the document's state; false when there is none.
  bool Undo(TMDIChild& document);
  bool Redo(TMDIChild& document);

 private:
  struct Step {
    std::string name;
    DocumentState state;
    uint64_t serial;  // order of recording, across all documents
  };
  struct Steps {
    std::vector<Step> undo;  // oldest first
    std::vector<Step> redo;  // the farthest from the present first
  };
  static bool Move(TMDIChild& document, std::vector<Step>& from, std::vector<Step>& to);
  void DropStep(std::vector<Step>& steps);
  // Drops the oldest steps until the history fits.
  void Trim();

  std::size_t limit_;
  std::size_t bytes_ = 0;
  uint64_t serial_ = 0;
  std::map<const TMDIChild*, Steps> steps_;
};
