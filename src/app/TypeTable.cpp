/*
 * Binds each background type to the routines that set up its panel, draw its preview and make its
 * full-size picture, and runs the last of these on request. The rows are constant data, so the
 * functions below decide by what a row holds, not by its index. For a full-size run, RunAlgorithm
 * looks at which render pointer the row fills; if that routine takes a value, TypeArgument first
 * reads it from a scroll bar of the form. Nothing is kept between calls.
 */
#include "app/TypeTable.h"

#include "panels/Panels.h"
#include "filters/Blur.h"
#include "filters/BrightnessFilters.h"
#include "filters/ColourFilter.h"
#include "filters/ColourMatrix.h"
#include "filters/ColourRelief.h"
#include "filters/Gilding.h"
#include "filters/LightSpheres.h"
#include "filters/MirrorTiling.h"
#include "filters/WaveSwirl.h"
#include "formula/FormulaPanel.h"
#include "formula/FormulaPicture.h"
#include "generators/Clouds.h"
#include "generators/DropWaves.h"
#include "generators/Fractals.h"
#include "generators/Kaleidoscope.h"
#include "generators/Meshes.h"
#include "generators/Mountains.h"
#include "generators/RegularHills.h"
#include "generators/SolidColour.h"
#include "generators/Space.h"
#include "painters/Drops.h"
#include "painters/Grid.h"
#include "painters/ImpossibleBodies.h"
#include "painters/RandomFigures.h"
#include "painters/RingSystems.h"
#include "painters/Snake.h"
#include "painters/Spheres.h"
#include "painters/Spots.h"
#include "platform/NumberText.h"

// The units of the types add their routines to their rows here.

namespace {
using C = TypeCategory;
using A = ArgumentRule;
using L = ValueLabels;

// Each row stands at the position equal to its index, so a row that is inserted or moved must keep
// the two in step. The positional rows follow the field order of BackgroundType. A type with an
// argument therefore puts nullptr in the render place, so that its routine lands in renderWith:
// types 20, 32, 33 and 34 do this, and just these have a rule other than None. The last three rows
// name their fields because they have no setup routine or labels and fill connect instead. A
// preview may be null, as for types 7 and 36, so test it before calling.
const std::array<BackgroundType, kTypeCount> kTypes = {{
    {0, "Julia-Menge", C::Create, 3, A::None, kFractalLabels, SetupJuliaSettings, PreviewJuliaSet, RenderJuliaSet},
    {1, "Berge und Täler", C::Create, 4, A::None, kMountainsLabels, SetupMountainsSettings, PreviewMountains,
     RenderMountains},
    {2, "Birnen-Menge", C::Create, 3, A::None, kFractalLabels, SetupPearSetSettings, PreviewPearSet, RenderPearSet},
    {3, "Weltraum", C::Create, 4, A::None, kSpaceLabels, SetupSpaceSettings, PreviewSpace, RenderSpace},
    {4, "Fraktal Typ 3", C::Create, 3, A::None, kFractalLabels, SetupFractal3Settings, PreviewFractal3, RenderFractal3},
    {5, "Fraktal Typ 4", C::Create, 3, A::None, kFractalLabels, SetupFractal4Settings, PreviewFractal4, RenderFractal4},
    {6, "Wolken", C::Create, 4, A::None, kCloudsLabels, SetupCloudsSettings, PreviewClouds, RenderClouds},
    {7, "Tropfenwellen", C::Create, 0, A::None, kDropWavesLabels, SetupDropWavesSettings, nullptr, RenderDropWaves},
    {8, "Fraktal Typ 5", C::Create, 3, A::None, kFractalLabels, SetupFractal5Settings, PreviewFractal5, RenderFractal5},
    {9, "Kaleidoskop", C::Create, 4, A::None, kKaleidoscopeLabels, SetupKaleidoscopeSettings, PreviewKaleidoscope,
     RenderKaleidoscope},
    {10, "Fraktal Typ 6", C::Create, 3, A::None, kFractalLabels, SetupFractal6Settings, PreviewFractal6,
     RenderFractal6},
    {11, "Regelmäßige Hügel", C::Create, 3, A::None, kRegularHillsLabels, SetupRegularHillsSettings,
     PreviewRegularHills, RenderRegularHills},
    {12, "Maschen", C::Create, 4, A::None, kMeshesLabels, SetupMeshesSettings, PreviewMeshes, RenderMeshes},
    {13, "Vergolden", C::Modify, 1, A::None, L{}, SetupGildSettings, PreviewGild, GildPicture},
    {14, "Vierfach-Bindung", C::Modify, 1, A::None, L{}, SetupFourfoldSettings, PreviewFourfold, FourfoldTilePicture},
    {15, "Randverwischen", C::Modify, 1, A::None, kEdgeBlurLabels, SetupEdgeBlurSettings, PreviewEdgeBlur, BlurEdges},
    {16, "Gitter", C::Modify, 2, A::None, kGridLabels, SetupGridSettings, PreviewGrid, PaintGrid},
    {17, "Tropfen", C::Modify, 2, A::None, kDropsLabels, SetupDropsSettings, PreviewDrops, PaintDrops},
    {18, "Verwischen", C::Modify, 1, A::None, kBlurLabels, SetupBlurSettings, PreviewBlur, BlurPicture},
    {19, "Unmögliche Körper", C::Modify, 2, A::None, kImpossibleBodiesLabels, SetupImpossibleBodiesSettings,
     PreviewImpossibleBodies, PaintImpossibleBodies},
    {20, "Wirbel", C::Modify, 1, A::SwirlStrength, kSwirlLabels, SetupSwirlSettings, PreviewSwirl, nullptr,
     SwirlPicture},
    {21, "Ringsysteme", C::Modify, 2, A::None, kRingSystemsLabels, SetupRingSystemsSettings, PreviewRingSystems,
     PaintRingSystems},
    {22, "Kongruente Umformung", C::Modify, 1, A::None, kShiftMirrorLabels, SetupShiftMirrorSettings,
     PreviewShiftMirror, ShiftMirrorPicture},
    {23, "Flecken", C::Modify, 2, A::None, kSpotsLabels, SetupSpotsSettings, PreviewSpots, PaintSpots},
    {24, "Kugeln", C::Modify, 2, A::None, kSpheresLabels, SetupSpheresSettings, PreviewSpheres, PaintSpheres},
    {25, "Wellen", C::Modify, 1, A::None, kWaveLabels, SetupWaveSettings, PreviewWave, WavePicture},
    {26, "Zufällige Figuren", C::Modify, 1, A::None, kRandomFiguresLabels, SetupRandomFiguresSettings,
     PreviewRandomFigures, PaintRandomFigures},
    {27, "Schlange", C::Modify, 1, A::None, kSnakeLabels, SetupSnakeSettings, PreviewSnake, PaintSnake},
    {28, "Farbfilter", C::Modify, 5, A::None, kColourFilterLabels, SetupColourFilterSettings, PreviewColourFilter,
     FilterColours},
    {29, "Lichtkugeln", C::Modify, 2, A::None, kLightSpheresLabels, SetupLightSpheresSettings, PreviewLightSpheres,
     LightSpheresPicture},
    {30, "Rhomben", C::Modify, 1, A::None, L{}, SetupRhombSettings, PreviewRhombs, RhombPicture},
    {31, "Farbrelief", C::Modify, 1, A::None, L{}, SetupColourReliefSettings, PreviewColourRelief,
     ColourReliefPicture},
    {32, "Trübung", C::Modify, 1, A::Haze, kHazeLabels, SetupHazeSettings, PreviewHaze, nullptr, HazePicture},
    {33, "Dunkler Hintergrund", C::Modify, 1, A::OneMinusPercent, kDarkenLabels, SetupDarkenSettings, PreviewDarken,
     nullptr, DarkenPicture},
    {34, "Heller Hintergrund", C::Modify, 1, A::OneMinusPercent, kLightenLabels, SetupLightenSettings,
     PreviewLighten, nullptr, LightenPicture},
    {.index = 35, .name = "Einfarbiges Bild erstellen", .category = C::SolidColour, .previewMode = 6,
     .argument = A::None, .preview = PreviewSolidColour, .render = RenderSolidColour,
     .connect = ConnectSolidColourPanel},
    {.index = 36, .name = "Benutzerdef. Erstellen", .category = C::FormulaPicture, .previewMode = 0,
     .argument = A::None, .render = RenderFormulaPicture, .connect = ConnectFormulaPanel},
    {.index = 37, .name = "Benutzerdef. Verändern", .category = C::ColourMatrix, .previewMode = 1,
     .argument = A::None, .preview = PreviewColourMatrix, .render = ApplyColourMatrix,
     .connect = ConnectColourMatrixPanel},
}};
}  // namespace

