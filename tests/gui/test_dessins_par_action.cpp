// Each user action draws the curves anew once, not twice; and the chart holds one picture
// per shown curve and one shared draft, no more.
#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <QScreen>
#include <QTest>
#include <cmath>
#include <functional>

#include "chart/axes.h"
#include "tests/gui/fixture_app.h"

namespace {

void ajouter(App& a, int64_t i) {
  std::lock_guard<std::mutex> verrou(a.verrou_mesures);
  a.mesure_temps.push_back(i);
  a.mesure_temperature1.push_back(20 + 5 * std::sin(i * 0.01));
  a.mesure_temperature2.push_back(30 + (i % 7) * 0.3);
  a.mesure_temperature3.push_back(i % 50 == 3 ? -127 : 40);
}

// Three curves of 3,000 samples on a 3,300 s axis, in a window `hauteur` pixels high.
std::unique_ptr<App> app_trois_courbes(EnvironnementTest& env, int hauteur) {
  auto a = creer_app(env);
  a->nbr_calvimo = 3;
  a->affichage_courbe2 = a->affichage_courbe3 = true;
  a->unite_saisie = QStringLiteral("seconde(s)");
  a->facteur_conversion = 1;
  a->duree_totale = 3300;
  a->legende1 = QStringLiteral("eau");
  for (int64_t i = 0; i < 3000; ++i) ajouter(*a, i);
  a->resize(1024, hauteur);
  a->show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(a.get()));
  QCoreApplication::processEvents();
  a->mise_a_jour_graphique();
  QCoreApplication::processEvents();
  return a;
}

}  // namespace

TEST(DessinsParAction, UnSeulDessinDesCourbesParAction) {
  struct Action {
    const char* nom;
    std::function<void(App&)> faire;
    size_t dessins = 3;  // one per curve
  };
  auto echantillon = [](App& a) {
    ajouter(a, a.mesure_temps.back() + 1);
    a.mise_a_jour_graphique();
  };
  auto valider = [](App& a) {
    a.mise_a_jour_graphique();
    a.affiche_curseur_tooltip();
  };
  // Each action as the program meets it, with the sample that follows where one does.
  const Action actions[] = {
      {"redimensionnement puis echantillon",
       [&](App& a) {
         a.resize(a.size() + QSize(10, 0));
         QCoreApplication::processEvents();
         echantillon(a);
       }},
      {"vue agrandie", [](App& a) { a.agrandir_graphique(nullptr); }},
      {"echantillon en vue agrandie", echantillon, 0},
      {"retour de la vue agrandie", [](App& a) { a.agrandir_graphique(nullptr); }},
      {"axe des temps elargi",
       [&](App& a) {
         a.duree_totale += 300;
         echantillon(a);
       }},
      {"Valider, epaisseur",
       [&](App& a) {
         a.epaisseur_trait = 5;
         valider(a);
       }},
      {"Valider, plage",
       [&](App& a) {
         a.temperature_mini = QStringLiteral("-10");
         valider(a);
       }},
      {"Valider, croix",
       [&](App& a) {
         a.croix = QStringLiteral("on");
         valider(a);
       }},
      {"Valider, traits",
       [&](App& a) {
         a.croix = QStringLiteral("off");
         valider(a);
       }},
  };
  // 768 high keeps the fonts as they are; 960 gives a font factor of 1, which the resize
  // counts twice in the title until the next draw.
  for (int hauteur : {768, 960}) {
    EnvironnementTest env;
    auto a = app_trois_courbes(env, hauteur);
    for (const Action& action : actions) {
      SCOPED_TRACE(testing::Message() << action.nom << ", window " << hauteur << " high");
      const size_t avant = a->ax->dessins_entiers();
      action.faire(*a);
      QCoreApplication::processEvents();
      // Then a sample: it draws only the curves' ends.
      echantillon(*a);
      QCoreApplication::processEvents();
      EXPECT_EQ(a->ax->dessins_entiers() - avant, action.dessins);
    }
  }
}

