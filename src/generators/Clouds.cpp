#include "generators/Clouds.h"

#include <algorithm>
#include <vector>

#include "document/Helpers.h"
#include "document/MDIChild.h"
#include "panels/Panels.h"
#include "panels/PreviewFrame.h"
#include "platform/Checked.h"
#include "platform/Maths.h"
#include "platform/ParallelRows.h"
#include "platform/Progress.h"
#include "random/Zufall.h"

namespace {

Colour SkyColour(int32_t weather) { return RGBColour(150, 150 + weather, 155 + weather); }

// What all clouds of a run share.
struct CloudShape {
  int32_t count;        // N = Trunc(Power(W x H, 0.15) x 59 x Power(B x 0.01, 0.7))
  Extended spread;      // Power(B x 0.01, 0.6) x 0.5 + 1: the half axes' range per pixel of side
  Extended density;     // 1 + 4 x B x 0.01 (4 x B an integer): dots per area
  int32_t greenRange;   // 50 - F div 2: a dot's green lies 0 .. range - 1 below 255
};

CloudShape ShapeOf(int32_t width, int32_t height, const CloudSettings& s) {
  const Real b = static_cast<Real>(s.cloudiness * Extended{0.01L});
  CloudShape shape;
  shape.count = TruncInt32(static_cast<Extended>(Power(width * height, 0.15)) * 59 * Power(b, 0.7));
  shape.spread = static_cast<Extended>(Power(b, 0.6)) * 0.5L + 1;
  shape.density = 1 + (4 * s.cloudiness) * Extended{0.01L};
  shape.greenRange = 50 - s.weather / 2;
  return shape;
}

struct Cloud {
  int32_t cx, cy, rx, ry;  // centre and half axes in pixels
};

// Takes the clouds' draws from the sequence in their order (a cloud's 4, then 4 for each
// of its dots, then the next cloud), a batch of dots at a time. Only a cloud's own four
// draws are looked at here; its dots' draws are stored as they come, four members a dot
// (distance, angle, green, red), for other threads to turn into dots. The clouds are kept
// in place, so that other threads may read those drawn while more are added.
class DotDrawer {
 public:
  // The dots of a batch from `first` on belong to `cloud`.
  struct Segment {
    uint32_t first;
    int32_t cloud;
  };
  struct Batch {
    std::vector<Real> draws;  // four a dot
    std::vector<Segment> segments;
    uint32_t dots = 0;
  };

  DotDrawer(TZufall& random, const CloudShape& shape, int32_t width, int32_t height)
      : random_(random), shape_(shape), width_(width), height_(height) {
    clouds_.reserve(static_cast<std::size_t>(std::max(shape.count, 0)));
  }

  const Cloud* Clouds() const { return clouds_.data(); }
  int32_t CloudsBegun() const { return static_cast<int32_t>(clouds_.size()); }

  // Fills the batch with up to `most` next dots; an empty batch means none is left.
  void Draw(Batch& batch, uint32_t most) {
    batch.draws.resize(4 * static_cast<std::size_t>(most));
    batch.segments.clear();
    batch.dots = 0;
    if (dotsLeft_ > 0) batch.segments.push_back({0, CloudsBegun() - 1});
    while (batch.dots < most) {
      if (dotsLeft_ == 0) {
        if (CloudsBegun() >= shape_.count) return;
        StartCloud();
        batch.segments.push_back({batch.dots, CloudsBegun() - 1});
        continue;
      }
      const uint32_t take = std::min(dotsLeft_, most - batch.dots);
      random_.NextReals(batch.draws.data() + 4 * static_cast<std::size_t>(batch.dots), 4 * std::size_t{take});
      batch.dots += take;
      dotsLeft_ -= take;
    }
  }

 private:
  void StartCloud() {
    Cloud c;
    c.cx = random_.NextInt(width_);
    c.cy = random_.NextInt(height_);
    c.rx = random_.NextInt(TruncInt32(shape_.spread * width_ * 1 / 11)) + 1;
    c.ry = random_.NextInt(TruncInt32(shape_.spread * height_ * 1 / 11)) + 1;
    clouds_.push_back(c);
    dotsLeft_ = static_cast<uint32_t>(std::max(TruncInt32((c.rx * c.ry) * shape_.density * 0.2L), 0));
  }

