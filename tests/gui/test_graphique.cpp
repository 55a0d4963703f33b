// The chart's rules: configuration from the settings, curves by probe count and
// flags, line and cross styles, legend entries.
#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <QTest>

#include "chart/axes.h"
#include "chart/courbe_reduite.h"
#include "tests/gui/fixture_app.h"

namespace {

void remplir(App& a, int n, int pas = 1) {
  std::lock_guard<std::mutex> verrou(a.verrou_mesures);
  for (int i = 0; i < n; ++i) {
    a.mesure_temps.push_back(static_cast<int64_t>(i) * pas);
    a.mesure_temperature1.push_back(20 + 0.1 * i);
    if (a.nbr_calvimo >= 2) a.mesure_temperature2.push_back(30 - 0.1 * i);
    if (a.nbr_calvimo >= 3) a.mesure_temperature3.push_back(25.0);
  }
}

std::vector<int> indices_dessines(const App& a) {
  std::vector<int> indices;
  for (const CourbeReduite* c : a.ax->courbes()) indices.push_back(c->indice() + 1);
  return indices;
}

}  // namespace

TEST(Graphique, AuDemarrage) {
  EnvironnementTest env;
  auto a = creer_app(env);
  const Axes& ax = *a->ax;
  EXPECT_EQ(ax.titre(), QStringLiteral("Température en fonction du temps"));
  EXPECT_EQ(ax.couleur_titre(), QColor(QStringLiteral("#FFAE00")));
  EXPECT_EQ(ax.taille_titre_pt(), 26);
  EXPECT_TRUE(ax.titre_gras());
  EXPECT_EQ(ax.xlabel(), QStringLiteral("Temps (min)"));
  EXPECT_EQ(ax.ylabel(), QStringLiteral("Température (°C)"));
  EXPECT_DOUBLE_EQ(ax.xmin(), 0);
  EXPECT_DOUBLE_EQ(ax.xmax(), 5);
  EXPECT_DOUBLE_EQ(ax.ymin(), 0);
  EXPECT_DOUBLE_EQ(ax.ymax(), 100);
  EXPECT_TRUE(ax.grille_majeure());
  EXPECT_TRUE(ax.grille_mineure());
  EXPECT_TRUE(ax.graduations_mineures());
  EXPECT_TRUE(ax.courbes().empty());
  EXPECT_FALSE(ax.a_legende());
  EXPECT_EQ(a->ligne, QStringLiteral("solid"));
  EXPECT_TRUE(a->point.isEmpty());
}

TEST(Graphique, FacteurDePoliceEtUnites) {
  EnvironnementTest env;
  auto a = creer_app(env);
  a->font_factor = 2;
  a->legende1 = QStringLiteral("eau");
  a->unite_saisie = QStringLiteral("seconde(s)");
  a->facteur_conversion = 1;
  a->mise_a_jour_graphique();
  EXPECT_EQ(a->ax->taille_titre_pt(), 28);
  EXPECT_EQ(a->ax->taille_labels_pt(), 18);
  EXPECT_EQ(a->ax->taille_graduations_pt(), 12);
  EXPECT_EQ(a->ax->taille_legende_pt(), 16);
  EXPECT_EQ(a->ax->xlabel(), QStringLiteral("Temps (s)"));
  EXPECT_DOUBLE_EQ(a->ax->xmax(), 300);

  // Minutes: the span and the samples are divided by 60, the copy is rebuilt.
  remplir(*a, 2, 90);
  a->mise_a_jour_graphique();
  EXPECT_DOUBLE_EQ(a->ax->courbes()[0]->x(1), 90);
  a->unite_saisie = QStringLiteral("minute(s)");
  a->facteur_conversion = 60;
  a->duree_totale = 600;
  a->mise_a_jour_graphique();
  EXPECT_EQ(a->ax->xlabel(), QStringLiteral("Temps (min)"));
  EXPECT_DOUBLE_EQ(a->ax->xmax(), 10);
  EXPECT_DOUBLE_EQ(a->ax->courbes()[0]->x(1), 1.5);
}

TEST(Graphique, StyleTraitOuCroix) {
  EnvironnementTest env;
  auto a = creer_app(env);
  remplir(*a, 3);
  struct Cas {
    QString croix;
    int epaisseur;
    bool croix_attendue;
    double taille_pt, bord_pt;
  };
  const Cas cas[] = {{"on", 3, true, 4.5, 1}, {"on", 4, true, 6, 2}, {"off", 5, false, 7.5, 2}};
  for (const Cas& c : cas) {
    a->croix = c.croix;
    a->epaisseur_trait = c.epaisseur;
    a->mise_a_jour_graphique();
    const CourbeReduite* courbe = a->ax->courbes().at(0);
    EXPECT_EQ(courbe->croix(), c.croix_attendue);
    EXPECT_EQ(a->point, c.croix_attendue ? QStringLiteral("+") : QString());
    EXPECT_EQ(a->ligne, c.croix_attendue ? QString() : QStringLiteral("solid"));
    // Back in line mode the edge width keeps its last value.
    EXPECT_EQ(a->epaisseur_croix, c.bord_pt);
    EXPECT_NEAR(courbe->largeur_px(), points_en_pixels(c.epaisseur), 1e-9);
    if (c.croix_attendue) {
      EXPECT_NEAR(courbe->taille_croix_px(), points_en_pixels(c.taille_pt), 1e-9);
      EXPECT_NEAR(courbe->epaisseur_croix_px(), points_en_pixels(c.bord_pt), 1e-9);
    }
  }
}

