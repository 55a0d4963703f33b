// One hover look-up over three curves, as a mouse move on the chart costs it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "chart/recherche_survol.h"

namespace {

// One test set per size: a shared time axis, three curves with their blocks, the curves as the
// look-up sees them, and 1024 pointer positions.
struct Jeu {
  std::vector<double> x;
  std::vector<double> y[3];
  BlocsValeurs blocs[3];
  std::vector<CourbeSurvol> courbes;
  std::vector<QPointF> pointeurs;
};

// A plot area of 880 x 520 pixels at (60, 40), time 0..n, temperatures 0..100.
ProjectionPixels projection(size_t n) {
  // With n=10000 the scale is 0.088 px per second, so t=5000 maps to x=500. Values 0 to 100 map to
  // y=560 down to 40; 50 gives 300.
  const double echelle_x = 880.0 / static_cast<double>(n);
  return {[echelle_x](double t) { return 60 + t * echelle_x; }, [](double v) { return 560 - v * 5.2; }};
}

const Jeu& jeu(size_t n) {
  // Sets are cached by size, so repeated runs at one size build once.
  static std::vector<std::pair<size_t, Jeu>> jeux;
  for (auto& [taille, j] : jeux)
    if (taille == n) return j;
  jeux.emplace_back(n, Jeu{});
  Jeu& j = jeux.back().second;
  // A fixed seed gives the same noise and pointers on every run.
  std::mt19937 gen(3);
  std::normal_distribution<double> bruit(0, 0.3);
  j.x.resize(n);
  for (size_t i = 0; i < n; ++i) j.x[i] = static_cast<double>(i);
  for (int k = 0; k < 3; ++k) {
    j.y[k].resize(n);
    for (size_t i = 0; i < n; ++i)
      j.y[k][i] = 30 + 20 * k + 10 * std::sin(6.0 * i / static_cast<double>(n) + k) + bruit(gen);
    j.blocs[k] = construire_blocs(j.y[k].data(), n);
    j.courbes.push_back({j.x.data(), j.y[k].data(), n, false, &j.blocs[k]});
  }
  // Pointers on or near the curves, where a look-up has the most to examine.
  const ProjectionPixels p = projection(n);
  // Needs n ≥ 1.
  std::uniform_int_distribution<size_t> echantillon(0, n - 1);
  std::uniform_real_distribution<double> decalage(-4, 4);
  for (int i = 0; i < 1024; ++i) {
    const size_t s = echantillon(gen);
    const int k = i % 3;
    // Each pointer sits within ±4 px vertically of a random sample of curve i%3.
    j.pointeurs.emplace_back(p.temps_en_pixel(j.x[s]), p.valeur_en_pixel(j.y[k][s]) + decalage(gen));
  }
  return j;
}

void BM_hover(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  const Jeu& j = jeu(n);
  const ProjectionPixels p = projection(n);
  size_t i = 0, trouves = 0;
  for (auto _ : state) {
    // Cycles through the 1024 pointers.
    auto point = chercher_point_proche(j.courbes, p, j.pointeurs[i++ % j.pointeurs.size()]);
    trouves += point.has_value();
    benchmark::DoNotOptimize(point);
  }
  // The share of look-ups that found a point.
  state.counters["trouves"] =
      benchmark::Counter(static_cast<double>(trouves) / static_cast<double>(state.iterations()));
}

}  // namespace

BENCHMARK(BM_hover)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);
