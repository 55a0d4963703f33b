#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "chart/enveloppe_courbe.h"

namespace {

// Times and values are pixels here: a column is one unit wide.
struct Serie {
  std::vector<double> x, y;
};

// A random walk, `par_colonne` samples a column over `colonnes` columns.
Serie marche(int par_colonne, int colonnes) {
  Serie s;
  uint64_t alea = 987654321;
  double y = 200;
  const int n = par_colonne * colonnes;
  for (int i = 0; i < n; ++i) {
    s.x.push_back(static_cast<double>(i) / par_colonne);
    s.y.push_back(y);
    alea = alea * 6364136223846793005ull + 1442695040888963407ull;
    y += (static_cast<double>(alea >> 11) / 9007199254740992.0 - 0.5) * 6 / std::sqrt(par_colonne);
  }
  return s;
}

ReductionEnveloppe plier(const Serie& s, int colonnes, size_t n) {
  ReductionEnveloppe r;
  r.mettre_a_jour({0, static_cast<double>(colonnes), 0, colonnes, 0, 1}, s.x.data(), s.y.data(), n);
  return r;
}

double identite(double v) {
  return v;
}

}  // namespace

TEST(EnveloppeCourbe, LeContourEstCeluiDuStyloAutourDeChaqueEchantillon) {
  // The band must cover every sample's disc, and overreach it by no more than a slice's
  // width sideways: its top at x lies between the highest disc top at x and the highest
  // with each disc free to move a quarter of a pixel (the same for its bottom).
  const int colonnes = 24;
  const Serie s = marche(1000, colonnes);
  const ReductionEnveloppe r = plier(s, colonnes, s.x.size());
  const auto bandes = r.bandes(s.x.data());
  ASSERT_EQ(bandes.size(), 1u);
  EXPECT_EQ(bandes[0].premier, 0u);
  EXPECT_EQ(bandes[0].dernier, s.x.size() - 1);
  const double quart = 1.0 / ReductionEnveloppe::tranches;
  for (double h : {0.69, 3.5, 6.9}) {
    SCOPED_TRACE(h);
    const ProfilBande p = profil_bande(r, bandes[0], s.x.data(), identite, identite, h, QRectF(-50, -1e6, 200, 2e6));
    ASSERT_FALSE(p.haut.empty());
    EXPECT_NEAR(p.haut.front().x(), -h, 1e-9);
    EXPECT_NEAR(p.haut.back().x(), s.x.back() + h, 1e-9);
    for (size_t k = 0; k < p.haut.size(); ++k) {
      const double x = p.haut[k].x();
      const double infini = std::numeric_limits<double>::infinity();
      double haut = infini, bas = -infini, haut_libre = infini, bas_libre = -infini;
      for (size_t i = 0; i < s.x.size(); ++i) {
        const double d = std::abs(s.x[i] - x);
        if (d <= h) {
          const double c = std::sqrt(h * h - d * d);
          haut = std::min(haut, s.y[i] - c);
          bas = std::max(bas, s.y[i] + c);
        }
        const double d_libre = std::max(0.0, d - quart);
        if (d_libre <= h) {
          const double c = std::sqrt(h * h - d_libre * d_libre);
          haut_libre = std::min(haut_libre, s.y[i] - c);
          bas_libre = std::max(bas_libre, s.y[i] + c);
        }
      }
      ASSERT_EQ(p.bas[k].x(), x);
      if (haut < infini) {
        EXPECT_LE(p.haut[k].y(), haut + 1e-9) << x;
        EXPECT_GE(p.bas[k].y(), bas - 1e-9) << x;
      }
      EXPECT_GE(p.haut[k].y(), haut_libre - 1e-9) << x;
      EXPECT_LE(p.bas[k].y(), bas_libre + 1e-9) << x;
    }
  }
}

TEST(EnveloppeCourbe, SeulsLesPassagesDensesSontRemplis) {
  // Columns 0-7 and 12-19 hold 8 samples each, 8-11 one each: two bands, the sparse
  // columns left to the stroke. A gap of more than half a pixel between two dense
  // columns splits a band. Samples folded one by one give the same bands.
  Serie s;
  for (int c = 0; c < 30; ++c) {
    const int n = c >= 8 && c < 12 ? 1 : 8;
    const double debut = c == 25 ? 0.6 : 0;  // column 24's last sample is at 24.875
    for (int k = 0; k < n; ++k) {
      s.x.push_back(c + debut + k * (1 - debut) / 8);
      s.y.push_back(100 + (k % 2) * 10);
    }
  }
  ReductionEnveloppe un_par_un;
  for (size_t n = 1; n <= s.x.size(); ++n) un_par_un.mettre_a_jour({0, 30, 0, 30, 0, 1}, s.x.data(), s.y.data(), n);
  for (const ReductionEnveloppe& r : {plier(s, 30, s.x.size()), un_par_un}) {
    const auto bandes = r.bandes(s.x.data());
    ASSERT_EQ(bandes.size(), 3u);
    auto indice = [&](double x) { return static_cast<size_t>(std::find(s.x.begin(), s.x.end(), x) - s.x.begin()); };
    EXPECT_EQ(bandes[0].premier, 0u);
    EXPECT_EQ(bandes[0].dernier, indice(7 + 7.0 / 8));
    EXPECT_EQ(bandes[1].premier, indice(12));
    EXPECT_EQ(bandes[1].dernier, indice(24 + 7.0 / 8));
    EXPECT_EQ(bandes[2].premier, indice(25.6));
    EXPECT_EQ(bandes[2].dernier, s.x.size() - 1);
  }
}