TEST(Graphique, CourbesSelonSondesEtDrapeaux) {
  struct Cas {
    int sondes;
    bool c1, c2, c3;
    std::vector<int> attendues;
  };
  const Cas cas[] = {
      {1, false, false, false, {1}},  // one probe: curve 1 whatever its flag
      {2, true, true, false, {1, 2}}, {2, false, true, false, {2}},     {2, false, false, true, {}},
      {3, true, false, true, {1, 3}}, {3, true, true, true, {1, 2, 3}}, {0, true, true, true, {}},
      {4, true, true, true, {}},
  };
  EnvironnementTest env;
  auto a = creer_app(env);
  for (const Cas& c : cas) {
    a->nbr_calvimo = c.sondes;
    a->affichage_courbe1 = c.c1;
    a->affichage_courbe2 = c.c2;
    a->affichage_courbe3 = c.c3;
    a->mise_a_jour_graphique();
    EXPECT_EQ(indices_dessines(*a), c.attendues) << "probes " << c.sondes;
    EXPECT_EQ(a->ax->titre(), QStringLiteral("Température en fonction du temps"));
  }
}

TEST(Graphique, EntreesDeLegende) {
  EnvironnementTest env;
  auto a = creer_app(env);
  a->nbr_calvimo = 2;
  a->affichage_courbe2 = true;

  // Curve 1 hidden and only its legend set: curve 2 drawn, a legend with no entry.
  a->affichage_courbe1 = false;
  a->legende1 = QStringLiteral("un");
  a->mise_a_jour_graphique();
  EXPECT_TRUE(a->ax->a_legende());
  EXPECT_TRUE(a->ax->entrees_legende().isEmpty());

  // Both shown, only legend 2 set: curve 2 listed alone, even with no sample.
  a->affichage_courbe1 = true;
  a->legende1.clear();
  a->legende2 = QStringLiteral("deux");
  a->mise_a_jour_graphique();
  EXPECT_EQ(a->ax->entrees_legende(), QStringList{QStringLiteral("deux")});

  // Legend 3 set on a two-probe board: a legend with no entry.
  a->legende2.clear();
  a->legende3 = QStringLiteral("trois");
  a->mise_a_jour_graphique();
  EXPECT_TRUE(a->ax->a_legende());
  EXPECT_TRUE(a->ax->entrees_legende().isEmpty());

  a->legende3.clear();
  a->mise_a_jour_graphique();
  EXPECT_FALSE(a->ax->a_legende());
}

TEST(Graphique, EntreesSansEchecs) {
  EnvironnementTest env;
  auto a = creer_app(env);
  a->duree_totale = 0;
  a->mise_a_jour_graphique();
  EXPECT_DOUBLE_EQ(a->ax->xmax(), 0);
  remplir(*a, 5, 100);  // beyond the visible range
  a->mise_a_jour_graphique();
  EXPECT_EQ(a->ax->courbes().size(), 1u);
  // Emptying the series rebuilds the chart's copy.
  {
    std::lock_guard<std::mutex> verrou(a->verrou_mesures);
    a->mesure_temps.clear();
    a->mesure_temperature1.clear();
    ++a->generation_series;
  }
  a->mise_a_jour_graphique();
  EXPECT_EQ(a->ax->courbes()[0]->taille(), 0u);
  EXPECT_TRUE(a->donnees_graphique.liste_temps.empty());
}

// Texts pasted from elsewhere: what XML forbids is left out of the title and legends,
// and tabs and line ends are drawn as blanks, so every drawing shows the same text.
TEST(Graphique, TitreEtLegendesSansCaracteresDeControle) {
  EnvironnementTest env;
  auto a = creer_app(env);
  a->nbr_calvimo = 3;
  a->affichage_courbe1 = a->affichage_courbe2 = a->affichage_courbe3 = true;
  a->titre_graphique = QString::fromUtf8(
      "Eau\x0b"
      "chaude\x01\tà 80\xef\xbf\xbf °C\r\n!");
  a->legende1 = QString::fromUtf8("sonde\x1f 1");
  a->legende2 = QString::fromUtf8("\x0b");
  a->legende3 = QString::fromUtf8("bain\tmarie");
  a->mise_a_jour_graphique();
  EXPECT_EQ(a->ax->titre(), QString::fromUtf8("Eauchaude à 80 °C  !"));
  EXPECT_EQ(a->ax->entrees_legende(), (QStringList{"sonde 1", "bain marie"}));
  EXPECT_TRUE(a->ax->a_legende());
  // The settings keep what was typed.
  EXPECT_EQ(a->legende2, QString::fromUtf8("\x0b"));
}
