/*
 * Runs one background type from several random states on worker threads and lays the resulting
 * pictures out on one sheet. Prepare copies the settings, the button name and, for a modifier, the
 * document out of the main form, so the workers need nothing from it afterwards. Start builds the
 * whole list of variants and then the workers, which take indices from a shared counter and pass
 * each variant to RunOne. A variant's lock guards its run pointer and cancel flag, which Percent
 * and Cancel use from other threads. Prepare has to succeed before Start, and results are final
 * once a variant has ended.
 */
#include "app/Variants.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <sstream>

#include "app/MainForm.h"
#include "app/RecipeJournal.h"
#include "app/ScriptRunner.h"
#include "app/TypeTable.h"
#include "platform/NumberText.h"

namespace {

// Passes the variant's run on to the variant, which watches and cancels it.
class VariantHost : public RunHost {
 public:
  // Run does the work on the calling thread. The callback gets the progress before it and null
  // once the work has returned, so the pointer is held only while the run is under way.
  explicit VariantHost(std::function<void(RunProgress*)> running) : running_(std::move(running)) {}
  void Run(RunProgress& progress, bool, const std::function<void()>& work) override {
    running_(&progress);
    work();
    running_(nullptr);
  }

 private:
  std::function<void(RunProgress*)> running_;
};

// The size a create panel's edits ask for, or 0.
std::size_t AskedBytes(const Edit& width, const Edit& height) {
  // The condition is a negated "in range", so a NaN is refused as well. Sides are cut to whole
  // pixels at 3 bytes each: 800 x 600 gives 1,440,000.
  const std::optional<Extended> w = ParseExtended(width.Text()), h = ParseExtended(height.Text());
  if (!w || !h || !(*w > 0 && *w <= Picture::kMaxSide && *h > 0 && *h <= Picture::kMaxSide)) return 0;
  return static_cast<std::size_t>(*w) * static_cast<std::size_t>(*h) * 3;
}

}  // namespace

std::vector<TZufall> DerivedStates(const TZufall& current, int count, bool withCurrent, TZufall& deriver) {
  std::vector<TZufall> states;
  for (int i = 0; i < count; ++i) {
    if (i == 0 && withCurrent) {
      states.push_back(current);
      continue;
    }
    // The low digits of three members: a place of the sequence far from the current one
    // (the members themselves are what the current state delivers next).
    auto far = [&] { return StoredFraction(static_cast<Extended>(deriver.NextReal()) * 65536.0L); };
    // Separate initialisers fix the order of the draws; as arguments of one call their order would
    // be open, and the same deriver could give other states.
    const Real v1 = far(), v2 = far(), v3 = far();
    TZufall state;
    state.SetState(current.Constant, v1, v2, v3, 0);
    states.push_back(state);
  }
  return states;
}

// `ended` alone gives 100. Until then the value stops at 99, because the end callback may still be
// at work after the run. 50 of 200 steps give 25; a total of 0 gives 0.
int Variant::Percent() const {
  if (ended) return 100;
  std::lock_guard<std::mutex> hold(lock_);
  if (!running_) return 0;
  const int64_t total = running_->Total(), done = running_->Done();
  return total > 0 ? static_cast<int>(std::min<int64_t>(99, done * 100 / total)) : 0;
}

// The workers use this object, and destroying a thread that is not joined would end the program.
VariantRuns::~VariantRuns() {
  Cancel();
  Wait();
}

bool VariantRuns::Prepare(TMainForm& form) {
  type_ = form.CurrentRow();
  if (!type_ || (!type_->render && !type_->renderWith)) return false;
  modifier_ = type_->category == TypeCategory::Modify || type_->category == TypeCategory::ColourMatrix;
  if (modifier_) {
    const TMDIChild* document = form.ActiveDocument();
    if (!document || document->Image1.picture.Empty()) return false;
    source_ = UndoHistory::Capture(*document);
    pictureBytes_ = source_.image1.Bytes().size();
  } else {
    const TypeCategory c = type_->category;
    // The colour matrix is a modifier and never gets here, so the last case is the formula
    // picture.
    pictureBytes_ = c == TypeCategory::Create        ? AskedBytes(form.EditG1M1, form.EditG2M1)
                    : c == TypeCategory::SolidColour ? AskedBytes(form.EditG1M3, form.EditG2M3)
                                                     : AskedBytes(form.EditG1M4, form.EditG2M4);
  }
  const RecipeRun run = RunOfSettings(form, *type_, *form.Zufall);
  settings_ = run.settings;
  okButton_ = run.action.at(1);
  memoryBound_ = form.History.Limit();
  return true;
}