TEST(EnveloppeCourbe, UnContourLoinDuCadreYEstCoupe) {
  // Values far past any pixel's precision: the outline is cut to the frame, finite.
  Serie s = marche(10, 20);
  for (size_t i = 0; i < s.y.size(); i += 7) s.y[i] = i % 2 ? 1e300 : -1e300;
  const ReductionEnveloppe r = plier(s, 20, s.x.size());
  const auto bandes = r.bandes(s.x.data());
  ASSERT_FALSE(bandes.empty());
  const QRectF cadre(2, 50, 10, 300);
  const ProfilBande p = profil_bande(r, bandes[0], s.x.data(), identite, identite, 5, cadre);
  ASSERT_FALSE(p.haut.empty());
  EXPECT_EQ(p.haut.front().x(), cadre.left());
  EXPECT_EQ(p.haut.back().x(), cadre.right());
  for (size_t k = 0; k < p.haut.size(); ++k) {
    EXPECT_EQ(p.haut[k].y(), cadre.top());
    EXPECT_EQ(p.bas[k].y(), cadre.bottom());
  }
}

TEST(EnveloppeCourbe, LesTranchesPlieesDesResumesSontCellesDesEchantillons) {
  // A new range or width folds the slices from the series' summaries: the same slices
  // as sample by sample, with samples left and right of the range, repeated times, a
  // count that ends inside a summary block, and values equal at several places.
  Serie s = marche(37, 40);
  for (size_t i = 0; i < s.y.size(); i += 13) s.y[i] = 85;
  for (size_t i = 200; i < 210; ++i) s.x[i] = s.x[199];
  const size_t n = s.x.size() - 5;
  PyramideSerie pyramide;
  pyramide.mettre_a_jour(1, s.y.data(), n);
  const ReductionEnveloppe::Cle cles[] = {{0, 40, 0, 40, 0, 1},
                                          {3.3, 17.9, 10, 55, 3, 1},
                                          {-5, 12, 0, 7, 2, 1},
                                          {39, 80, 0, 100, 6, 1},
                                          {50, 60, 0, 9, 1, 1}};
  for (const ReductionEnveloppe::Cle& cle : cles) {
    ReductionEnveloppe par_resumes, un_par_un;
    par_resumes.mettre_a_jour(cle, s.x.data(), s.y.data(), n, &pyramide);
    un_par_un.mettre_a_jour(cle, s.x.data(), s.y.data(), n);
    ASSERT_EQ(par_resumes.colonnes.size(), un_par_un.colonnes.size());
    for (size_t k = 0; k < un_par_un.colonnes.size(); ++k) {
      const ReductionEnveloppe::Tranche &a = par_resumes.colonnes[k], &b = un_par_un.colonnes[k];
      EXPECT_EQ(a.nombre, b.nombre) << cle.x_min << " " << k;
      if (b.nombre == 0) continue;
      EXPECT_EQ(a.premier, b.premier) << cle.x_min << " " << k;
      EXPECT_EQ(a.dernier, b.dernier) << cle.x_min << " " << k;
      EXPECT_EQ(a.mini, b.mini) << cle.x_min << " " << k;
      EXPECT_EQ(a.maxi, b.maxi) << cle.x_min << " " << k;
    }
    // New samples after it go on one by one.
    par_resumes.mettre_a_jour(cle, s.x.data(), s.y.data(), s.x.size(), &pyramide);
    un_par_un.mettre_a_jour(cle, s.x.data(), s.y.data(), s.x.size());
    for (size_t k = 0; k < un_par_un.colonnes.size(); ++k) {
      EXPECT_EQ(par_resumes.colonnes[k].nombre, un_par_un.colonnes[k].nombre) << k;
      EXPECT_EQ(par_resumes.colonnes[k].maxi, un_par_un.colonnes[k].maxi) << k;
    }
  }
}

TEST(EnveloppeCourbe, LesContoursGardesSontCeuxFaitsDeNouveau) {
  // Samples appended one by one, dense and sparse in turn, some columns split by a gap
  // and the last columns past the frame's right edge: each outline kept and extended
  // equals the one made from nothing, point for point.
  Serie s;
  uint64_t alea = 42;
  double y = 100;
  for (int c = 0; c < 40; ++c) {
    const int n = c % 9 == 4 ? 1 : 3 + c % 5 * 3;
    const double debut = c % 11 == 7 ? 0.6 : 0;
    for (int k = 0; k < n; ++k) {
      s.x.push_back(c + debut + k * (1 - debut) / n);
      alea = alea * 6364136223846793005ull + 1442695040888963407ull;
      y += (static_cast<double>(alea >> 11) / 9007199254740992.0 - 0.5) * 8;
      s.y.push_back(y);
    }
  }
  for (double h : {0.69, 3.5}) {
    SCOPED_TRACE(h);
    const QRectF cadre(-5, -1e6, 41, 2e6);  // ends inside the last columns
    ReductionEnveloppe r;
    ProfilsBandes gardes;
    for (size_t n = 1; n <= s.x.size(); ++n) {
      r.mettre_a_jour({0, 40, 0, 40, 8, 1}, s.x.data(), s.y.data(), n);
      const auto bandes = r.bandes(s.x.data());
      gardes.mettre_a_jour({0, 40, 0, 1, QRectF(0, 0, 40, 1), cadre, h, 1}, r, bandes, s.x.data(), identite, identite);
      ASSERT_EQ(gardes.profils.size(), bandes.size());
      for (size_t j = 0; j < bandes.size(); ++j)
        ASSERT_TRUE(gardes.profils[j] == profil_bande(r, bandes[j], s.x.data(), identite, identite, h, cadre))
            << n << " samples, band " << j;
    }
  }
}
