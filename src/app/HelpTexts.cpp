// The fixed texts of the help window.
#include "app/HelpTexts.h"

// Each entry is one displayed line, so the text is wrapped by hand: a sentence split over several
// entries keeps a space at the end of each wrapped line, and an empty entry makes the blank line
// between paragraphs. A reworded sentence may need its neighbours wrapped anew. The error numbers
// must agree with the status numbers used in MainForm.cpp, where 1 is shown without an open
// document, 2 for a refused size and 3 for an unknown type. The shortcuts repeat those of
// TMainForm::BuildControls under German key names, so "Ctrl+Z" there is "Strg+Z" here, and both
// places have to change together.
const std::vector<std::string> kGeneralLines = {
    "Es gibt zwei wichtige Grundarten: Bilderstellung und ",
    "Bildveränderung. Bei der Bilderstellung wird ein Bild ",
    "mit den angegebenen Größen erzeugt. (Bereits ",
    "existierende Bilder bleiben erhalten.) Bei der ",
    "Bildveränderung muss ein Bild geöffnet sein ",
    "(entweder durch das Menü Datei\\Öffnen... oder ",
    "durch das Erstellen eines Bildes.)",
    "",
    "Im Allgemeinen können neun verschiedene Fehler ",
    "auftreten:",
    "Fehler #1: Keine Datei geöffnet >>> Bild öffnen oder ",
    "Bild erstellen",
    "Fehler #2: Unzulässige Größe >>> überprüfen, ob ",
    "eingegebene Werte echte Zahlen sind und die x-/y-",
    "Größen mindestens zwei betragen",
    "Fehler #3: Keinen BG-Typ gewählt >>> BG-Typ aus ",
    "Auswahlliste wählen",
    "Fehler #4: Unzulässige Initialisierungsgröße >>> ",
    "überprüfen, ob eingegebene Werte echte Zahlen ",
    "sind",
    "Fehler #5: Kann Datei nicht öffnen >>> ",
    "Schreibweise überprüfen",
    "Fehler #6: Kann Datei nicht speichern >>> ",
    "Schreibweise überprüfen",
    "Fehler #7: Kein gültiges Vorschaubild >>> gültiges ",
    "Vorschaubild wählen",
    "Fehler #8: Kann Formel nicht speichern >>> ",
    "Schreibweise überprüfen",
    "Fehler #9: Kann Formel nicht laden >>> ",
    "Schreibweise überprüfen",
    "",
    "Menü Bearbeiten: Rückgängig (Strg+Z) nimmt die letzte ",
    "Veränderung des aktuellen Bildes zurück, Wiederholen ",
    "(Strg+Y) führt sie wieder aus. Sehr große Bilder ",
    "werden ohne diese Möglichkeit verändert; die ",
    "Statuszeile sagt es dann.",
    "",
    "Menü Fenster: Die Kachelansicht zeigt das Bild ",
    "mehrfach nebeneinander, so dass Nahtstellen sofort ",
    "auffallen; das Original ist eingerahmt. Vergrößern ",
    "(Strg++), Verkleinern (Strg+-), Originalgröße (Strg+0) ",
    "und An Fenster anpassen ändern nur die Ansicht, nie ",
    "das Bild; Strg und das Mausrad zoomen ebenso. Das ",
    "Kontextmenü des Bildfensters bietet dieselben Befehle.",
    "",
    "Speichern: Endet der Dateiname auf .png, .jpg oder ",
    ".jpeg, wird ein PNG-Bild bzw. ein JPEG-Bild (Qualität ",
    "92) geschrieben, sonst eine Bitmap. Öffnen liest auch ",
    "PNG- und JPEG-Bilder.",
    "",
    "Tasten: Strg+O Öffnen, Strg+S Speichern, Strg+W ",
    "Schließen, Strg+D Duplizieren, F1 Hilfe.",
};

