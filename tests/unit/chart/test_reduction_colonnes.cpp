#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <vector>

#include "chart/reduction_colonnes.h"

namespace {

struct Serie {
  std::vector<double> x, y;
};

// n samples one time unit apart, a noisy swing with a few spikes.
Serie serie(size_t n) {
  Serie s;
  uint64_t alea = 7;
  for (size_t i = 0; i < n; ++i) {
    alea = alea * 6364136223846793005ull + 1442695040888963407ull;
    double y = 20 + 5 * std::sin(i * 0.01) + static_cast<double>(alea >> 40) / (1 << 24);
    if (i % 53 == 7) y += 30;
    s.x.push_back(static_cast<double>(i));
    s.y.push_back(y);
  }
  return s;
}

std::vector<size_t> gardes(const ReductionColonnes& r, const Serie& s) {
  std::vector<size_t> indices;
  r.indices_gardes(s.y.data(), indices);
  return indices;
}

}  // namespace

TEST(ReductionColonnes, AjoutsUnParUnCommeToutEnUneFois) {
  // The columns folded sample by sample, as during a recording, keep what folding the
  // whole series at once keeps; a new key or fewer samples fold anew.
  const Serie s = serie(5000);
  const ReductionColonnes::Cle cle{100, 4100, 0, 300, 2, 1};
  ReductionColonnes entier, pas_a_pas;
  entier.mettre_a_jour(cle, s.x.data(), s.y.data(), s.x.size());
  // The list kept between calls relists only the touched columns: it must stay the one
  // listed from nothing.
  for (size_t n = 1; n <= s.x.size(); n += 7) {
    pas_a_pas.mettre_a_jour(cle, s.x.data(), s.y.data(), n);
    if (n % 3 == 1) {
      ASSERT_EQ(pas_a_pas.gardes(s.y.data()), gardes(pas_a_pas, s)) << n;
    }
  }
  pas_a_pas.mettre_a_jour(cle, s.x.data(), s.y.data(), s.x.size());
  EXPECT_EQ(gardes(pas_a_pas, s), gardes(entier, s));
  EXPECT_EQ(pas_a_pas.gardes(s.y.data()), gardes(entier, s));

  for (ReductionColonnes::Cle autre :
       {ReductionColonnes::Cle{100, 4100, 0, 300, 2}, ReductionColonnes::Cle{0, 5000, 0, 300, 1},
        ReductionColonnes::Cle{100, 4100, 0, 250, 1}}) {
    ReductionColonnes neuve;
    neuve.mettre_a_jour(autre, s.x.data(), s.y.data(), 2000);
    pas_a_pas.mettre_a_jour(autre, s.x.data(), s.y.data(), 2000);
    EXPECT_EQ(gardes(pas_a_pas, s), gardes(neuve, s));
    EXPECT_EQ(pas_a_pas.gardes(s.y.data()), gardes(neuve, s));
  }
  ReductionColonnes courte;
  courte.mettre_a_jour(cle, s.x.data(), s.y.data(), 900);
  pas_a_pas.mettre_a_jour(cle, s.x.data(), s.y.data(), 900);
  EXPECT_EQ(gardes(pas_a_pas, s), gardes(courte, s));
  EXPECT_EQ(pas_a_pas.gardes(s.y.data()), gardes(courte, s));
}

