/*
 * Holds the constant table of picture types and answers questions about its rows. Each row joins a
 * type's texts and category with its controls and with the routines that preview and render it. A
 * category leads to its name, its panel with the OK button, and the type it starts with; a type
 * leads to its render routine and to the controls that routine reads. RunAlgorithm is the step
 * from a row to a picture: it chooses between the two kinds of render routine and, for one of
 * them, first fetches a number from the form through TypeArgument.
 */
#include "app/TypeTable.h"

#include <algorithm>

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

// The units of the types add their controls and routines to their rows here.

namespace {
using C = TypeCategory;
using M = PreviewMode;

// Each row's index equals its position, so a new row belongs at the end or the later ones must be
// renumbered. Designated initialisers have to follow the order in which BackgroundType declares
// its fields, and a field left out takes its default. A row sets either `render` or `renderWith`;
// the four with `renderWith` (20, 32, 33 and 34) also name the control that supplies their number
// in `argument`. Rows 7 and 36 have no preview routine and use the preview mode None to match.
// `startsCategory` matters only to FirstTypeOf.
const BackgroundType kTypes[] = {
    {.index = 0, .name = "Julia-Menge", .category = C::Create, .previewMode = M::Preview, .controls = kJuliaControls, .preview = PreviewJuliaSet, .render = RenderJuliaSet, .startsCategory = true, .description =
         "Ein Bild wird erzeugt, das in der Literatur als \"Julia-Menge\" bekannt ist. Die Schrittzahl gibt die maximale Iterationstiefe an. Die Julia-Menge ist das Fraktal Typ 1. (z(0)=z, c1=c, z(n+1)=z(n)^2+c1)"},
    {.index = 1, .name = "Berge und Täler", .category = C::Create, .previewMode = M::Example, .controls = kMountainsControls, .preview = PreviewMountains, .render = RenderMountains, .description =
         "Ein Bild wird erzeugt, auf das anschließend Berge und Täler mit fließenden Abstufungen gezeichnet werden."},
    {.index = 2, .name = "Birnen-Menge", .category = C::Create, .previewMode = M::Preview, .controls = kPearSetControls, .preview = PreviewPearSet, .render = RenderPearSet, .description =
         "Ein Bild wird erzeugt, das ich als \"Birnen-Menge\" bezeichne. Für c=0 entsteht das in der Literatur als Apfelmännchen bekannte Fraktal. Die Birnen-Menge ist das Fraktal Typ 2. (z(0)=0, c1=z, c2=c,z(n+1)=z(n)^2+c1+c2)"},
    {.index = 3, .name = "Weltraum", .category = C::Create, .previewMode = M::Example, .controls = kSpaceControls, .preview = PreviewSpace, .render = RenderSpace, .description =
         "Ein dunkles (nicht monotones) Bild wird erzeugt, auf das anschließend Sterne verteilt werden."},
    {.index = 4, .name = "Fraktal Typ 3", .category = C::Create, .previewMode = M::Preview, .controls = kFractal3Controls, .preview = PreviewFractal3, .render = RenderFractal3, .description =
         "Ein fraktales Bild wird erzeugt. (z(0)=c, z(1)=z, z(n+1)=z(n)^2+z(n-1))"},
    {.index = 5, .name = "Fraktal Typ 4", .category = C::Create, .previewMode = M::Preview, .controls = kFractal4Controls, .preview = PreviewFractal4, .render = RenderFractal4, .description =
         "Ein fraktales Bild wird erzeugt. (z(0)=z, c1=c, z(n+1)=z(n)^3+c1)"},
    {.index = 6, .name = "Wolken", .category = C::Create, .previewMode = M::Example, .controls = kCloudsControls, .preview = PreviewClouds, .render = RenderClouds, .description =
         "Auf einen grauen bzw. blauen Hintergrund (je nach Wetter) werden graue und weiße Wolken (je nach Wetter) verteilt."},
    {.index = 7, .name = "Tropfenwellen", .category = C::Create, .previewMode = M::None, .controls = kDropWavesControls, .render = RenderDropWaves, .description =
         "Ein blaues Bild (Wasseroberfläche) wird erzeugt, auf das anschließend Wellen gemalt werden, die durch Tropfen entstanden sind."},
    {.index = 8, .name = "Fraktal Typ 5", .category = C::Create, .previewMode = M::Preview, .controls = kFractal5Controls, .preview = PreviewFractal5, .render = RenderFractal5, .description =
         "Ein fraktales Bild wird erzeugt. (z(0)=z, c1=c, c2=z#1#i, z(n+1)=z(n)^2+z(n)*c2+c1)"},
    {.index = 9, .name = "Kaleidoskop", .category = C::Create, .previewMode = M::Example, .controls = kKaleidoscopeControls, .preview = PreviewKaleidoscope, .render = RenderKaleidoscope, .squarePicture = true, .description =
         "Ein schwarzes Bild mit bunten, verbundenen Strecken wird erzeugt, anschließend wird ein Achtel der Gesamtfläche mehrfach gespiegelt, so dass die Fläche vier Symmetrieachsen besitzt."},
    {.index = 10, .name = "Fraktal Typ 6", .category = C::Create, .previewMode = M::Preview, .controls = kFractal6Controls, .preview = PreviewFractal6, .render = RenderFractal6, .description =
         "Ein fraktales Bild wird erzeugt. (z(0)=1#c#z, z(1)=z, c1=c#z#c, z(n+1)=z(n)*z(n-1)+c1)"},
    {.index = 11, .name = "Regelmäßige Hügel", .category = C::Create, .previewMode = M::Preview, .controls = kRegularHillsControls, .preview = PreviewRegularHills, .render = RenderRegularHills, .description =
         "Die Farbwerte der einzelnen Pixel werden durch ihre Abhängigkeit von den Koordinate und Faltenangaben ermittelt, so dass regelmäßige Hügel entstehen."},
    {.index = 12, .name = "Maschen", .category = C::Create, .previewMode = M::Example, .controls = kMeshesControls, .preview = PreviewMeshes, .render = RenderMeshes, .description =
         "Ein schwarzes Bild wird generiert, auf das Maschen gelegt werden."},
    {.index = 13, .name = "Vergolden", .category = C::Modify, .previewMode = M::BeforeAfter, .controls = kGildControls, .preview = PreviewGild, .render = GildPicture, .redrawOnChange = false, .description =
         ""},
    {.index = 14, .name = "Vierfach-Bindung", .category = C::Modify, .previewMode = M::BeforeAfter, .controls = kFourfoldControls, .preview = PreviewFourfold, .render = FourfoldTilePicture, .description =
         "Das geöffnete Bild wird mehrfach gespiegelt, so dass beim Nebeneinandersetzen der nicht Eindruck von aneinander gesetzen einzelnen Bildern entsteht. Dabei wird das Bild viermal so groß wie zuvor."},
    {.index = 15, .name = "Randverwischen", .category = C::Modify, .previewMode = M::BeforeAfter, .controls = kEdgeBlurControls, .preview = PreviewEdgeBlur, .render = BlurEdges, .description =
         "Die Farbwert der Pixel am Rand eines geöffneten Bildes werden mit den Farbwerten vermischt. Dadurch wirken die Bilder nicht so aneinandergestückelt und Details sind verwischt, so dass der Hintergrund nicht von den Text ablenkt."},
    {.index = 16, .name = "Gitter", .category = C::Modify, .previewMode = M::BeforeAfterExample, .controls = kGridControls, .preview = PreviewGrid, .render = PaintGrid, .description =
         "Auf ein geöffnetes Bild wird ein Gitter gelegt."},
    {.index = 17, .name = "Tropfen", .category = C::Modify, .previewMode = M::BeforeAfterExample, .controls = kDropsControls, .preview = PreviewDrops, .render = PaintDrops, .description =
         "Auf ein geöffnetes Bild werden farbige Tropfen gesetzt."},
    {.index = 18, .name = "Verwischen", .category = C::Modify, .previewMode = M::BeforeAfter, .controls = kBlurControls, .preview = PreviewBlur, .render = BlurPicture, .description =
         "Die Farbwert jedes Pixels eines geöffneten Bildes werden mit den Farbwerten der angrenzenden Pixel vermischt. Dadurch sind Details verwischt, so dass der Hintergrund nicht von den Text ablenkt."},
    {.index = 19, .name = "Unmögliche Körper", .category = C::Modify, .previewMode = M::BeforeAfterExample, .controls = kImpossibleBodiesControls, .preview = PreviewImpossibleBodies, .render = PaintImpossibleBodies, .description =
         "Auf ein geöffnetes Bild werden Drahtgittermodelle von unmöglich existierenden Körpern gezeichnet."},
    {.index = 20, .name = "Wirbel", .category = C::Modify, .previewMode = M::BeforeAfter, .controls = kSwirlControls, .preview = PreviewSwirl, .renderWith = SwirlPicture, .argument = PanelControl::ScrollBar1M2, .description =
         "Das Zentrum eines geöffneten Bildes wird verwirbelt."},
    {.index = 21, .name = "Ringsysteme", .category = C::Modify, .previewMode = M::BeforeAfterExample, .controls = kRingSystemsControls, .preview = PreviewRingSystems, .render = PaintRingSystems, .failureStatus = StatusCode::BadSize, .description =
         "Auf ein geöffnetes Bild werden Ringsystem (mehrere Ringe mit gemeinsamen Zentrum) gemalt. Für den Ringfaktor 1 entstehen als Spezialform der Ringsysteme einzelne Ringe."},
    {.index = 22, .name = "Kongruente Umformung", .category = C::Modify, .previewMode = M::BeforeAfter, .controls = kShiftMirrorControls, .preview = PreviewShiftMirror, .render = ShiftMirrorPicture, .description =
         "Ein geöffnetes Bild wird horizontal und/oder vertikal gespiegelt."},
    {.index = 23, .name = "Flecken", .category = C::Modify, .previewMode = M::BeforeAfterExample, .controls = kSpotsControls, .preview = PreviewSpots, .render = PaintSpots, .description =
         "Auf ein geöffnetes Bild werden wahlweise Schneeflocken oder Farbflecken platziert."},
    {.index = 24, .name = "Kugeln", .category = C::Modify, .previewMode = M::BeforeAfterExample, .controls = kSpheresControls, .preview = PreviewSpheres, .render = PaintSpheres, .description =
         "Auf ein geöffnetes Bild werden farbige Kugel gesetzt."},
    {.index = 25, .name = "Wellen", .category = C::Modify, .previewMode = M::BeforeAfter, .controls = kWaveControls, .preview = PreviewWave, .render = WavePicture, .description =
         "Pixel des geöffneten Bildes werden verschoben, so dass das Bild wellenartig verzogen wirkt."},
    {.index = 26, .name = "Zufällige Figuren", .category = C::Modify, .previewMode = M::BeforeAfter, .controls = kRandomFiguresControls, .preview = PreviewRandomFigures, .render = PaintRandomFigures, .description =
         "Auf ein geöffnetes Bild werden verschiedenfarbige Dreiecke, Quadrate und Kreise mit zufälligen Eckpunkten bzw. Mittelpunkten und Radien gezeichnet werden."},
    {.index = 27, .name = "Schlange", .category = C::Modify, .previewMode = M::BeforeAfter, .controls = kSnakeControls, .preview = PreviewSnake, .render = PaintSnake, .description =
         "Auf ein geöffnetes Bild wird eine Linie (Schlange) mit fließenden Farbstufen gezeichnet wird. Dabei bestimmt die Zahl W (zwischen 0% und 100%) die Wahrscheinlichkeit einer Rechtswindung der Schlange."},
    {.index = 28, .name = "Farbfilter", .category = C::Modify, .previewMode = M::Swatches, .controls = kColourFilterControls, .preview = PreviewColourFilter, .render = FilterColours, .description =
         "Die Farbanteile eines geöffneten Bildes werden verdunkelt und/oder invertiert."},
    {.index = 29, .name = "Lichtkugeln", .category = C::Modify, .previewMode = M::BeforeAfterExample, .controls = kLightSpheresControls, .preview = PreviewLightSpheres, .render = LightSpheresPicture, .description =
         "Die Helligkeit um mehrere Zentren eines geöffneten Bildes wird so verändert, dass wahlweise weiße oder bunte, halbtransparente Kugeln oder Löcher erscheinen."},
    {.index = 30, .name = "Rhomben", .category = C::Modify, .previewMode = M::BeforeAfter, .controls = kRhombControls, .preview = PreviewRhombs, .render = RhombPicture, .description =
         "Die Ecken des geöffneten Bildes werden durch Bildteile aus der Mitte (event. invertiert) ersetzt, so dass der Eindruck von aneinander gesetzen Rhomben entsteht."},
    {.index = 31, .name = "Farbrelief", .category = C::Modify, .previewMode = M::BeforeAfter, .controls = kColourReliefControls, .preview = PreviewColourRelief, .render = ColourReliefPicture, .description =
         "Das Farbrelief eines geöffneten Bildes wird erzeugt."},
    {.index = 32, .name = "Trübung", .category = C::Modify, .previewMode = M::BeforeAfter, .controls = kHazeControls, .preview = PreviewHaze, .renderWith = HazePicture, .argument = PanelControl::ScrollBar2M2, .description =
         "Das geöffnete Bild wird getrübt. Dadurch entsteht ein Konstrast zu farbigen Texten."},
    {.index = 33, .name = "Dunkler Hintergrund", .category = C::Modify, .previewMode = M::BeforeAfter, .controls = kDarkenControls, .preview = PreviewDarken, .renderWith = DarkenPicture, .argument = PanelControl::ScrollBar2M2, .description =
         "Das geöffnete Bild wird verdunkelt. Dadurch entsteht ein Konstrast zu hellen Texten."},
    {.index = 34, .name = "Heller Hintergrund", .category = C::Modify, .previewMode = M::BeforeAfter, .controls = kLightenControls, .preview = PreviewLighten, .renderWith = LightenPicture, .argument = PanelControl::ScrollBar2M2, .startsCategory = true, .description =
         "Das geöffnete Bild wird aufgehellt. Dadurch entsteht ein Konstrast zu dunklen Texten."},
    {.index = 35, .name = "Einfarbiges Bild erstellen", .category = C::SolidColour, .previewMode = M::ChosenColour, .controls = kSolidColourControls, .preview = PreviewSolidColour, .render = RenderSolidColour, .connect = ConnectSolidColourPanel, .description =
         "Ein Bild in einer frei wählbaren Farbe wird erzeugt. Solch ein Bild ist geeignet, um anschließend Veränderungen wie z.B zufällige Figuren daran vorzunehmen, bei denen ein einfarbiger Hintergrund erwünscht ist."},
    {.index = 36, .name = "Benutzerdef. Erstellen", .category = C::FormulaPicture, .previewMode = M::None, .controls = kFormulaPictureControls, .render = RenderFormulaPicture, .connect = ConnectFormulaPanel, .description =
         "Die Rot-, Grün- und Blauwerte aller Bildpunkte eines neu erzeugten Bildes können mit Hilfe von Funktionen festgelegt werden. Dabei dürfen die Terme aus Zahlen (auch mit Vorzeichen \"-\"), binären Operatoren (\"+\", \"-\", \"*\", \"/\" und \"^\"), unären Operatoren (\"abs \", \"int \", \"frac \", \"exp \", \"ln \", \"sin \", \"cos \", \"tan \", \"arcsin \", \"arccos \", \"arctan \", \"sinh \", \"cosh \", \"tanh \", \"arsinh \", \"arcosh \", \"artanh \", \"sgn \"; man beachte die Leerzeichen) den Variablen \"X\" und \"Y\"und Klammern bestehen. Darüberhinaus kann auch die Konstante \"PI\" (Kreiskonstante) verwendet und die Hilfsvariablen \"S\" und \"T\" werden, falls \"S\" und \"T\" für die Benutzung ausgewählt würden. Ist das Ergebnis einer Berechnung definiert und sinnvoll, so wird der Farbwert entsprechend gesetzt, sonst ist der Farbwert 0. Da die eingegebenen Formeln nicht vereinfacht werden, kann die Berechnung langer Formeln bei größeren Bildern je nach Rechnerleistung lange dauern."},
    {.index = 37, .name = "Benutzerdef. Verändern", .category = C::ColourMatrix, .previewMode = M::BeforeAfter, .controls = kColourMatrixControls, .preview = PreviewColourMatrix, .render = ApplyColourMatrix, .connect = ConnectColourMatrixPanel, .description =
         "Die neuen Rot-, Grün- und Blauwerte eines geöffneten Bildes werden durch Linearkombinationen der alten Werte modifiziert mit einer Konstanten ersetzt. Bei der Einheitsmatrix werden - falls sämtliche Modifizierte den Wert 0 haben - die Farben nicht verändert. Werden zwei Zeilen der Einheitsmatrix mitanandervertauscht, so wirkt diese Funktion als Farbtauscher."},
};
}  // namespace

