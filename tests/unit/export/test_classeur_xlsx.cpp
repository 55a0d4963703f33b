// The workbook, read back by an independent reader (openpyxl) rather than by our writer.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "export/classeur_xlsx.h"

namespace {

// Dumps what a reader of the file sees as JSON.
constexpr const char* script_lecture = R"PY(
import json, sys, zipfile
import xml.etree.ElementTree as ET
import openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
largeurs = {}
for d in ws.column_dimensions.values():
    if d.customWidth:
        for c in range(d.min, d.max + 1):
            largeurs[openpyxl.utils.get_column_letter(c)] = d.width
def texte(t):
    if t is None or t.tx is None or t.tx.rich is None:
        return None
    return "".join(r.t for p in t.tx.rich.p for r in (p.r or []))
def cellule(c):
    return {"valeur": c.value, "nombre": isinstance(c.value, (int, float)), "gras": bool(c.font.b),
            "centre": c.alignment.horizontal == "center"}
cellules = {}
for ligne in ws.iter_rows(min_row=1, max_row=ws.max_row, max_col=8):
    for c in ligne:
        if c.value is not None:
            cellules[c.coordinate] = cellule(c)
b3 = ws["B3"]
sortie = {
    "feuilles": wb.sheetnames,
    "fusions": [str(r) for r in ws.merged_cells.ranges],
    "hauteur_ligne_3": ws.row_dimensions[3].height,
    "largeurs": largeurs,
    "cellules": cellules,
    "banniere": {"taille": b3.font.sz, "couleur": b3.font.color.rgb, "bordure": b3.border.left.style,
                 "couleur_bordure": b3.border.left.color.rgb, "vertical": b3.alignment.vertical},
    "graphiques": [],
}
# Pictures as the drawing part anchors them: where they start, where they end, their size.
ns = {"xdr": "http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing",
      "a": "http://schemas.openxmlformats.org/drawingml/2006/main"}
with zipfile.ZipFile(sys.argv[1]) as z:
    dessin = ET.fromstring(z.read("xl/drawings/drawing1.xml"))
def coin(c):
    return {"col": int(c.find("xdr:col", ns).text), "ligne": int(c.find("xdr:row", ns).text),
            "dx": int(c.find("xdr:colOff", ns).text) / 9525, "dy": int(c.find("xdr:rowOff", ns).text) / 9525}
sortie["images"] = []
for ancre in dessin.findall("xdr:twoCellAnchor", ns):
    if ancre.find("xdr:pic", ns) is None:
        continue
    taille = ancre.find("xdr:pic/xdr:spPr/a:xfrm/a:ext", ns)
    sortie["images"].append({"debut": coin(ancre.find("xdr:from", ns)), "fin": coin(ancre.find("xdr:to", ns)),
                             "largeur": int(taille.get("cx")) / 9525, "hauteur": int(taille.get("cy")) / 9525})
for g in ws._charts:
    a = g.anchor
    # Columns G to P and the rows below 6 keep the default 64 x 20 pixels.
    largeur = (a.to.col - a._from.col) * 64 + (a.to.colOff - a._from.colOff) // 9525
    hauteur = (a.to.row - a._from.row) * 20 + (a.to.rowOff - a._from.rowOff) // 9525
    sortie["graphiques"].append({
        "type": type(g).__name__, "style": g.scatterStyle, "titre": texte(g.title),
        "x_titre": texte(g.x_axis.title), "x_min": g.x_axis.scaling.min, "x_max": g.x_axis.scaling.max,
        "x_grille": g.x_axis.majorGridlines is not None,
        "y_titre": texte(g.y_axis.title), "y_min": g.y_axis.scaling.min, "y_max": g.y_axis.scaling.max,
        "col": a._from.col, "ligne": a._from.row, "dx": a._from.colOff // 9525, "dy": a._from.rowOff // 9525,
        "largeur": largeur, "hauteur": hauteur,
        "series": [{"nom": s.tx.v if s.tx is not None else None, "x": s.xVal.numRef.f, "y": s.yVal.numRef.f,
                    "couleur": s.spPr.ln.solidFill.srgbClr, "lisse": bool(s.smooth)} for s in g.series],
    })
print(json.dumps(sortie))
)PY";