// With a bound of 64,000,000 bytes, 800 x 600 pictures need 4,320,000 each, so 14 fit, or fewer if
// there are fewer variants. One always runs, even beyond the bound. An unknown size of 0 counts as
// one byte, which also avoids dividing by zero.
int VariantRuns::AtOnce() const {
  const std::size_t count = std::max<std::size_t>(1, variants_.size());
  // A picture, its working copy and the copy a run keeps to put back on a cancel.
  const std::size_t each = std::max<std::size_t>(1, pictureBytes_ * 3);
  return static_cast<int>(std::clamp<std::size_t>(memoryBound_ / each, 1, count));
}

void VariantRuns::Start(const std::vector<TZufall>& states, std::function<void(Variant&)> ended) {
  // Earlier workers still refer to the old variants and callback, so they must be joined before
  // either is replaced.
  Cancel();
  Wait();
  variants_.clear();
  onEnded_ = std::move(ended);
  for (const TZufall& state : states) {
    auto variant = std::make_unique<Variant>();
    variant->state = state;
    variant->run.settings = settings_;
    variant->run.state = StateTexts(state);
    variant->run.action = {"click", okButton_};
    variants_.push_back(std::move(variant));
  }
  next_ = 0;
  // AtOnce counts the variants, so the list is filled first; it must not change once a worker
  // runs.
  for (int i = 0; i < AtOnce(); ++i)
    workers_.emplace_back([this] {
      // Each index goes to exactly one worker. With five variants and two workers, whichever is
      // free first takes index 2.
      for (std::size_t at; (at = next_.fetch_add(1)) < variants_.size();) RunOne(*variants_[at]);
    });
}

void VariantRuns::RunOne(Variant& variant) const {
  {
    std::lock_guard<std::mutex> hold(variant.lock_);
    // Cancelled before its turn: no program is built and the end callback is not called.
    if (variant.cancelled_) {
      variant.status = "Abgebrochen";
      variant.ended = true;
      return;
    }
  }
  const auto start = std::chrono::steady_clock::now();
  try {
    std::ostringstream out;
    ScriptRunner runner(out);
    TMainForm& form = runner.program().MainForm;
    VariantHost host([&](RunProgress* run) {
      std::lock_guard<std::mutex> hold(variant.lock_);
      variant.running_ = run;
      // A cancel may come after the check above but before the run exists. It has then only set
      // the flag, which is passed on here under the same lock.
      if (run && variant.cancelled_) run->Cancel();
    });
    form.SetRunHost(&host);
    if (modifier_) {
      // The active document as it is, its working picture too.
      DocumentState state = source_;
      UndoHistory::Exchange(form.CreateDocument("BG"), state);
    }
    for (const CommandWords& words : variant.run.settings) runner.Run(words);
    // The state is set after the settings, so nothing they draw can shift the sequence the click
    // starts from.
    runner.Run({"generator", variant.run.state[0], variant.run.state[1], variant.run.state[2], variant.run.state[3],
                variant.run.state[4]});
    runner.Run(variant.run.action);
    // Copied out because the form goes away with the runner at the end of this block.
    if (const TMDIChild* made = form.ActiveDocument()) variant.picture = made->Image1.picture;
    variant.status = form.StatusText();
  } catch (const std::exception& e) {
    // An exception must not leave the thread, which would end the program; it becomes the
    // variant's status.
    variant.picture = Picture();
    variant.status = e.what();
  }
  // Taken before the callback, so the time for writing a file is not included.
  variant.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  try {
    if (onEnded_) onEnded_(variant);
  } catch (const std::exception& e) {
    variant.status = e.what();  // out of memory while writing its file
  }
  // Set last: a thread that sees it true also sees the final picture, status and seconds.
  variant.ended = true;
}

// Only asks and does not wait. The flag reaches variants not yet started, the pointer those
// already running.
void VariantRuns::Cancel() {
  for (const auto& variant : variants_) {
    std::lock_guard<std::mutex> hold(variant->lock_);
    variant->cancelled_ = true;
    if (variant->running_) variant->running_->Cancel();
  }
}

