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
  const Real b = static_cast<Real>(s.cloudiness * 0.01L);
  CloudShape shape;
  shape.count = TruncInt32(static_cast<Extended>(Power(width * height, 0.15)) * 59 * Power(b, 0.7));
  shape.spread = static_cast<Extended>(Power(b, 0.6)) * 0.5L + 1;
  shape.density = 1 + (4 * s.cloudiness) * 0.01L;
  shape.greenRange = 50 - s.weather / 2;
  return shape;
}

struct Cloud {
  int32_t cx, cy, rx, ry;  // centre and half axes in pixels
};

// The draws of one dot, before its place is worked out.
struct DrawnDot {
  Real distance, angle;  // the two NextReal: distance factor and angle, still to be shaped
  uint8_t greenOff, redOn;
  int32_t cloud;
};

// Takes the clouds' draws from the sequence in their order (a cloud's 4, then 4 for each
// of its dots, then the next cloud), a batch of dots at a time. The clouds are kept in
// place, so that other threads may read those drawn while more are added.
class DotDrawer {
 public:
  DotDrawer(TZufall& random, const CloudShape& shape, int32_t width, int32_t height)
      : random_(random), shape_(shape), width_(width), height_(height) {
    clouds_.reserve(static_cast<std::size_t>(std::max(shape.count, 0)));
  }

  const Cloud* Clouds() const { return clouds_.data(); }
  int32_t CloudsBegun() const { return static_cast<int32_t>(clouds_.size()); }

  // Replaces the batch with up to `most` next dots; an empty batch means none is left.
  void Draw(std::vector<DrawnDot>& batch, std::size_t most) {
    batch.clear();
    while (batch.size() < most) {
      if (dotsLeft_ == 0) {
        if (static_cast<int32_t>(clouds_.size()) >= shape_.count) return;
        StartCloud();
        continue;
      }
      DrawnDot d;
      d.distance = random_.NextReal();
      d.angle = random_.NextReal();
      d.greenOff = static_cast<uint8_t>(random_.NextInt(shape_.greenRange));
      d.redOn = static_cast<uint8_t>(random_.NextInt(56));
      d.cloud = static_cast<int32_t>(clouds_.size()) - 1;
      batch.push_back(d);
      --dotsLeft_;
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
    dotsLeft_ = TruncInt32((c.rx * c.ry) * shape_.density * 0.2L);
  }

  TZufall& random_;
  const CloudShape shape_;
  const int32_t width_, height_;
  std::vector<Cloud> clouds_;
  int32_t dotsLeft_ = 0;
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
uint32_t DotPixel(const DrawnDot& d, const Cloud& c, int32_t width, int32_t height, CloudPrecision precision) {
  const DotOffset o = DotOffsetOf(d.distance, d.angle, c.rx, c.ry, precision, true);
  const int32_t row = Wrapped(c.cy, o.rows, height);  // |offset| <= ry
  const int32_t column = Wrapped(c.cx, o.columns, width);
  return static_cast<uint32_t>(row) * static_cast<uint32_t>(width) + static_cast<uint32_t>(column);
}

constexpr std::size_t kBatch = std::size_t{1} << 15;
constexpr int32_t kBlock = 1024;

// A batch of dots with the pixels they land on.
struct Batch {
  std::vector<DrawnDot> dots;
  std::vector<uint32_t> pixels;
};

// The dots are drawn in batches on the calling thread. The places of a batch depend
// only on its own draws and are worked out in parallel while the next batch is drawn and
// the previous one is set; batches are set in the order drawn, dot after dot, so a later
// dot covers an earlier one as in a dot-by-dot pass.
void SprinkleDots(Picture& dots, const CloudShape& shape, TZufall& random, CloudPrecision precision,
                  bool parallel) {
  const int32_t width = dots.Width(), height = dots.Height();
  DotDrawer drawer(random, shape, width, height);
  const Cloud* clouds = drawer.Clouds();
  uint8_t* bytes = dots.Bytes().data();
  auto set = [&](const Batch& b) {
    for (std::size_t i = 0; i < b.pixels.size(); ++i) {
      uint8_t* p = bytes + 3 * static_cast<std::size_t>(b.pixels[i]);
      p[0] = 255;
      p[1] = static_cast<uint8_t>(255 - b.dots[i].greenOff);
      p[2] = static_cast<uint8_t>(200 + b.dots[i].redOn);
    }
  };
  Batch drawing, placing, setting;
  ProgressSteps cloudsDone(shape.count);
  int32_t begun = 0;
  drawer.Draw(placing.dots, kBatch);
  while (!placing.dots.empty()) {
    placing.pixels.resize(placing.dots.size());
    const int32_t blocks = static_cast<int32_t>((placing.dots.size() + kBlock - 1) / kBlock);
    ForEachRowAlongside(
        blocks, parallel,
        [&] {
          set(setting);
          drawer.Draw(drawing.dots, kBatch);
        },
        [&](int32_t block) {
          const std::size_t begin = static_cast<std::size_t>(block) * kBlock;
          const std::size_t end = std::min(placing.dots.size(), begin + kBlock);
          for (std::size_t i = begin; i < end; ++i)
            placing.pixels[i] = DotPixel(placing.dots[i], clouds[placing.dots[i].cloud], width, height, precision);
        });
    std::swap(setting, placing);
    std::swap(placing, drawing);
    cloudsDone.Advance(drawer.CloudsBegun() - begun);
    begun = drawer.CloudsBegun();
  }
  set(setting);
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
