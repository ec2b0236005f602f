#pragma once
// Variants of the current settings: the full-size run of the current type from several
// states of the random sequence, side by side. Each variant runs in a program of its own
// (its own panels, set as the main window's are, and its own copy of the sequence) on a
// thread of its own, so the variants run at once; a modifier's variants run on copies of
// the active picture. What a variant made is what OK would make from its state.
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/Recipe.h"
#include "document/Picture.h"
#include "document/UndoHistory.h"
#include "platform/Progress.h"
#include "random/Zufall.h"

class TMainForm;
struct BackgroundType;

// The states of `count` variants: with `withCurrent` the first is `current` itself; every
// other one keeps its constant and takes as its variables the fractions of 65536 times
// three numbers that `deriver` draws, from phase 0. Deriving goes on in `deriver`, so a next call gives new states.
std::vector<TZufall> DerivedStates(const TZufall& current, int count, bool withCurrent, TZufall& deriver);

struct Variant {
  TZufall state;                   // the sequence just before its run
  RecipeRun run;                   // its run: the settings and that state
  Picture picture;                 // what it made; empty when it made none
  std::string status;              // its status line afterwards ("Fertig", an error, "Abgebrochen")
  double seconds = 0;              // the time its run took
  std::atomic<bool> ended{false};  // picture, status and seconds are final
  // How far its run is, 0 to 100 (from any thread).
  int Percent() const;

 private:
  friend class VariantRuns;
  mutable std::mutex lock_;
  RunProgress* running_ = nullptr;  // the run under way, while there is one
  bool cancelled_ = false;
};

class VariantRuns {
 public:
  VariantRuns() = default;
  VariantRuns(const VariantRuns&) = delete;
  VariantRuns& operator=(const VariantRuns&) = delete;
  ~VariantRuns();

  // Takes the current type's settings (and for a modifier a copy of the active picture)
  // from the main window. False when the current type has no full-size run, or a
  // modifier has no picture to run on.
  bool Prepare(TMainForm& form);
  // Runs a variant from each state, as many at once as AtOnce() allows, each on a thread
  // of its own; returns at once. The variants of an earlier start are cancelled first.
  // `ended` runs on the variant's thread once it has run, before it counts as ended (the
  // batch command saves its file there, beside the other runs).
  void Start(const std::vector<TZufall>& states, std::function<void(Variant&)> ended = {});
  // Asks every variant to stop; the ones that stop say "Abgebrochen".
  void Cancel();
  // Waits until every variant has ended.
  void Wait();
  bool Ended() const;
  const std::vector<std::unique_ptr<Variant>>& Variants() const { return variants_; }
  // How many variants run at once: all of them, unless their pictures (each with its
  // working copy and what a run keeps beside it) would go beyond the undo memory bound.
  int AtOnce() const;
  const BackgroundType* Type() const { return type_; }
  bool Modifier() const { return modifier_; }

 private:
  void RunOne(Variant& variant) const;

  const BackgroundType* type_ = nullptr;
  std::vector<CommandWords> settings_;
  std::string okButton_;
  bool modifier_ = false;
  DocumentState source_;          // the document a modifier runs on
  std::size_t pictureBytes_ = 0;  // of one variant's picture
  std::size_t memoryBound_ = 0;
  std::vector<std::unique_ptr<Variant>> variants_;
  std::function<void(Variant&)> onEnded_;
  std::atomic<std::size_t> next_{0};
  std::vector<std::thread> workers_;
};

// The variants' pictures side by side, each scaled to fit a cell of 256 x 256 pixels (an
// empty cell for one that made none), in rows of about the square root of their count.
Picture ContactSheet(const std::vector<const Picture*>& pictures);