void VariantRuns::Wait() {
  for (std::thread& worker : workers_) worker.join();
  workers_.clear();
}

// True for an empty list too. Workers may still be finishing, so Wait is needed even after this.
bool VariantRuns::Ended() const {
  return std::all_of(variants_.begin(), variants_.end(), [](const auto& v) { return v->ended.load(); });
}

namespace {

constexpr int32_t kCell = 256, kGap = 8;

// The picture scaled down to fit a cell (never up), each pixel the mean of the source
// pixels it covers.
Picture Thumbnail(const Picture& picture) {
  const int32_t w = picture.Width(), h = picture.Height();
  // The longer side is limited to 256 and the other follows: 1000 x 500 becomes 256 x 128. A very
  // thin picture keeps at least one pixel. The picture must not be empty, as its longer side is a
  // divisor.
  const int64_t scaledW = w >= h ? std::min(w, kCell) : std::max<int64_t>(1, int64_t{w} * std::min(h, kCell) / h);
  const int64_t scaledH = w >= h ? std::max<int64_t>(1, int64_t{h} * std::min(w, kCell) / w) : std::min(h, kCell);
  Picture out(static_cast<int32_t>(scaledW), static_cast<int32_t>(scaledH));
  for (int32_t y = 0; y < out.Height(); ++y) {
    // For 500 rows scaled to 128, row 0 covers source rows 0 to 2 and row 1 covers 3 to 6: the
    // bands meet without gap or overlap.
    const int32_t y0 = static_cast<int32_t>(int64_t{y} * h / scaledH);
    const int32_t y1 = std::max(y0 + 1, static_cast<int32_t>(int64_t{y + 1} * h / scaledH));
    uint8_t* row = out.Row(y);
    for (int32_t x = 0; x < out.Width(); ++x) {
      const int32_t x0 = static_cast<int32_t>(int64_t{x} * w / scaledW);
      const int32_t x1 = std::max(x0 + 1, static_cast<int32_t>(int64_t{x + 1} * w / scaledW));
      uint64_t sum[3] = {0, 0, 0};
      for (int32_t sy = y0; sy < y1; ++sy) {
        const uint8_t* source = picture.Row(sy);
        for (int32_t sx = x0; sx < x1; ++sx)
          for (int c = 0; c < 3; ++c) sum[c] += source[3 * sx + c];
      }
      const uint64_t n = static_cast<uint64_t>(y1 - y0) * static_cast<uint64_t>(x1 - x0);
      // Adding half of `n` rounds to nearest: a sum of 10 over 4 pixels gives 3.
      for (int c = 0; c < 3; ++c) row[3 * x + c] = static_cast<uint8_t>((sum[c] + n / 2) / n);
    }
  }
  return out;
}

}  // namespace

Picture ContactSheet(const std::vector<const Picture*>& pictures) {
  const int32_t count = std::max<int32_t>(1, static_cast<int32_t>(pictures.size()));
  // Five pictures give 3 columns and 2 rows, a sheet of 800 x 536. An empty list still gives one
  // blank cell.
  const int32_t columns = static_cast<int32_t>(std::ceil(std::sqrt(static_cast<double>(count))));
  const int32_t rows = (count + columns - 1) / columns;
  Picture sheet(kGap + columns * (kCell + kGap), kGap + rows * (kCell + kGap));
  for (int32_t y = 0; y < sheet.Height(); ++y) std::fill_n(sheet.Row(y), sheet.RowBytes(), uint8_t{0xC0});
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    if (!pictures[i] || pictures[i]->Empty()) continue;
    const Picture thumb = Thumbnail(*pictures[i]);
    // Centred in its cell: with 3 columns, picture 4 at 256 x 128 starts at left 272, top 336.
    const int32_t left = kGap + static_cast<int32_t>(i) % columns * (kCell + kGap) + (kCell - thumb.Width()) / 2;
    const int32_t top = kGap + static_cast<int32_t>(i) / columns * (kCell + kGap) + (kCell - thumb.Height()) / 2;
    for (int32_t y = 0; y < thumb.Height(); ++y)
      std::copy_n(thumb.Row(y), thumb.RowBytes(), sheet.Row(top + y) + 3 * left);
  }
  return sheet;
}
