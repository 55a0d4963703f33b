// Full chart redraw with three curves of width 2 in the default window, one new sample
// per redraw as during a recording.
#include <benchmark/benchmark.h>
#include <qcustomplot.h>

#include <QApplication>
#include <cmath>

#include "app/app.h"
#include "chart/axes.h"

namespace {

struct SansPorts : ListePorts {
  std::vector<InfoPort> lister() override { return {}; }
};

Plateforme plateforme_banc() {
  return {std::make_shared<SansPorts>(), nullptr, [](int) {}};
}

void ajouter(App& a, int64_t i) {
  a.mesure_temps.push_back(i);
  a.mesure_temperature1.push_back(20 + 5 * std::sin(i * 1e-3) + (i % 7) * 0.1);
  a.mesure_temperature2.push_back(30 + 5 * std::cos(i * 1e-3) - (i % 5) * 0.1);
  a.mesure_temperature3.push_back(40 + (i % 11) * 0.1);
}

void mesurer_mise_a_jour(benchmark::State& etat, int epaisseur, bool tout_redessiner = false, bool croix = false) {
  App a(plateforme_banc());
  a.epaisseur_trait = epaisseur;
  if (croix) a.croix = QStringLiteral("on");
  a.resize(1024, 768);
  a.show();
  QApplication::processEvents();
  const int64_t n = etat.range(0);
  a.nbr_calvimo = 3;
  a.affichage_courbe2 = a.affichage_courbe3 = true;
  a.unite_saisie = QStringLiteral("seconde(s)");
  a.facteur_conversion = 1;
  a.duree_totale = n + n / 10;
  for (int64_t i = 0; i < n; ++i) ajouter(a, i);
  a.mise_a_jour_graphique();
  int64_t suivant = n;
  for (auto _ : etat) {
    {
      std::lock_guard<std::mutex> verrou(a.verrou_mesures);
      ajouter(a, suivant++);
    }
    // Every curve folded and stroked anew, as after a resize.
    if (tout_redessiner) {
      a.ax->oublier_courbes();
    }
    a.mise_a_jour_graphique();
  }
  etat.counters["points_peints"] = static_cast<double>(a.canvas_graphique->plottableCount());
}

void BM_mise_a_jour_graphique(benchmark::State& etat) {
  mesurer_mise_a_jour(etat, 2);
}

// The widest line the settings allow.
void BM_mise_a_jour_graphique_epais(benchmark::State& etat) {
  mesurer_mise_a_jour(etat, 10);
}

// Crosses at the widest line: one per pixel a sample falls in.
void BM_mise_a_jour_graphique_croix(benchmark::State& etat) {
  mesurer_mise_a_jour(etat, 10, false, true);
}

// Redraw from nothing, as after a resize or a new setting, at width 2 and 10.
void BM_redessin_complet(benchmark::State& etat) {
  mesurer_mise_a_jour(etat, static_cast<int>(etat.range(1)), true);
}

}  // namespace

BENCHMARK(BM_mise_a_jour_graphique)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_mise_a_jour_graphique_epais)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_mise_a_jour_graphique_croix)->Arg(86400)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_redessin_complet)->Args({1000000, 2})->Args({1000000, 10})->Unit(benchmark::kMillisecond);