// The advice matches the start values that TMainForm::FormCreate passes to Reseed: 23.14... as a
// first value far above 1, then 0.71..., 0.41... and 0.61..., all between 0 and 1. The quoted
// message is error #4 of kGeneralLines and should keep the same number and wording in both texts.
// Like the other vectors here, this one is filled during dynamic initialisation, so the
// initialiser of a global in another source file must not read it: the order between source files
// is not fixed, and it could find the vector not yet constructed.
const std::vector<std::string> kGeneratorLines = {
    "Aus der Konstanten und den drei Variablen wird eine ",
    "Zahlenfolge errechnet, deren Glieder als Zufallszahlen ",
    "dienen. ",
    "Die Konstante sollte deutlich größer als 1 sein, während ",
    "die Variablen kleiner als 1, aber nicht kleiner als null ",
    "sein sollten.",
    "Tritt beim Initialisieren die Fehlermeldung 'Fehler #4: ",
    "Unzulässige Initialisierungsgröße' auf, dann ist ",
    "mindestens einer der eingegebenen Werte keine Zahl.",
};

// A tip starts at its number in brackets and runs over the following entries without a marker, and
// the effect it leads to stands after ">>>". A new tip therefore needs its own number in its first
// entry only. The order of steps inside a tip matters, because the modifying types work on an open
// picture that a creating type has to supply first. In tip [5], for example, the clouds are type
// 6, from the creating types 0 to 12, and the swirl is type 20, from the modifying types 13 to 34;
// swirling first would have no clouds to work on.
const std::vector<std::string> kTipLines = {
    "Viele Effekte werden erst durch Kombination ",
    "einzelner BG-Typen erreicht:",
    "[1] ein (nicht-einfarbiger) Hintergrund wird verdunkelt ",
    "und anschließen werden viele Schneeflocken ",
    "darauf gesetzt >>> Marmor",
    "[2] eine Berg- und Tallandschaft mit geringer ",
    "Steigung wird erzeugt und anschließend mit Hilfe ",
    "des Farbfilters blau gefärbt >>> wilde Wasserwellen",
    "[3] eine Berg- und Tallandschaft mit geringer ",
    "Steigung wird erzeugt und anschließend mit Hilfe ",
    "des Farbfilters rot und gelb gefärbt >>> Lava",
    "[4] einige Kugeln mit maximaler Helligkeit werden auf ",
    "dunklen Hintergrund erzeugt und anschließend ",
    "werden mit Hilfe des Farbfilters die Farben invertiert ",
    ">>> Kuhfell",
    "[5] Wolken werden erzeugt und anschließend ",
    "verwirbelt >>> Wirbelsturm oder Wellen, je nach ",
    "Wolkendichte und Verwirblung",
};