  TZufall& random_;
  const CloudShape shape_;
  const int32_t width_, height_;
  std::vector<Cloud> clouds_;
  uint32_t dotsLeft_ = 0;
};

// (centre + offset) mod size for an offset of less than a size: one step at most.
int32_t Wrapped(int32_t centre, int64_t offset, int32_t size) {
  int64_t v = centre + offset;
  if (v < 0) v += size;
  else if (v >= size) v -= size;
  return v >= 0 && v < size ? static_cast<int32_t>(v) : WrapIndex(v, size);
}

}  // namespace

DotOffset DotOffsetOf(Real distance, Real angle, int32_t rx, int32_t ry, CloudPrecision precision, bool estimate) {
  auto exact = [&](auto stored) -> DotOffset {
    using T = decltype(stored);
    const T s = static_cast<T>(Power(distance, 1.1));
    const T theta = static_cast<T>(static_cast<Extended>(angle) * 2 * kPi);
    return {RoundSignedSmall(Sin(theta) * ry * s), RoundSignedSmall(Cos(theta) * rx * s)};
  };
  if (precision == CloudPrecision::Single) return exact(Single{});
  if (estimate) {
    // The sine, cosine and power in 64-bit reals are within 2^-51 of those of the exact
    // pass, so the offsets (at most 2^15) are within 2^-35 of its products.
    const Real theta = static_cast<Real>(static_cast<Extended>(angle) * 2 * kPi);
    const double s = PowEstimate(distance, 1.1);
    DotOffset o;
    if (NearestFromEstimate(SinEstimate(theta) * ry * s, o.rows) &&
        NearestFromEstimate(CosEstimate(theta) * rx * s, o.columns))
      return o;
  }
  return exact(Real{});
}

namespace {

// The pixel a dot lands on, as an index into the picture's pixels, wrapped around the
// edges.
uint32_t DotPixel(Real distance, Real angle, const Cloud& c, int32_t width, int32_t height,
                  CloudPrecision precision) {
  const DotOffset o = DotOffsetOf(distance, angle, c.rx, c.ry, precision, true);
  const int32_t row = Wrapped(c.cy, o.rows, height);  // |offset| <= ry
  const int32_t column = Wrapped(c.cx, o.columns, width);
  return static_cast<uint32_t>(row) * static_cast<uint32_t>(width) + static_cast<uint32_t>(column);
}

// The batches grow from the first, which is drawn before any helper can start, to the
// largest, so that the calling thread meets the helpers at few ends of batches: a helper
// that another process holds up keeps it waiting there.
constexpr uint32_t kFirstBatch = uint32_t{1} << 12, kLargestBatch = uint32_t{1} << 18;
constexpr uint32_t kBlock = 1024;

// A dot ready to be set: its pixel and the two bytes that vary.
struct PlacedDot {
  uint32_t pixel;
  uint8_t green, red;
};

// The calling thread does only what must be serial: it takes the draws from the
// sequence, a batch of dots at a time. Meanwhile the helpers turn the batch drawn before
// into dots (their places and colours depend only on that batch's draws and its clouds)
// and set the batch before that into the picture. Batches are set in the order drawn,
// dot after dot within each band of rows, so a later dot covers an earlier one as in a
// dot-by-dot pass.
void SprinkleDots(Picture& dots, const CloudShape& shape, TZufall& random, CloudPrecision precision,
                  bool parallel) {
  const int32_t width = dots.Width(), height = dots.Height();
  DotDrawer drawer(random, shape, width, height);
  const Cloud* clouds = drawer.Clouds();
  uint8_t* bytes = dots.Bytes().data();
  // Bands of rows that are set side by side.
  const int32_t bands = parallel ? std::min(height, 4) : 1;
  struct Stage {
    DotDrawer::Batch drawn;
    std::vector<PlacedDot> placed;
  };
  Stage drawing, placing, setting;
  auto place = [&](int32_t block) {
    const DotDrawer::Batch& b = placing.drawn;
    const uint32_t begin = static_cast<uint32_t>(block) * kBlock, end = std::min(b.dots, begin + kBlock);
    auto segment = std::upper_bound(b.segments.begin(), b.segments.end(), begin,
                                    [](uint32_t i, const DotDrawer::Segment& s) { return i < s.first; }) - 1;
    for (uint32_t i = begin; i < end; ++i) {
      while (segment + 1 != b.segments.end() && segment[1].first <= i) ++segment;
      const Real* d = b.draws.data() + 4 * static_cast<std::size_t>(i);
      placing.placed[i] = {DotPixel(d[0], d[1], clouds[segment->cloud], width, height, precision),
                           static_cast<uint8_t>(255 - TZufall::ScaledMember(shape.greenRange, d[2])),
                           static_cast<uint8_t>(200 + TZufall::ScaledMember(56, d[3]))};
    }
  };
  auto set = [&](int32_t band) {
    const uint64_t first = static_cast<uint64_t>(height) * band / bands * width;
    const uint64_t last = static_cast<uint64_t>(height) * (band + 1) / bands * width;
    for (const PlacedDot& d : setting.placed) {
      if (d.pixel < first || d.pixel >= last) continue;
      uint8_t* p = bytes + 3 * static_cast<std::size_t>(d.pixel);
      p[0] = 255;
      p[1] = d.green;
      p[2] = d.red;
    }
  };
  ProgressSteps cloudsDone(shape.count);
  int32_t begun = 0;
  uint32_t batch = kFirstBatch;
  drawer.Draw(placing.drawn, batch);
  while (placing.drawn.dots > 0 || !setting.placed.empty()) {
    placing.placed.resize(placing.drawn.dots);
    const int32_t blocks = static_cast<int32_t>((placing.drawn.dots + kBlock - 1) / kBlock);
    ForEachRowAlongside(
        blocks + bands, parallel,
        [&] {
          batch = std::min(2 * batch, kLargestBatch);
          drawer.Draw(drawing.drawn, batch);
        },
        [&](int32_t task) { task < blocks ? place(task) : set(task - blocks); });
    std::swap(setting, placing);
    std::swap(placing, drawing);
    cloudsDone.Advance(drawer.CloudsBegun() - begun);
    begun = drawer.CloudsBegun();
  }
}

// Round half to even of sum / 4.
uint8_t Quarter(int sum) {
  const int q = sum >> 2, rest = sum & 3;
  return static_cast<uint8_t>(rest > 2 || (rest == 2 && (q & 1)) ? q + 1 : q);
}

}  // namespace