TEST(DessinsParAction, UneImageParCourbeMontreeEtUnBrouillon) {
  EnvironnementTest env;
  auto a = app_trois_courbes(env, 768);
  // A sample draws the curves' ends through the draft.
  ajouter(*a, 3000);
  a->mise_a_jour_graphique();
  EXPECT_EQ(a->ax->images_gardees(), 3 + 1);
  a->affichage_courbe2 = false;
  a->mise_a_jour_graphique();
  EXPECT_EQ(a->ax->images_gardees(), 2 + 1);
  a->affichage_courbe1 = a->affichage_courbe3 = false;
  a->mise_a_jour_graphique();
  EXPECT_EQ(a->ax->images_gardees(), 1);
  a->affichage_courbe2 = true;
  a->mise_a_jour_graphique();
  EXPECT_EQ(a->ax->images_gardees(), 1 + 1);
}

// A redraw that changes nothing but the curves and the legend draws only their layer:
// the screen must then show what drawing every layer gives.
TEST(DessinsParAction, DessinDesSeulesCourbesEgaleAuDessinEntier) {
  struct Changement {
    const char* nom;
    std::function<void(App&)> faire;
  };
  const Changement changements[] = {
      {"echantillon", [](App&) {}},
      // A sample far after the last moves the curves' ends by tens of pixels.
      {"echantillon lointain", [](App& a) { ajouter(a, a.mesure_temps.back() + 120); }},
      {"couleur", [](App& a) { a.couleur_courbe1 = QStringLiteral("#ff00ff"); }},
      {"legende renommee", [](App& a) { a.legende1 = QStringLiteral("eau salée, 2e essai"); }},
      {"legende ajoutee", [](App& a) { a.legende3 = QStringLiteral("air"); }},
      {"courbe cachee", [](App& a) { a.affichage_courbe2 = false; }},
      {"courbe remontree", [](App& a) { a.affichage_courbe2 = true; }},
      {"epaisseur", [](App& a) { a.epaisseur_trait = 7; }},
      {"croix", [](App& a) { a.croix = QStringLiteral("on"); }},
      {"croix, echantillon lointain", [](App& a) { ajouter(a, a.mesure_temps.back() + 120); }},
      {"sans legende", [](App& a) { a.legende1 = a.legende3 = QString(); }},
      {"titre", [](App& a) { a.titre_graphique = QStringLiteral("Refroidissement de l'eau"); }},
      {"couleur du titre", [](App& a) { a.couleur_titre_graphique = QStringLiteral("#00a000"); }},
      {"une sonde", [](App& a) { a.nbr_calvimo = 1; }},
      // The resize draws the title larger; the sample after it sets it back.
      {"redimensionnement",
       [](App& a) {
         a.resize(a.size() + QSize(10, 0));
         QCoreApplication::processEvents();
       }},
  };
  EnvironnementTest env;
  // 960 high: a font factor of 1, which the resize counts twice in the title.
  auto a = app_trois_courbes(env, 960);
  {
    std::lock_guard<std::mutex> verrou(a->verrou_mesures);
    a->enregistrement = true;
  }
  QCustomPlot* plot = a->canvas_graphique;
  // What the window shows of the chart: a redraw may repaint only part of it.
  auto ecran = [&] {
    const QRect r(plot->mapTo(a.get(), QPoint(0, 0)), plot->size());
    return a->screen()->grabWindow(a->winId(), r.x(), r.y(), r.width(), r.height()).toImage();
  };
  for (const Changement& changement : changements) {
    SCOPED_TRACE(changement.nom);
    changement.faire(*a);
    // Two samples: the first may follow a full draw.
    for (int k = 0; k < 2; ++k) {
      ajouter(*a, a->mesure_temps.back() + 1);
      a->mise_a_jour_graphique();
    }
    QCoreApplication::processEvents();
    const QImage vu = ecran();
    ASSERT_FALSE(vu.isNull());
    plot->replot(QCustomPlot::rpImmediateRefresh);
    QCoreApplication::processEvents();
    EXPECT_TRUE(vu == ecran());
  }
}
