// Chart redraws during a recording with three curves, in the main window at its default
// size (1024x768) and at 1900x1040, on a 1920x1080 screen: one new sample, and each user
// action that draws the curves anew.
#include <benchmark/benchmark.h>
#include <qcustomplot.h>

#include <QApplication>
#include <cmath>
#include <memory>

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

// Line width in points, 0 for crosses at the widest line.
constexpr int croix = 0;

// Arguments: samples per curve, line width (or `croix`), window width (1024 gives the
// default 1024x768 window, 1900 a 1900x1040 one).
struct Banc {
  std::unique_ptr<App> a;
  int64_t suivant = 0;

  explicit Banc(benchmark::State& etat) : a(std::make_unique<App>(plateforme_banc())) {
    const int64_t n = etat.range(0);
    const int trait = static_cast<int>(etat.range(1));
    const bool grande = etat.range(2) >= 1900;
    a->epaisseur_trait = trait == croix ? 10 : trait;
    if (trait == croix) a->croix = QStringLiteral("on");
    a->resize(grande ? QSize(1900, 1040) : QSize(1024, 768));
    a->show();
    QApplication::processEvents();
    a->nbr_calvimo = 3;
    a->affichage_courbe2 = a->affichage_courbe3 = true;
    a->unite_saisie = QStringLiteral("seconde(s)");
    a->facteur_conversion = 1;
    a->duree_totale = n + n / 10;
    for (int64_t i = 0; i < n; ++i) ajouter(*a, i);
    suivant = n;
    a->mise_a_jour_graphique();
    QApplication::processEvents();
    const QRect axes = a->canvas_graphique->axisRect()->rect();
    etat.SetLabel(QStringLiteral("window %1x%2, axes %3x%4")
                      .arg(a->width())
                      .arg(a->height())
                      .arg(axes.width())
                      .arg(axes.height())
                      .toStdString());
    if (a->size() != (grande ? QSize(1900, 1040) : QSize(1024, 768))) etat.SkipWithError("window size not reached");
  }

  void echantillon() {
    {
      std::lock_guard<std::mutex> verrou(a->verrou_mesures);
      ajouter(*a, suivant++);
    }
    a->mise_a_jour_graphique();
  }

  // What "Valider" does with the settings once they are accepted.
  void valider() {
    a->mise_a_jour_graphique();
    a->affiche_curseur_tooltip();
  }
};

void BM_mise_a_jour_graphique(benchmark::State& etat) {
  Banc b(etat);
  for (auto _ : etat) b.echantillon();
}

// Every curve folded and stroked anew from the same data.
void BM_redessin_complet(benchmark::State& etat) {
  Banc b(etat);
  for (auto _ : etat) {
    b.a->ax->oublier_courbes();
    b.echantillon();
  }
}

// With no duration set, the time axis grows by 5 minutes when a sample reaches its end.
void BM_elargir_axe_temps(benchmark::State& etat) {
  Banc b(etat);
  for (auto _ : etat) {
    b.a->duree_totale += 300;
    b.echantillon();
  }
}

// One step of a window resize (10 pixels wider or narrower), then the next sample.
void BM_redimensionner(benchmark::State& etat) {
  Banc b(etat);
  const QSize taille = b.a->size();
  bool large = false;
  for (auto _ : etat) {
    large = !large;
    b.a->resize(taille + QSize(large ? 10 : 0, 0));
    QApplication::processEvents();
    b.echantillon();
  }
}

// A click on the chart enters the enlarged view (`entrer`) or leaves it; the other way
// back is not timed.
void basculer_vue(benchmark::State& etat, bool entrer) {
  Banc b(etat);
  auto basculer = [&] {
    b.a->agrandir_graphique(nullptr);
    QApplication::processEvents();
  };
  if (!entrer) basculer();
  for (auto _ : etat) {
    basculer();
    etat.PauseTiming();
    basculer();
    etat.ResumeTiming();
  }
}

void BM_entrer_vue_agrandie(benchmark::State& etat) {
  basculer_vue(etat, true);
}

void BM_quitter_vue_agrandie(benchmark::State& etat) {
  basculer_vue(etat, false);
}

// "Valider" with a new line width: the case's width from one point more (or, for
// crosses, from 9).
void BM_valider_epaisseur(benchmark::State& etat) {
  Banc b(etat);
  const int cible = b.a->epaisseur_trait;
  for (auto _ : etat) {
    b.a->epaisseur_trait = cible;
    b.valider();
    etat.PauseTiming();
    b.a->epaisseur_trait = cible == 10 ? 9 : cible + 1;
    b.valider();
    etat.ResumeTiming();
  }
}

// "Valider" with a new temperature range, 0 to 60 and 0 to 50 in turn.
void BM_valider_plage(benchmark::State& etat) {
  Banc b(etat);
  b.a->temperature_mini = QStringLiteral("0");
  bool haute = false;
  for (auto _ : etat) {
    haute = !haute;
    b.a->temperature_maxi = haute ? QStringLiteral("60") : QStringLiteral("50");
    b.valider();
  }
}

// "Valider" into the case's mode (lines or crosses) from the other one.
void BM_valider_mode(benchmark::State& etat) {
  Banc b(etat);
  const QString cible = b.a->croix;
  const QString autre = cible == QStringLiteral("on") ? QStringLiteral("off") : QStringLiteral("on");
  for (auto _ : etat) {
    b.a->croix = cible;
    b.valider();
    etat.PauseTiming();
    b.a->croix = autre;
    b.valider();
    etat.ResumeTiming();
  }
}

// Each window size, for the given sample counts and line widths.
void tailles(benchmark::internal::Benchmark* b, std::initializer_list<int64_t> ns,
             std::initializer_list<int64_t> traits) {
  b->ArgNames({"n", "trait", "fenetre"})->Unit(benchmark::kMillisecond);
  for (int64_t fenetre : {1024, 1900})
    for (int64_t n : ns)
      for (int64_t trait : traits) b->Args({n, trait, fenetre});
}

void une_action(benchmark::internal::Benchmark* b) {
  tailles(b, {86400, 1000000}, {2, 10, croix});
}

}  // namespace

BENCHMARK(BM_mise_a_jour_graphique)->Apply([](auto* b) {
  tailles(b, {1000, 10000, 100000}, {2});
  tailles(b, {1000000}, {2, 10, croix});
  tailles(b, {86400}, {croix});
});
BENCHMARK(BM_redessin_complet)->Apply([](auto* b) { tailles(b, {1000000}, {2, 10}); });
BENCHMARK(BM_elargir_axe_temps)->Apply(une_action);
BENCHMARK(BM_redimensionner)->Apply(une_action);
BENCHMARK(BM_entrer_vue_agrandie)->Apply(une_action);
BENCHMARK(BM_quitter_vue_agrandie)->Apply(une_action);
BENCHMARK(BM_valider_epaisseur)->Apply(une_action);
BENCHMARK(BM_valider_plage)->Apply(une_action);
BENCHMARK(BM_valider_mode)->Apply(une_action);
