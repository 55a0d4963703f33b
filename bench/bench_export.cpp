// Exports of 3 probes: the copy of the series, then the clipboard text, the CSV file or
// the workbook, written for real into a temporary folder. The workbook is measured against
// its floor: the XLSX writer alone writing the same sheet and chart in constant memory.
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <string>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "export/classeur_xlsx.h"
#include "export/donnees_export.h"
#include "export/fichier_atomique.h"
#include "export/texte_csv.h"
#include "export/texte_presse_papiers.h"

namespace {

// The sample series that every export benchmark reads: times 2 s apart and three temperature
// columns of equal length.
struct Series {
  std::vector<int64_t> temps;
  std::vector<double> t[3];
};

// One static copy, rebuilt only when `n` changes. Each benchmark calls this before its timing
// loop, so the build is never timed. Times run 0, 2, 4…, so n=10000 ends at 19998.
const Series& series(size_t n) {
  static Series s;
  if (s.temps.size() != n) {
    s = {};
    for (size_t i = 0; i < n; ++i) {
      s.temps.push_back(static_cast<int64_t>(i) * 2);
      // Tenths of a degree, as the board sends them.
      for (int k = 0; k < 3; ++k)
        s.t[k].push_back(static_cast<double>(150 + 50 * k + static_cast<int>(i % 400)) / 10.0);
    }
  }
  return s;
}

// Builds the export data from all three columns, with each one selected. It is called inside the
// timed loops, so the cost of the copy is part of every export measured.
DonneesExport copie(size_t n) {
  const Series& s = series(n);
  DonneesExport d = selectionner_colonnes(3, s.temps, {&s.t[0], &s.t[1], &s.t[2]}, {true, true, true});
  const char* couleurs[] = {"#f43d50", "#0070c0", "#00c800"};
  // `numero` picks the colour at `numero - 1`, so column 1 gets the first colour; the value must
  // lie in 1..3 here.
  for (ColonneExport& c : d.colonnes) c.couleur = couleurs[c.numero - 1];
  d.titre = "Température en fonction du temps";
  return d;
}

void BM_export_clipboard(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  series(n);
  for (auto _ : state) {
    const std::string texte = texte_presse_papiers(copie(n));
    // Needs the `QGuiApplication` that the benchmark program creates; the clipboard text is
    // replaced on each iteration.
    QGuiApplication::clipboard()->setText(QString::fromUtf8(texte.data(), static_cast<qsizetype>(texte.size())));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
}

void BM_export_csv(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  series(n);
  // The folder and everything in it are removed when the function returns.
  QTemporaryDir dossier;
  const QString chemin = dossier.filePath("mesures.csv");
  for (auto _ : state) {
    const DonneesExport d = copie(n);
    const bool ok = ecrire_fichier_atomique(chemin, [&](QIODevice& fichier) {
      return ecrire_csv(d, [&](std::string_view m) {
        // Each chunk counts as written only when the device accepted all of its bytes.
        return fichier.write(m.data(), static_cast<qint64>(m.size())) == static_cast<qint64>(m.size());
      });
    });
    if (!ok) state.SkipWithError("CSV not written");
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
  // The size of the last file written, read after the loop.
  state.counters["bytes"] = static_cast<double>(QFileInfo(chemin).size());
}

// The real logo when run from the build folder, else one of its size.
QString logo_dans(const QTemporaryDir& dossier) {
  // A relative path, so it is found only from a working directory that holds `images/`.
  QString logo = QStringLiteral("images/logo_excel.png");
  if (!QFileInfo::exists(logo)) {
    logo = dossier.filePath("logo.png");
    // Otherwise a 120x40 white PNG is written into the temporary folder, and that path is
    // returned.
    QImage image(120, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.save(logo);
  }
  return logo;
}

// Resident memory ("VmRSS:") or its peak since the last reset ("VmHWM:"), in bytes;
// Linux only, 0 elsewhere.
long long memoire(const char* champ) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& ligne : status.readAll().split('\n'))
    if (ligne.startsWith(champ)) return ligne.mid(6).trimmed().split(' ')[0].toLongLong() * 1024;
  return 0;
}

// Starts a new peak from what is in use now, once the allocator gave back what it kept.
long long remettre_pic_memoire() {
#ifdef __GLIBC__
  // Hands freed heap back to the system, so the resident size reflects live memory only.
  malloc_trim(0);
#endif
  QFile effacer(QStringLiteral("/proc/self/clear_refs"));
  // On Linux, writing "5" resets the peak (`VmHWM`) to the current resident size. If the file will
  // not open, the peak is left as it is.
  if (effacer.open(QIODevice::WriteOnly)) effacer.write("5");
  return memoire("VmRSS:");
}

void BM_export_xlsx(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  series(n);
  QTemporaryDir dossier;
  const QString logo = logo_dans(dossier);
  const QString chemin = dossier.filePath("classeur.xlsx");
  // The baseline is taken after the series and the logo exist, so `peak_MB` counts only the
  // export. It is reset once, so it holds the highest peak over all iterations.
  const long long avant = remettre_pic_memoire();
  for (auto _ : state) {
    const DonneesExport d = copie(n);
    const bool ok = ecrire_par_fichier_temporaire(chemin, [&](const QString& temporaire) {
      // The workbook goes to the path that the helper passes in, and the helper's result decides
      // `ok`.
      return ecrire_classeur_xlsx(temporaire.toStdString(), d, logo.toStdString());
    });
    if (!ok) state.SkipWithError("workbook not written");
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
  state.counters["bytes"] = static_cast<double>(QFileInfo(chemin).size());
  // What the export adds to the memory in use, its copy of the series included.
  state.counters["peak_MB"] = static_cast<double>(memoire("VmHWM:") - avant) / 1e6;
}

// The floor: the writer alone, in constant-memory mode, writing the same sheet and chart
// straight from the series, with no copy, no check and no replacement of a file.
void BM_export_xlsx_writer_only(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  const Series& s = series(n);
  QTemporaryDir dossier;
  const std::string logo = logo_dans(dossier).toStdString();
  const std::string chemin = dossier.filePath("classeur.xlsx").toStdString();
  // Constant-memory mode writes rows to temporary files here. This buffer lives outside the loop,
  // so the pointer stays valid until each workbook closes.
  const QByteArray temporaire = QDir::tempPath().toUtf8();
  const lxw_color_t couleurs[] = {0xf43d50, 0x0070c0, 0x00c800};
  for (auto _ : state) {
    // A fresh workbook is built and closed on each iteration, like the real export.
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = const_cast<char*>(temporaire.constData());
    lxw_workbook* classeur = workbook_new_opt(chemin.c_str(), &options);
    lxw_worksheet* feuille = workbook_add_worksheet(classeur, "Calvimo");
    lxw_format* banniere = workbook_add_format(classeur);
    format_set_bold(banniere);
    format_set_border(banniere, LXW_BORDER_MEDIUM);
    format_set_border_color(banniere, 0x969696);
    format_set_align(banniere, LXW_ALIGN_CENTER);
    format_set_align(banniere, LXW_ALIGN_VERTICAL_CENTER);
    format_set_font_size(banniere, 22);
    format_set_font_color(banniere, 0xFFAE00);
    lxw_chart* graphique = workbook_add_chart(classeur, LXW_CHART_SCATTER_SMOOTH);
    // Rows and columns count from zero: row 2 is sheet row 3, column 1 is B, and the merge covers
    // B3:P3.
    worksheet_set_row(feuille, 2, 30, nullptr);
    worksheet_set_column(feuille, 1, 4, 18, nullptr);
    worksheet_merge_range(feuille, 2, 1, 2, 15, "Calvimo", banniere);
    lxw_image_options place_logo = {};
    place_logo.x_offset = 10;
    place_logo.y_offset = 2;
    worksheet_insert_image_opt(feuille, 1, 1, logo.c_str(), &place_logo);
    lxw_format* titre = workbook_add_format(classeur);
    format_set_align(titre, LXW_ALIGN_CENTER);
    format_set_bold(titre);
    lxw_format* cellule = workbook_add_format(classeur);
    format_set_align(cellule, LXW_ALIGN_CENTER);
    // Headers go on sheet row 6 and data starts on row 7. That is why the ranges below run from 7
    // to n+6; for n=10000 that gives "=Calvimo!$B$7:$B$10006".
    worksheet_write_string(feuille, 5, 1, "Temps (s)", titre);
    for (lxw_col_t k = 0; k < 3; ++k)
      worksheet_write_string(feuille, 5, 2 + k, ("Température " + std::to_string(k + 1) + " (°C)").c_str(), titre);
    for (size_t i = 0; i < n; ++i) {
      const auto ligne = static_cast<lxw_row_t>(6 + i);
      worksheet_write_number(feuille, ligne, 1, static_cast<double>(s.temps[i]), cellule);
      for (lxw_col_t k = 0; k < 3; ++k) worksheet_write_number(feuille, ligne, 2 + k, s.t[k][i], cellule);
    }
    chart_title_set_name(graphique, "Température en fonction du temps");
    chart_axis_set_name(graphique->x_axis, "Temps (s)");
    chart_axis_major_gridlines_set_visible(graphique->x_axis, LXW_TRUE);
    chart_axis_set_min(graphique->x_axis, 0);
    chart_axis_set_name(graphique->y_axis, "Température (°C)");
    chart_axis_set_min(graphique->y_axis, 0);
    chart_axis_set_max(graphique->y_axis, 100);
    const std::string fin = std::to_string(n + 6);
    const std::string x = "=Calvimo!$B$7:$B$" + fin;
    for (int k = 0; k < 3; ++k) {
      // Letters C, D and E match columns 2 to 4 written above.
      const char lettre = static_cast<char>('C' + k);
      const std::string y = std::string("=Calvimo!$") + lettre + "$7:$" + lettre + "$" + fin;
      lxw_chart_series* serie = chart_add_series(graphique, x.c_str(), y.c_str());
      chart_series_set_name(serie, ("Température " + std::to_string(k + 1)).c_str());
      lxw_chart_line trait = {};
      trait.color = couleurs[k];
      chart_series_set_line(serie, &trait);
    }
    lxw_chart_options place = {};
    place.x_offset = 20;
    place.y_offset = 10;
    // Scales the writer's default 480x288 chart to 600x500 pixels.
    place.x_scale = 600 / 480.0;
    place.y_scale = 500 / 288.0;
    worksheet_insert_chart_opt(feuille, 5, 6, graphique, &place);
    // Closing writes the file and frees the workbook, its formats and its chart.
    if (workbook_close(classeur) != LXW_NO_ERROR) state.SkipWithError("workbook not written");
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
  state.counters["bytes"] = static_cast<double>(QFileInfo(QString::fromStdString(chemin)).size());
}

}  // namespace

// Each export runs at 10⁴, 10⁵ and 10⁶ samples and is reported in milliseconds.
BENCHMARK(BM_export_clipboard)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_export_csv)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_export_xlsx)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_export_xlsx_writer_only)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