// Gives a view of the table, not a copy. The rows are constant and last as long as the program, so
// pointers and references to them may be kept.
std::span<const BackgroundType> TypeTable() { return kTypes; }

// Returns string literals, which the caller must not free. The last three names are spelled like
// the single rows of their categories (35, 36 and 37), but they are separate texts: renaming one
// does not rename the other.
const char* CategoryName(TypeCategory category) {
  // There is no default label, so a compiler that checks switches over enumerations can point out
  // a category added without a name here.
  switch (category) {
    case TypeCategory::Create: return "Erstellen eines Bildes";
    case TypeCategory::Modify: return "Bearbeiten des Bildes";
    case TypeCategory::SolidColour: return "Einfarbiges Bild erstellen";
    case TypeCategory::FormulaPicture: return "Benutzerdef. Erstellen";
    case TypeCategory::ColourMatrix: return "Benutzerdef. Verändern";
  }
  // Reached only by a value that none of the cases covers; the caller then gets an empty text and
  // not a null pointer.
  return "";
}

// Returns pointers to members and not controls, so the answer holds for any TPanels object and the
// caller applies it to the form at hand. Panel and button must be kept as a pair: with the wrong
// button a category would show one panel and work with the OK button of another.
CategoryPanel PanelOfCategory(TypeCategory category) {
  switch (category) {
    case TypeCategory::Create: return {&TPanels::Panel1, &TPanels::ButtonOK1};
    case TypeCategory::Modify: return {&TPanels::Panel2, &TPanels::ButtonOK2};
    case TypeCategory::SolidColour: return {&TPanels::Panel3, &TPanels::ButtonOK3};
    case TypeCategory::FormulaPicture: return {&TPanels::Panel4, &TPanels::ButtonOK4};
    case TypeCategory::ColourMatrix: return {&TPanels::Panel5, &TPanels::ButtonOK5};
  }
  // A value outside the cases falls back to the first panel, so the returned pointers can always
  // be applied to a form without a test for null.
  return {&TPanels::Panel1, &TPanels::ButtonOK1};
}