// Uses the system interpreter at /usr/bin/python3 when it exists, and otherwise leaves QProcess to
// find "python3" on the PATH.
QString python() { return QFileInfo::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3"; }

// openpyxl sees a workbook's pictures only with Pillow (PIL) installed.
bool lecteur_disponible() {
  QProcess p;
  // Both modules must import: openpyxl for the workbook, and Pillow so that openpyxl loads the
  // pictures the tests inspect.
  p.start(python(), {"-c", "import openpyxl, PIL"});
  // Gives true only if the import runs within 30 s, exits normally and returns 0. If the
  // interpreter cannot be started, waitForFinished fails, so the result is false.
  return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Runs the reading script with the workbook path as sys.argv[1] and parses what it prints. A
// timeout gives an empty object, which callers check with isEmpty. A non-zero exit fails the test
// and shows the Python error, and unparsable output also yields an empty object.
QJsonObject lire_classeur(const QString& chemin) {
  QProcess p;
  p.start(python(), {"-c", script_lecture, chemin});
  if (!p.waitForFinished(60000)) return {};
  const QByteArray sortie = p.readAllStandardOutput();
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return QJsonDocument::fromJson(sortie).object();
}

// Resolved against the working directory, so the tests find images/logo_excel.png only when run
// from the build folder. SetUp skips every test otherwise.
std::string chemin_logo() { return QDir::current().filePath("images/logo_excel.png").toStdString(); }

// Builds export data with n samples at times 0, 2, 4 … seconds. Each curve number k picks
// couleurs[k - 1], so curves are numbered 1 to 3. Its values are 10k + 0.1i − 0.5: curve 1 starts
// at 9.5 and curve 3 at 29.5, which the tests read back in C7 and D7. With n = 0 every list stays
// empty.
DonneesExport exemple(int nbr_calvimo, std::vector<int> courbes, int n) {
  DonneesExport d;
  d.nbr_calvimo = nbr_calvimo;
  d.titre = "Température en fonction du temps";
  const char* couleurs[] = {"#f43d50", "#0070c0", "#00c800"};
  for (int i = 0; i < n; ++i) d.temps.push_back(2 * i);
  for (int k : courbes) {
    ColonneExport c;
    c.numero = k;
    c.couleur = couleurs[k - 1];
    for (int i = 0; i < n; ++i) c.valeurs.push_back(10.0 * k + i * 0.1 - 0.5);
    d.colonnes.push_back(c);
  }
  return d;
}

// Each test gets its own temporary folder, which QTemporaryDir deletes with the files written into
// it.
class ClasseurXlsx : public ::testing::Test {
 protected:
  void SetUp() override {
    // A missing logo only skips, because the run started elsewhere. A missing reader fails, so a
    // machine without openpyxl or Pillow cannot pass silently.
    if (!QFileInfo::exists(QString::fromStdString(chemin_logo()))) GTEST_SKIP() << "run from the build folder";
    if (!lecteur_disponible()) GTEST_FAIL() << "the reader needs python3-openpyxl and python3-pil";
  }
  QTemporaryDir dossier;
};

// One probe and ten samples at times 0 to 18 s, in rows 7 to 16 under the headers of row 6.
TEST_F(ClasseurXlsx, OneProbeTenSamples) {
  const QString chemin = dossier.filePath("une.xlsx");
  ASSERT_TRUE(ecrire_classeur_xlsx(chemin.toStdString(), exemple(1, {1}, 10), chemin_logo()));
  const QJsonObject c = lire_classeur(chemin);
  ASSERT_FALSE(c.isEmpty());

  EXPECT_EQ(c["feuilles"].toArray(), QJsonArray{"Calvimo"});
  // The banner in B3 is merged across to column P.
  EXPECT_EQ(c["fusions"].toArray(), QJsonArray{"B3:P3"});
  EXPECT_EQ(c["hauteur_ligne_3"].toDouble(), 30);
  const QJsonObject largeurs = c["largeurs"].toObject();
  // Only columns B and C get a custom width, of about 18.7 character units, and only the columns
  // holding data are widened.
  EXPECT_EQ(largeurs.keys(), (QStringList{"B", "C"}));
  for (const QString& col : largeurs.keys()) EXPECT_NEAR(largeurs[col].toDouble(), 18.7, 0.1) << col.toStdString();

  const QJsonObject banniere = c["banniere"].toObject();
  EXPECT_EQ(banniere["taille"].toDouble(), 22);
  // Colours come back as ARGB hex, with FF for opaque.
  EXPECT_EQ(banniere["couleur"].toString(), "FFFFAE00");
  EXPECT_EQ(banniere["bordure"].toString(), "medium");
  EXPECT_EQ(banniere["couleur_bordure"].toString(), "FF969696");
  EXPECT_EQ(banniere["vertical"].toString(), "center");

  const QJsonObject cellules = c["cellules"].toObject();
  // Banner, two headers and 10 rows of two numbers.
  EXPECT_EQ(cellules.size(), 1 + 2 + 20);
  auto cellule = [&](const char* ref) { return cellules[ref].toObject(); };
  EXPECT_EQ(cellule("B3")["valeur"].toString(), "Calvimo");
  EXPECT_TRUE(cellule("B3")["gras"].toBool());
  EXPECT_EQ(cellule("B6")["valeur"].toString(), "Temps (s)");
  EXPECT_EQ(cellule("C6")["valeur"].toString(), "Température (°C)");
  EXPECT_TRUE(cellule("C6")["gras"].toBool() && cellule("C6")["centre"].toBool());
  // Time of the tenth sample: 2 × 9 = 18.
  EXPECT_EQ(cellule("B16")["valeur"].toDouble(), 18);
  EXPECT_EQ(cellule("C7")["valeur"].toDouble(), 9.5);
  EXPECT_DOUBLE_EQ(cellule("C16")["valeur"].toDouble(), 10.0 + 9 * 0.1 - 0.5);
  for (const char* ref : {"B7", "C7", "B16", "C16"}) {
    EXPECT_TRUE(cellule(ref)["nombre"].toBool()) << ref;
    EXPECT_TRUE(cellule(ref)["centre"].toBool()) << ref;
    EXPECT_FALSE(cellule(ref)["gras"].toBool()) << ref;
  }

  const QJsonArray images = c["images"].toArray();
  ASSERT_EQ(images.size(), 1);
  // Anchors are zero-based, so the logo starts in cell B2, 10 pixels right of its left edge and 2
  // pixels below its top (EMU divided by 9525).
  EXPECT_EQ(images[0].toObject()["debut"].toObject(), (QJsonObject{{"col", 1}, {"ligne", 1}, {"dx", 10}, {"dy", 2}}));

  const QJsonArray graphiques = c["graphiques"].toArray();
  ASSERT_EQ(graphiques.size(), 1);
  const QJsonObject g = graphiques[0].toObject();
  EXPECT_EQ(g["type"].toString(), "ScatterChart");
  EXPECT_EQ(g["style"].toString(), "smoothMarker");
  EXPECT_EQ(g["titre"].toString(), "Température en fonction du temps");
  EXPECT_EQ(g["x_titre"].toString(), "Temps (s)");
  EXPECT_EQ(g["x_min"].toDouble(), 0);
  // Only the lower bound of the time axis is fixed; the upper one is left to the spreadsheet.
  EXPECT_TRUE(g["x_max"].isNull());
  EXPECT_TRUE(g["x_grille"].toBool());
  EXPECT_EQ(g["y_titre"].toString(), "Température (°C)");
  EXPECT_EQ(g["y_min"].toDouble(), 0);
  EXPECT_EQ(g["y_max"].toDouble(), 100);
  // The chart starts in G6 (zero-based column 6, row 5), 20 and 10 pixels into that cell. Its 600
  // × 500 size is worked out by the script from default 64 × 20 pixel cells.
  EXPECT_EQ(g["col"].toInt(), 6);
  EXPECT_EQ(g["ligne"].toInt(), 5);
  EXPECT_EQ(g["dx"].toInt(), 20);
  EXPECT_EQ(g["dy"].toInt(), 10);
  EXPECT_EQ(g["largeur"].toInt(), 600);
  EXPECT_EQ(g["hauteur"].toInt(), 500);
  const QJsonArray series = g["series"].toArray();
  ASSERT_EQ(series.size(), 1);
  const QJsonObject s = series[0].toObject();
  // With a single probe, the series carries no name.
  EXPECT_TRUE(s["nom"].isNull());
  // The series references run from the first data row 7 to row 6 + n, here 16.
  EXPECT_EQ(s["x"].toString(), "Calvimo!$B$7:$B$16");
  EXPECT_EQ(s["y"].toString(), "Calvimo!$C$7:$C$16");
  EXPECT_EQ(s["couleur"].toString(), "F43D50");
  EXPECT_TRUE(s["lisse"].toBool());
}

// Serialises compactly so that two objects are compared as text, and a mismatch prints readable
// JSON.
std::string json(const QJsonValue& v) {
  return QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact).toStdString();
}

// Where a picture of `taille` pixels ends when it starts `debut` pixels into the first of
// cells of the given sizes: the cell it ends in and the offset there.
std::pair<int, int> fin_dans(const std::vector<int>& tailles, int premiere, int debut, int taille) {
  // Walks the cells from `premiere`, subtracting each full cell size; a remainder equal to a
  // cell's size moves on to the next cell at offset 0. The sizes are indexed from column or row 0
  // and must reach past the picture's end. Example: 330 pixels from 10 into column 1, with sizes
  // 131, 131, 64, 64: 340 → 209 → 78 → 14, giving (4, 14).
  int reste = debut + taille;
  int cellule = premiere;
  while (reste >= tailles[static_cast<size_t>(cellule)]) reste -= tailles[static_cast<size_t>(cellule++)];
  return {cellule, reste};
}

TEST_F(ClasseurXlsx, LogoAtItsOwnSizeOverTheBannerRow) {
  // The real logo, and a larger one that crosses the 30-point row 3 and the widened
  // columns into rows and columns of the default size.
  QImage grand(330, 90, QImage::Format_RGB32);
  // A plain fill is enough, since only the picture's size and placement are checked.
  grand.fill(Qt::darkBlue);
  // A bitmap, whose resolution the writer ignores as it does the real logo's (none): both
  // are shown at 96 dpi, one pixel for one pixel of the sheet.
  const QString chemin_grand = dossier.filePath("grand.bmp");
  // Qt picks BMP from the file extension.
  ASSERT_TRUE(grand.save(chemin_grand));
  const struct {
    std::string logo;
    int sondes;
    int largeur_d;  // column D is widened with two or three probes
  } cas[] = {{chemin_logo(), 1, 64}, {chemin_grand.toStdString(), 1, 64}, {chemin_grand.toStdString(), 3, 131}};
  for (const auto& k : cas) {
    SCOPED_TRACE(k.logo + " " + std::to_string(k.sondes));
    // The expected size comes from the file itself, so the real logo can change without breaking
    // the test.
    const QImage image(QString::fromStdString(k.logo));
    ASSERT_FALSE(image.isNull());
    const QString chemin = dossier.filePath("logo.xlsx");
    DonneesExport d = k.sondes == 1 ? exemple(1, {1}, 3) : exemple(3, {1, 2, 3}, 3);
    ASSERT_TRUE(ecrire_classeur_xlsx(chemin.toStdString(), d, k.logo));
    const QJsonArray images = lire_classeur(chemin)["images"].toArray();
    ASSERT_EQ(images.size(), 1);
    const QJsonObject logo = images[0].toObject();
    // Extent in pixels equals the picture's own size: no scaling.
    EXPECT_EQ(logo["largeur"].toDouble(), image.width());
    EXPECT_EQ(logo["hauteur"].toDouble(), image.height());
    EXPECT_EQ(json(logo["debut"]), json(QJsonObject{{"col", 1}, {"ligne", 1}, {"dx", 10}, {"dy", 2}}));

    // Pixel sizes: default columns 64, columns of 18 characters 131; default rows 20,
    // row 3 of 30 points 40.
    const std::vector<int> colonnes = {64, 131, 131, k.largeur_d, 64, 64, 64};
    const std::vector<int> lignes = {20, 20, 40, 20, 20, 20, 20};
    // For the 330 × 90 picture with one probe: columns 340 → 209 → 78 → 14 end in column 4 at 14
    // pixels. Rows, from 2 pixels down, give 92 → 72 → 32 → 12, ending in row 4 at 12. With three
    // probes, 78 < 131 stops in column 3 at 78.
    const auto [col, dx] = fin_dans(colonnes, 1, 10, image.width());
    const auto [ligne, dy] = fin_dans(lignes, 1, 2, image.height());
    EXPECT_EQ(json(logo["fin"]), json(QJsonObject{{"col", col}, {"ligne", ligne}, {"dx", dx}, {"dy", dy}}));
  }
}

TEST_F(ClasseurXlsx, ChartTitleIsTheTextAsTyped) {
  // Writes a one-curve workbook with the given title and returns the chart title the reader sees.
  auto titre_lu = [&](const std::string& titre) {
    DonneesExport d = exemple(1, {1}, 3);
    d.titre = titre;
    const QString chemin = dossier.filePath("titre.xlsx");
    // EXPECT rather than ASSERT, because gtest's fatal assertions can only be used in functions
    // returning void, and this lambda returns the title.
    EXPECT_TRUE(ecrire_classeur_xlsx(chemin.toStdString(), d, chemin_logo()));
    return lire_classeur(chemin)["graphiques"].toArray()[0].toObject()["titre"].toString().toStdString();
  };
  // What a spreadsheet would take for a formula or a reference, and markup.
  for (const char* titre : {"=1+1", "=Calvimo!$B$6", "+12", "-5 °C", "@moyenne", "<b>A & B</b> \"t\" 'u'", "a\tb"})
    EXPECT_EQ(titre_lu(titre), titre);
  // Characters XML cannot hold are left out, so that the workbook stays readable.
  EXPECT_EQ(titre_lu(std::string("x\x01y\x1fz\x00", 7) + "\xEF\xBF\xBF"), "xyz");
}

TEST_F(ClasseurXlsx, ThreeProbesCurvesOneAndThree) {
  const QString chemin = dossier.filePath("trois.xlsx");
  // Three probes with only curves 1 and 3 shown, 120 samples, and axis bounds given as text.
  DonneesExport d = exemple(3, {1, 3}, 120);
  d.temperature_mini = "-10";
  d.temperature_maxi = "25.5";
  ASSERT_TRUE(ecrire_classeur_xlsx(chemin.toStdString(), d, chemin_logo()));
  const QJsonObject c = lire_classeur(chemin);
  ASSERT_FALSE(c.isEmpty());

  // Column E is widened, though it holds no value: the cells check below finds nothing in E.
  EXPECT_EQ(c["largeurs"].toObject().keys(), (QStringList{"B", "C", "D", "E"}));
  const QJsonObject cellules = c["cellules"].toObject();
  EXPECT_EQ(cellules["C6"].toObject()["valeur"].toString(), "Température 1 (°C)");
  EXPECT_EQ(cellules["D6"].toObject()["valeur"].toString(), "Température 3 (°C)");
  // Curve 3 at sample 0: 30 − 0.5 = 29.5. Row 126 is 6 + 120, at time 2 × 119 = 238.
  EXPECT_DOUBLE_EQ(cellules["D7"].toObject()["valeur"].toDouble(), 29.5);
  EXPECT_DOUBLE_EQ(cellules["D126"].toObject()["valeur"].toDouble(), 30.0 + 119 * 0.1 - 0.5);
  EXPECT_EQ(cellules["B126"].toObject()["valeur"].toDouble(), 238);
  for (const QString& ref : cellules.keys()) EXPECT_FALSE(ref.startsWith('E')) << ref.toStdString();

  const QJsonObject g = c["graphiques"].toArray()[0].toObject();
  // The text bounds "-10" and "25.5" replace the default 0 to 100 on the temperature axis.
  EXPECT_EQ(g["y_min"].toDouble(), -10);
  EXPECT_EQ(g["y_max"].toDouble(), 25.5);
  const QJsonArray series = g["series"].toArray();
  ASSERT_EQ(series.size(), 2);
  EXPECT_EQ(series[0].toObject(), (QJsonObject{{"nom", "Température 1"},
                                               {"x", "Calvimo!$B$7:$B$126"},
                                               {"y", "Calvimo!$C$7:$C$126"},
                                               {"couleur", "F43D50"},
                                               {"lisse", true}}));
  // Curve 3 keeps its own colour (the third) and its own name, even though it sits in the second
  // data column, D.
  EXPECT_EQ(series[1].toObject(), (QJsonObject{{"nom", "Température 3"},
                                               {"x", "Calvimo!$B$7:$B$126"},
                                               {"y", "Calvimo!$D$7:$D$126"},
                                               {"couleur", "00C800"},
                                               {"lisse", true}}));
}

TEST_F(ClasseurXlsx, NoSampleLeavesTheHeadersAlone) {
  const QString chemin = dossier.filePath("vide.xlsx");
  // Two probes, curve 2 alone, and no sample.
  ASSERT_TRUE(ecrire_classeur_xlsx(chemin.toStdString(), exemple(2, {2}, 0), chemin_logo()));
  const QJsonObject c = lire_classeur(chemin);
  EXPECT_EQ(c["cellules"].toObject().keys(), (QStringList{"B3", "B6", "C6"}));
  const QJsonObject s = c["graphiques"].toArray()[0].toObject()["series"].toArray()[0].toObject();
  // With no sample, the references end at row 6, one row before their start.
  EXPECT_EQ(s["x"].toString(), "Calvimo!$B$7:$B$6");
  EXPECT_EQ(s["y"].toString(), "Calvimo!$C$7:$C$6");
  // With two probes, the lone series is named after its curve number.
  EXPECT_EQ(s["nom"].toString(), "Température 2");
}

TEST_F(ClasseurXlsx, RefusesWhatItCannotBuild) {
  // No curve shown: no file at all.
  const QString sans = dossier.filePath("sans.xlsx");
  // With no curve the call returns false and must not leave even an empty file behind.
  EXPECT_FALSE(ecrire_classeur_xlsx(sans.toStdString(), exemple(2, {}, 5), chemin_logo()));
  EXPECT_FALSE(QFileInfo::exists(sans));
  // A logo that is not a picture, or none.
  QFile faux(dossier.filePath("faux.png"));
  // A file with a picture's extension but text inside.
  ASSERT_TRUE(faux.open(QIODevice::WriteOnly));
  faux.write("pas une image");
  faux.close();
  // Both a logo that cannot be decoded and a missing logo make the whole write fail.
  for (const QString& logo : {faux.fileName(), dossier.filePath("absent.png")})
    EXPECT_FALSE(
        ecrire_classeur_xlsx(dossier.filePath("logo.xlsx").toStdString(), exemple(1, {1}, 5), logo.toStdString()));
  // A folder that does not exist.
  EXPECT_FALSE(
      ecrire_classeur_xlsx(dossier.filePath("absent/x.xlsx").toStdString(), exemple(1, {1}, 5), chemin_logo()));
}

// Reads axis bounds typed as text: only plain decimal numbers are accepted.
TEST(BorneAxe, PlainNumbersOnly) {
  const struct {
    const char* texte;
    bool lu;
    double valeur;
  } cas[] = {{"0", true, 0},    {"100", true, 100}, {"-10", true, -10}, {"25.5", true, 25.5},
             {"+5", true, 5},   {" 7 ", true, 7},   {"", false, 0},     {"abc", false, 0},
             {"1,5", false, 0}, {"inf", false, 0},  {"nan", false, 0},  {"12abc", false, 0}};
  for (const auto& c : cas) {
    // Preset to a value no case expects; the value is checked only when the text is accepted, so
    // what lire_borne leaves in v on refusal is not tested.
    double v = -999;
    EXPECT_EQ(lire_borne(c.texte, v), c.lu) << c.texte;
    if (c.lu) {
      EXPECT_EQ(v, c.valeur) << c.texte;
    }
  }
}

}  // namespace
