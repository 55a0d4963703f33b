// Exports of 3 probes: the copy of the series, then the clipboard text, the CSV file or
// the workbook, written for real into a temporary folder.
#include <benchmark/benchmark.h>

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include "export/classeur_xlsx.h"
#include "export/donnees_export.h"
#include "export/fichier_atomique.h"
#include "export/texte_csv.h"
#include "export/texte_presse_papiers.h"

namespace {

struct Series {
  std::vector<int64_t> temps;
  std::vector<double> t[3];
};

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

DonneesExport copie(size_t n) {
  const Series& s = series(n);
  DonneesExport d = selectionner_colonnes(3, s.temps, {&s.t[0], &s.t[1], &s.t[2]}, {true, true, true});
  const char* couleurs[] = {"#f43d50", "#0070c0", "#00c800"};
  for (ColonneExport& c : d.colonnes) c.couleur = couleurs[c.numero - 1];
  d.titre = "Température en fonction du temps";
  return d;
}

void BM_export_clipboard(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  series(n);
  for (auto _ : state) {
    const std::string texte = texte_presse_papiers(copie(n));
    QGuiApplication::clipboard()->setText(QString::fromUtf8(texte.data(), static_cast<qsizetype>(texte.size())));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
}

void BM_export_csv(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  series(n);
  QTemporaryDir dossier;
  const QString chemin = dossier.filePath("mesures.csv");
  for (auto _ : state) {
    const DonneesExport d = copie(n);
    const bool ok = ecrire_fichier_atomique(chemin, [&](QIODevice& fichier) {
      return ecrire_csv(d, [&](std::string_view m) {
        return fichier.write(m.data(), static_cast<qint64>(m.size())) == static_cast<qint64>(m.size());
      });
    });
    if (!ok) state.SkipWithError("CSV not written");
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
  state.counters["bytes"] = static_cast<double>(QFileInfo(chemin).size());
}

void BM_export_xlsx(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  series(n);
  QTemporaryDir dossier;
  QString logo = QStringLiteral("images/logo_excel.png");
  if (!QFileInfo::exists(logo)) {
    logo = dossier.filePath("logo.png");
    QImage image(120, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.save(logo);
  }
  const QString chemin = dossier.filePath("classeur.xlsx");
  for (auto _ : state) {
    const DonneesExport d = copie(n);
    const bool ok = ecrire_par_fichier_temporaire(chemin, [&](const QString& temporaire) {
      return ecrire_classeur_xlsx(temporaire.toStdString(), d, logo.toStdString());
    });
    if (!ok) state.SkipWithError("workbook not written");
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
  state.counters["bytes"] = static_cast<double>(QFileInfo(chemin).size());
}

}  // namespace

BENCHMARK(BM_export_clipboard)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_export_csv)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_export_xlsx)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