// Hands out a reference to the one constant table, so a pointer to a row stays valid until the
// program ends.
const std::array<BackgroundType, kTypeCount>& TypeTable() { return kTypes; }

// The L constants keep the arithmetic in long double and the cast rounds to Real once at the end;
// plain double constants could change the last bits of the value and with them the picture.
Real TypeArgument(const BackgroundType& type, const TPanels& form) {
  switch (type.argument) {
    case ArgumentRule::SwirlStrength:
      // Position 0 gives -2, 50 gives 0 and 75 gives 1, so the sign changes at position 50.
      return static_cast<Real>(form.ScrollBar1M2.Position() * 0.04L - 2);
    case ArgumentRule::Haze:
      // Position 35 gives 0.35.
      return static_cast<Real>(form.ScrollBar2M2.Position() * 0.01L);
    case ArgumentRule::OneMinusPercent:
      // Reads the same scroll bar as Haze but runs the other way: position 30 gives 0.7, and
      // position 100 gives 0.
      return static_cast<Real>(1 - form.ScrollBar2M2.Position() * 0.01L);
    case ArgumentRule::None:
      break;
  }
  // Reached for None alone. RunAlgorithm doesn't pass this 0 on for any row of the table, since
  // the rows with renderWith all have a rule.
  return 0;
}

// The scroll bar is read at the moment of the call, so the run uses the position shown then.
bool RunAlgorithm(const BackgroundType& type, TMDIChild& document, TPanels& form) {
  if (type.renderWith) return type.renderWith(document, form, TypeArgument(type, form));
  if (type.render) return type.render(document, form);
  // Each row of the table fills one of the two pointers, so just a BackgroundType built elsewhere
  // without either gets here.
  return false;
}
