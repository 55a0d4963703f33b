// Curves that leave the axes against the same number of samples inside them: a full
// chart redraw and the chart image in each format. Shapes: inside the range 0 to 100; the
// same with one sample in ten at -127 (a loose probe); the same under a range 1,000 times
// narrower than the curve's swing.
#include <benchmark/benchmark.h>
#include <qcustomplot.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cmath>
#include <memory>

#include "app/app.h"
#include "chart/axes.h"
#include "export/image_graphique.h"

namespace {

struct SansPorts : ListePorts {
  std::vector<InfoPort> lister() override { return {}; }
};

enum Forme { dedans = 0, moins_127 = 1, etroite = 2 };

std::unique_ptr<App> preparer(int64_t n, int forme) {
  auto a = std::make_unique<App>(Plateforme{std::make_shared<SansPorts>(), nullptr, [](int) {}});
  a->resize(1024, 768);
  a->show();
  QApplication::processEvents();
  a->nbr_calvimo = 3;
  a->affichage_courbe2 = a->affichage_courbe3 = true;
  a->unite_saisie = QStringLiteral("seconde(s)");
  a->facteur_conversion = 1;
  a->duree_totale = n;
  if (forme == etroite) {
    // The curves swing over about 10 degrees around 25.
    a->temperature_mini = QStringLiteral("24.995");
    a->temperature_maxi = QStringLiteral("25.005");
  }
  for (int64_t i = 0; i < n; ++i) {
    a->mesure_temps.push_back(i);
    double t[3] = {25 + 5 * std::sin(i * 1e-3) + (i % 7) * 0.1, 25 + 5 * std::cos(i * 1e-3) - (i % 5) * 0.1,
                   25 + 4 * std::sin(i * 3e-4) + (i % 11) * 0.1};
    if (forme == moins_127)
      for (int k = 0; k < 3; ++k)
        if ((i + 3 * k) % 10 == 0) t[k] = -127;
    a->mesure_temperature1.push_back(t[0]);
    a->mesure_temperature2.push_back(t[1]);
    a->mesure_temperature3.push_back(t[2]);
  }
  a->mise_a_jour_graphique();
  return a;
}

const char* nom_forme(int forme) {
  return forme == dedans ? "dedans" : forme == moins_127 ? "moins_127" : "etroite";
}

void BM_redessin_hors_axes(benchmark::State& etat) {
  auto a = preparer(etat.range(0), static_cast<int>(etat.range(1)));
  etat.SetLabel(nom_forme(static_cast<int>(etat.range(1))));
  for (auto _ : etat) {
    // Every curve folded and stroked anew, as after a resize.
    a->ax->oublier_courbes();
    a->mise_a_jour_graphique();
  }
}

void mesurer_image(benchmark::State& etat, const char* extension) {
  auto a = preparer(etat.range(0), static_cast<int>(etat.range(1)));
  etat.SetLabel(nom_forme(static_cast<int>(etat.range(1))));
  QTemporaryDir dossier;
  const QString chemin = dossier.filePath(QStringLiteral("graphique.") + extension);
  for (auto _ : etat) {
    if (!enregistrer_image_graphique(a->canvas_graphique, chemin)) etat.SkipWithError("image not written");
    // The export queues the chart's own layout back: let it run, as the window would.
    QApplication::processEvents();
  }
}

void BM_image_png(benchmark::State& etat) {
  mesurer_image(etat, "png");
}
void BM_image_svg(benchmark::State& etat) {
  mesurer_image(etat, "svg");
}
void BM_image_pdf(benchmark::State& etat) {
  mesurer_image(etat, "pdf");
}

void formes(benchmark::internal::Benchmark* b) {
  for (int64_t n : {20000, 86400})
    for (int forme : {dedans, moins_127, etroite}) b->Args({n, forme});
  b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_redessin_hors_axes)->Apply(formes);
BENCHMARK(BM_image_png)->Apply(formes);
BENCHMARK(BM_image_svg)->Apply(formes);
BENCHMARK(BM_image_pdf)->Apply(formes);