// Index = type index; "Vergolden" (13) has no description.
const std::vector<std::string> kTypeDescriptionTexts = {
    // 0 Julia-Menge
    "Ein Bild wird erzeugt, das in der Literatur als \"Julia-Menge\" bekannt ist. Die Schrittzahl gibt die maximale Iterationstiefe an. Die Julia-Menge ist das Fraktal Typ 1. (z(0)=z, c1=c, z(n+1)=z(n)^2+c1)",
    // 1 Berge und Täler
    "Ein Bild wird erzeugt, auf das anschließend Berge und Täler mit fließenden Abstufungen gezeichnet werden.",
    // 2 Birnen-Menge
    "Ein Bild wird erzeugt, das ich als \"Birnen-Menge\" bezeichne. Für c=0 entsteht das in der Literatur als Apfelmännchen bekannte Fraktal. Die Birnen-Menge ist das Fraktal Typ 2. (z(0)=0, c1=z, c2=c,z(n+1)=z(n)^2+c1+c2)",
    // 3 Weltraum
    "Ein dunkles (nicht monotones) Bild wird erzeugt, auf das anschließend Sterne verteilt werden.",
    // 4 Fraktal Typ 3
    "Ein fraktales Bild wird erzeugt. (z(0)=c, z(1)=z, z(n+1)=z(n)^2+z(n-1))",
    // 5 Fraktal Typ 4
    "Ein fraktales Bild wird erzeugt. (z(0)=z, c1=c, z(n+1)=z(n)^3+c1)",
    // 6 Wolken
    "Auf einen grauen bzw. blauen Hintergrund (je nach Wetter) werden graue und weiße Wolken (je nach Wetter) verteilt.",
    // 7 Tropfenwellen
    "Ein blaues Bild (Wasseroberfläche) wird erzeugt, auf das anschließend Wellen gemalt werden, die durch Tropfen entstanden sind.",
    // 8 Fraktal Typ 5
    "Ein fraktales Bild wird erzeugt. (z(0)=z, c1=c, c2=z#1#i, z(n+1)=z(n)^2+z(n)*c2+c1)",
    // 9 Kaleidoskop
    "Ein schwarzes Bild mit bunten, verbundenen Strecken wird erzeugt, anschließend wird ein Achtel der Gesamtfläche mehrfach gespiegelt, so dass die Fläche vier Symmetrieachsen besitzt.",
    // 10 Fraktal Typ 6
    "Ein fraktales Bild wird erzeugt. (z(0)=1#c#z, z(1)=z, c1=c#z#c, z(n+1)=z(n)*z(n-1)+c1)",
    // 11 Regelmäßige Hügel
    "Die Farbwerte der einzelnen Pixel werden durch ihre Abhängigkeit von den Koordinate und Faltenangaben ermittelt, so dass regelmäßige Hügel entstehen.",
    // 12 Maschen
    "Ein schwarzes Bild wird generiert, auf das Maschen gelegt werden.",
    // 13 Vergolden
    "",
    // 14 Vierfach-Bindung
    "Das geöffnete Bild wird mehrfach gespiegelt, so dass beim Nebeneinandersetzen der nicht Eindruck von aneinander gesetzen einzelnen Bildern entsteht. Dabei wird das Bild viermal so groß wie zuvor.",
    // 15 Randverwischen
    "Die Farbwert der Pixel am Rand eines geöffneten Bildes werden mit den Farbwerten vermischt. Dadurch wirken die Bilder nicht so aneinandergestückelt und Details sind verwischt, so dass der Hintergrund nicht von den Text ablenkt.",
    // 16 Gitter
    "Auf ein geöffnetes Bild wird ein Gitter gelegt.",
    // 17 Tropfen
    "Auf ein geöffnetes Bild werden farbige Tropfen gesetzt.",
    // 18 Verwischen
    "Die Farbwert jedes Pixels eines geöffneten Bildes werden mit den Farbwerten der angrenzenden Pixel vermischt. Dadurch sind Details verwischt, so dass der Hintergrund nicht von den Text ablenkt.",
    // 19 Unmögliche Körper
    "Auf ein geöffnetes Bild werden Drahtgittermodelle von unmöglich existierenden Körpern gezeichnet.",
    // 20 Wirbel
    "Das Zentrum eines geöffneten Bildes wird verwirbelt.",
    // 21 Ringsysteme
    "Auf ein geöffnetes Bild werden Ringsystem (mehrere Ringe mit gemeinsamen Zentrum) gemalt. Für den Ringfaktor 1 entstehen als Spezialform der Ringsysteme einzelne Ringe.",
    // 22 Kongruente Umformung
    "Ein geöffnetes Bild wird horizontal und/oder vertikal gespiegelt.",
    // 23 Flecken
    "Auf ein geöffnetes Bild werden wahlweise Schneeflocken oder Farbflecken platziert.",
    // 24 Kugeln
    "Auf ein geöffnetes Bild werden farbige Kugel gesetzt.",
    // 25 Wellen
    "Pixel des geöffneten Bildes werden verschoben, so dass das Bild wellenartig verzogen wirkt.",
    // 26 Zufällige Figuren
    "Auf ein geöffnetes Bild werden verschiedenfarbige Dreiecke, Quadrate und Kreise mit zufälligen Eckpunkten bzw. Mittelpunkten und Radien gezeichnet werden.",
    // 27 Schlange
    "Auf ein geöffnetes Bild wird eine Linie (Schlange) mit fließenden Farbstufen gezeichnet wird. Dabei bestimmt die Zahl W (zwischen 0% und 100%) die Wahrscheinlichkeit einer Rechtswindung der Schlange.",
    // 28 Farbfilter
    "Die Farbanteile eines geöffneten Bildes werden verdunkelt und/oder invertiert.",
    // 29 Lichtkugeln
    "Die Helligkeit um mehrere Zentren eines geöffneten Bildes wird so verändert, dass wahlweise weiße oder bunte, halbtransparente Kugeln oder Löcher erscheinen.",
    // 30 Rhomben
    "Die Ecken des geöffneten Bildes werden durch Bildteile aus der Mitte (event. invertiert) ersetzt, so dass der Eindruck von aneinander gesetzen Rhomben entsteht.",
    // 31 Farbrelief
    "Das Farbrelief eines geöffneten Bildes wird erzeugt.",
    // 32 Trübung
    "Das geöffnete Bild wird getrübt. Dadurch entsteht ein Konstrast zu farbigen Texten.",
    // 33 Dunkler Hintergrund
    "Das geöffnete Bild wird verdunkelt. Dadurch entsteht ein Konstrast zu hellen Texten.",
    // 34 Heller Hintergrund
    "Das geöffnete Bild wird aufgehellt. Dadurch entsteht ein Konstrast zu dunklen Texten.",
    // 35 Einfarbiges Bild erstellen
    "Ein Bild in einer frei wählbaren Farbe wird erzeugt. Solch ein Bild ist geeignet, um anschließend Veränderungen wie z.B zufällige Figuren daran vorzunehmen, bei denen ein einfarbiger Hintergrund erwünscht ist.",
    // 36 Benutzerdef. Erstellen
    "Die Rot-, Grün- und Blauwerte aller Bildpunkte eines neu erzeugten Bildes können mit Hilfe von Funktionen festgelegt werden. Dabei dürfen die Terme aus Zahlen (auch mit Vorzeichen \"-\"), binären Operatoren (\"+\", \"-\", \"*\", \"/\" und \"^\"), unären Operatoren (\"abs \", \"int \", \"frac \", \"exp \", \"ln \", \"sin \", \"cos \", \"tan \", \"arcsin \", \"arccos \", \"arctan \", \"sinh \", \"cosh \", \"tanh \", \"arsinh \", \"arcosh \", \"artanh \", \"sgn \"; man beachte die Leerzeichen) den Variablen \"X\" und \"Y\"und Klammern bestehen. Darüberhinaus kann auch die Konstante \"PI\" (Kreiskonstante) verwendet und die Hilfsvariablen \"S\" und \"T\" werden, falls \"S\" und \"T\" für die Benutzung ausgewählt würden. Ist das Ergebnis einer Berechnung definiert und sinnvoll, so wird der Farbwert entsprechend gesetzt, sonst ist der Farbwert 0. Da die eingegebenen Formeln nicht vereinfacht werden, kann die Berechnung langer Formeln bei größeren Bildern je nach Rechnerleistung lange dauern.",
    // 37 Benutzerdef. Verändern
    "Die neuen Rot-, Grün- und Blauwerte eines geöffneten Bildes werden durch Linearkombinationen der alten Werte modifiziert mit einer Konstanten ersetzt. Bei der Einheitsmatrix werden - falls sämtliche Modifizierte den Wert 0 haben - die Farben nicht verändert. Werden zwei Zeilen der Einheitsmatrix mitanandervertauscht, so wirkt diese Funktion als Farbtauscher.",
};