// Picks the type a category begins with: the row marked with `startsCategory`, or else the
// category's first row in table order. For Modify this is row 34, "Heller Hintergrund", although
// its rows begin at 13; for Create the marked row 0 is also the first. The three categories with a
// single row need no mark.
const BackgroundType& FirstTypeOf(TypeCategory category) {
  // Remembers the fallback while the search goes on, because a marked row may stand far behind the
  // category's first one.
  const BackgroundType* first = nullptr;
  for (const BackgroundType& type : kTypes) {
    if (type.category != category) continue;
    // Ends the search at once, so if two rows of a category were marked, the earlier one would
    // win.
    if (type.startsCategory) return type;
    // Set only once, so later unmarked rows do not displace the first.
    if (!first) first = &type;
  }
  // Relies on every category having at least one row, as each of the five does now. A category
  // added to the enumeration needs its row before it is passed in here, or this would dereference
  // a null pointer.
  return *first;
}

// Reads the number for a `renderWith` routine from the form as it stands at the moment of the
// call. The type's own declaration of the control is used, so two types can share one scroll bar
// and still scale it differently.
Real TypeArgument(const BackgroundType& type, const TPanels& form) {
  // The lookup covers only the controls this type declares, so the control named in `argument`
  // must also appear among the row's `controls`.
  const DeclaredControl* row = FindDeclared(type.controls, type.argument);
  // A type that does not declare the control gets 0 and no error, so a wrong `argument` in the
  // table shows up only as a picture made with the value 0.
  return row ? static_cast<Real>(ScaledPosition(form, *row)) : 0;
}

