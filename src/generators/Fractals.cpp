#include "generators/Fractals.h"

#include <algorithm>
#include <optional>
#include <string>

#include "document/MDIChild.h"
#include "panels/Panels.h"
#include "generators/EscapeTime.h"
#include "platform/Checked.h"
#include "platform/NumberText.h"

namespace {

using namespace escape_time;

// The text is parsed at Extended precision and narrowed once to T, so preview and full size start
// from the same parsed value.
template <class T>
T ReadNumber(const Edit& edit) {
  return StoreAs<T>(SettingToExtended(edit.Text()));
}

template <class T>
Settings<T> ReadSettings(const TPanels& form) {
  Settings<T> s;
  s.x1 = ReadNumber<T>(form.EditX1M1);
  s.x2 = ReadNumber<T>(form.EditX2M1);
  s.y1 = ReadNumber<T>(form.EditY1M1);
  s.y2 = ReadNumber<T>(form.EditY2M1);
  s.c = {ReadNumber<T>(form.EditW1M1), ReadNumber<T>(form.EditW2M1)};
  s.steps = static_cast<int>(kFractalSteps(form.ScrollBar2M1.Position()));
  s.colourShift = form.ScrollBar1M1.Position();
  s.choice = form.RadioButton3M1.Checked() ? 3 : form.RadioButton2M1.Checked() ? 2 : 1;
  return s;
}

// How a type maps its pixels at full size: every type but "Fraktal Typ 4" puts the
// corner pixels on the window's corners; that one divides by the size instead, so its
// last column and row lie one step short of X2 and Y1.
enum class FullSizeMapping { Corners, OneStepShort };

template <template <class> class Sequence, class T>
void Draw(const TPanels& form, Picture& picture, int width, int height, bool oneStepShort, bool bottomUp) {
  // The settings are read before DrawPass starts, so an entry that throws here leaves the picture
  // untouched.
  const Pass<T> pass = Pass<T>::template Make<Sequence>(ReadSettings<T>(form), width, height, oneStepShort);
  DrawPass<Sequence>(pass, picture, bottomUp);
}

// The type's sequence with its row order, full-size mapping and preview failure rule.
template <template <class> class Sequence>
struct Fractal {
  bool bottomUp;               // types 8 and 10 visit the rows from the bottom upwards
  // Used by Render alone. With X1 = -1, X2 = 1 and a width of 100, Corners steps by 2/99 and ends
  // on 1, while OneStepShort steps by 2/100 and ends on 0.98.
  FullSizeMapping mapping;
  bool previewErrorsEscape;    // types 8 and 10 report preview errors to the caller

  // The preview: the same pass in 32-bit reals on the top-left 25 x 25 pixels of Image3.
  void Preview(TPanels& form) const {
    ImageControl& image = form.Image3;
    const int width = std::min(image.Place().width, image.picture.Width());
    const int height = std::min(image.Place().height, image.picture.Height());
    try {
      Draw<Sequence, Single>(form, image.picture, width, height, false, bottomUp);
    } catch (const std::exception&) {
      if (!previewErrorsEscape) {
        form.ShowStatus(StatusCode::BadSize);
        return;
      }
      image.Repaint();
      throw;
    }
    image.Repaint();
  }

  bool Render(TMDIChild& document, TPanels& form) const {
    Picture& picture = document.Image1.picture;
    // Nothing is caught here: an exception leaves before the repaint, and true is returned only
    // after a complete pass.
    Draw<Sequence, Real>(form, picture, picture.Width(), picture.Height(), mapping == FullSizeMapping::OneStepShort,
                         bottomUp);
    document.Repaint();
    return true;
  }
};

// The values follow the field order. The first and last are both bool, so exchanging them would
// still compile.
constexpr Fractal<JuliaSequence> kJulia{false, FullSizeMapping::Corners, false};
constexpr Fractal<PearSequence> kPear{false, FullSizeMapping::Corners, false};
constexpr Fractal<Fractal3Sequence> kFractal3{false, FullSizeMapping::Corners, false};
constexpr Fractal<Fractal4Sequence> kFractal4{false, FullSizeMapping::OneStepShort, false};
constexpr Fractal<Fractal5Sequence> kFractal5{true, FullSizeMapping::Corners, true};
constexpr Fractal<Fractal6Sequence> kFractal6{true, FullSizeMapping::Corners, true};

}  // namespace

void PreviewJuliaSet(TPanels& form) { kJulia.Preview(form); }
bool RenderJuliaSet(TMDIChild& document, TPanels& form) { return kJulia.Render(document, form); }

void PreviewPearSet(TPanels& form) { kPear.Preview(form); }
bool RenderPearSet(TMDIChild& document, TPanels& form) { return kPear.Render(document, form); }

void PreviewFractal3(TPanels& form) { kFractal3.Preview(form); }
bool RenderFractal3(TMDIChild& document, TPanels& form) { return kFractal3.Render(document, form); }

void PreviewFractal4(TPanels& form) { kFractal4.Preview(form); }
bool RenderFractal4(TMDIChild& document, TPanels& form) { return kFractal4.Render(document, form); }

void PreviewFractal5(TPanels& form) { kFractal5.Preview(form); }
bool RenderFractal5(TMDIChild& document, TPanels& form) { return kFractal5.Render(document, form); }

void PreviewFractal6(TPanels& form) { kFractal6.Preview(form); }
bool RenderFractal6(TMDIChild& document, TPanels& form) { return kFractal6.Render(document, form); }