TEST(ReductionColonnes, GardeLesBordsLesExtremesEtLesSauts) {
  // One column of 10 samples between a sample left of the range and two right of it.
  Serie s;
  s.x = {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  s.y = {20, 20, 21, 22, 40, 22, 21, 0, 21, 25, 25, 30, 31};
  ReductionColonnes r;
  r.mettre_a_jour({0, 10, 0, 1, 0, 1}, s.x.data(), s.y.data(), s.x.size());
  // Before, first, highest with its neighbours, lowest with its neighbours, the step up
  // to 25, last, and only the first sample past the edge.
  EXPECT_EQ(gardes(r, s), (std::vector<size_t>{0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11}));

  ReductionColonnes vide;
  vide.mettre_a_jour({5, 5, 0, 10, 0, 1}, s.x.data(), s.y.data(), s.x.size());
  EXPECT_TRUE(gardes(vide, s).empty());
}

TEST(ReductionColonnes, ExtremesRepetesEtMarges) {
  // A second spike to the same height and a second drop to the same depth in one column
  // keep their own place, and the columns past each edge keep every sample whose stroke
  // may reach back into the axes.
  Serie s;
  s.x = {-25, -2, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10, 12, 13};
  s.y = {1, 2, 20, 85, 20, 20, -127, 20, 85, 20, -127, 20, 30, 31, 32, 33, 34};
  ReductionColonnes r;
  r.mettre_a_jour({0, 10, 0, 1, 1, 1}, s.x.data(), s.y.data(), s.x.size());
  // Range 0 to 10 in one column, and one column each side of it ten time units wide:
  // every sample is kept, -25 as the one before the columns.
  EXPECT_EQ(gardes(r, s), (std::vector<size_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
  ReductionColonnes sans_marge;
  sans_marge.mettre_a_jour({0, 10, 0, 1, 0, 1}, s.x.data(), s.y.data(), s.x.size());
  // Without: the one before the range and the first past it.
  EXPECT_EQ(gardes(sans_marge, s), (std::vector<size_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST(ReductionColonnes, ColonnesDesResumesCommeEchantillonParEchantillon) {
  // A new range or width folds the columns from the block summaries; they must hold
  // what folding sample by sample gives, to the index: values on a coarse grid so that
  // extremes and jumps tie, several samples at one time, drops to -127, on keys whose
  // column edges fall anywhere within the blocks.
  Serie s;
  uint64_t alea = 99;
  double t = 0;
  for (size_t i = 0; i < 200000; ++i) {
    alea = alea * 6364136223846793005ull + 1442695040888963407ull;
    if (alea >> 62) t += static_cast<double>((alea >> 20) % 7) * 0.25;
    double y = std::round(20 + 6 * std::sin(i * 0.0007) + static_cast<double>((alea >> 33) % 9) * 0.5);
    if (i % 1013 < 2) y = -127;
    s.x.push_back(t);
    s.y.push_back(y);
  }
  const double fin = s.x.back();
  const ReductionColonnes::Cle cles[] = {
      {0, fin, 0, 1839, 7, 1},           {0, fin * 1.1, 40, 1839, 7, 1},       {fin * 0.3, fin * 0.31, 0, 900, 3, 1},
      {-50, fin / 2, 0, 1, 0, 1},        {fin * 0.25, fin * 0.75, 5, 7, 2, 1}, {0, fin / 1000, 0, 5000, 4, 1},
      {fin - 3, fin + 1e6, 0, 300, 1, 1}};
  for (const auto& cle : cles) {
    SCOPED_TRACE(testing::Message() << cle.x_min << " to " << cle.x_max << ", " << cle.largeur << " columns");
    ReductionColonnes resumee, pas_a_pas;
    resumee.mettre_a_jour(cle, s.x.data(), s.y.data(), s.x.size());
    pas_a_pas.mettre_a_jour(cle, s.x.data(), s.y.data(), 1);
    pas_a_pas.mettre_a_jour(cle, s.x.data(), s.y.data(), s.x.size());
    ASSERT_EQ(resumee.colonnes.size(), pas_a_pas.colonnes.size());
    for (size_t k = 0; k < resumee.colonnes.size(); ++k) {
      const auto &a = resumee.colonnes[k], &b = pas_a_pas.colonnes[k];
      ASSERT_EQ(a.vide, b.vide) << k;
      if (a.vide) continue;
      EXPECT_EQ(std::vector<size_t>({a.premier, a.mini, a.dernier_mini, a.maxi, a.dernier_maxi, a.dernier}),
                std::vector<size_t>({b.premier, b.mini, b.dernier_mini, b.maxi, b.dernier_maxi, b.dernier}))
          << k;
      EXPECT_TRUE(std::equal(std::begin(a.sauts), std::end(a.sauts), std::begin(b.sauts))) << k;
    }
    EXPECT_EQ(std::tuple(resumee.a_avant, resumee.avant, resumee.a_apres, resumee.apres),
              std::tuple(pas_a_pas.a_avant, pas_a_pas.avant, pas_a_pas.a_apres, pas_a_pas.apres));
  }
}