// Passes on the result of the type's routine unchanged. The document and the form are handed over
// by reference, so the routine works on the caller's own objects.
bool RunAlgorithm(const BackgroundType& type, TMDIChild& document, TPanels& form) {
  // Tested first, so a row that set both routines would use this one. TypeArgument is called only
  // here, which is why rows with a plain `render` can leave `argument` out.
  if (type.renderWith) return type.renderWith(document, form, TypeArgument(type, form));
  if (type.render) return type.render(document, form);
  // A row without any routine reports false, just as a routine does that returns false itself; the
  // caller cannot tell the two apart.
  return false;
}

// Lists the controls whose values go into a type's picture, each of them once. Two controls fixed
// by the category come first, followed by the type's own in the order of their declaration.
// Reading the table's declarations keeps this list in step with the panel without a second list to
// maintain.
std::vector<PanelControl> ControlsRead(const BackgroundType& type) {
  using P = PanelControl;
  std::vector<PanelControl> read;
  // The three categories that make a new picture start with two controls of their own panel,
  // whether or not the type declares them. These pairs must match the panels in PanelOfCategory:
  // M1 goes with Panel1, M3 with Panel3 and M4 with Panel4.
  switch (type.category) {
    case TypeCategory::Create: read = {P::EditG1M1, P::EditG2M1}; break;
    case TypeCategory::SolidColour: read = {P::EditG1M3, P::EditG2M3}; break;
    case TypeCategory::FormulaPicture: read = {P::EditG1M4, P::EditG2M4}; break;
    // Modify and ColourMatrix work on the opened picture and start with an empty list, so only
    // declared controls appear for them.
    default: break;
  }
  for (const DeclaredControl& row : type.controls) {
    // Leaves out groups, and controls that are declared with any reading other than Read.
    if (IsGroup(row.control) || row.reading != Reading::Read) continue;
    // Keeps the list free of duplicates, including the pair put in above: if a Create type
    // declares EditG1M1 as read, it stays in first place and is not added again. The search is
    // linear, which is enough for the few controls of a panel.
    if (std::find(read.begin(), read.end(), row.control) == read.end()) read.push_back(row.control);
  }
  return read;
}