CloudSettings ReadCloudSettings(const TPanels& form) {
  return {form.ScrollBar1M1.Position(), form.ScrollBar2M1.Position()};
}

void DotClouds(Picture& dots, const CloudSettings& settings, TZufall& random, CloudPrecision precision,
               bool parallel) {
  dots.Fill(SkyColour(settings.weather));
  if (dots.Empty()) return;
  SprinkleDots(dots, ShapeOf(dots.Width(), dots.Height(), settings), random, precision, parallel);
}

void AverageClouds(const Picture& dots, Picture& out, bool parallel) {
  const int32_t width = dots.Width(), height = dots.Height();
  ForEachRow(height, parallel, [&](int32_t i) {
    const uint8_t* a = dots.Row(i);
    const uint8_t* b = dots.Row(i + 1 < height ? i + 1 : 0);
    uint8_t* o = out.Row(i);
    for (int32_t j = 0; j < width; ++j) {
      const int32_t k = 3 * j, k2 = 3 * (j + 1 < width ? j + 1 : 0);
      for (int c = 0; c < 3; ++c) o[k + c] = Quarter(a[k2 + c] + a[k + c] + b[k + c] + b[k2 + c]);
    }
  });
}

// The dots go into the strip's hidden Image1, a scratch picture of the preview's corner,
// and their average into Image3.
void PreviewClouds(TPanels& form) {
  DrawPreview(form.Image3, [&](Picture& corner) {
    Picture& dots = form.Image1.picture;
    dots = Picture(corner.Width(), corner.Height());
    DotClouds(dots, ReadCloudSettings(form), *form.Zufall, CloudPrecision::Single, false);
    AverageClouds(dots, corner, false);
  });
}

// The dotted picture stays in the document's working picture.
bool RenderClouds(TMDIChild& document, TPanels& form) {
  PlanPasses(2);
  const CloudSettings settings = ReadCloudSettings(form);
  Picture& visible = document.Image1.picture;
  Picture& dots = document.WorkingPicture();
  if (dots.Width() != visible.Width() || dots.Height() != visible.Height())
    dots = Picture(visible.Width(), visible.Height());
  DotClouds(dots, settings, *form.Zufall, CloudPrecision::Real, InParallel(dots.PixelCount(), kHeavyPixel));
  AverageClouds(dots, visible, InParallel(dots.PixelCount(), kLightPixel));
  document.Repaint();
  return true;
}
