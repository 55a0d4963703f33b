// The window as it stands right after start: state, settings, dashboard cells, chart.
#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "chart/axes.h"
#include "chart/courbe_reduite.h"
#include "tests/gui/fixture_app.h"
#include "widgets/canevas.h"
#include "widgets/grille.h"
#include "widgets/mes_boutons.h"

namespace {

// The widget that takes a click at the centre of a dashboard button's cell.
QWidget* dessus_de_cellule(App& a, Mes_Boutons* bouton) {
  // The click point is the centre of the cell that cellule_de returns, not of the button, and it
  // goes to the dashboard's childAt; this treats the cell's geometry as being in the dashboard's
  // coordinates, so the widget found is whichever look lies on top in that cell.
  QWidget* cellule = cellule_de(bouton);
  QTest::qWait(20);  // let posted layout requests settle
  const QPoint centre = cellule->geometry().center();
  // childAt returns the deepest widget under the point, which may be something inside a button;
  // the loop climbs through the parents to the enclosing Mes_Boutons, and returns null if no
  // button covers the point.
  QWidget* touche = a.tableau_de_bord->childAt(centre);
  while (touche && !qobject_cast<Mes_Boutons*>(touche)) touche = touche->parentWidget();
  return touche;
}

}  // namespace

// The window that creer_app returns must be the one the global `app` points at, and it starts with
// no samples, no recording, one probe, only the first curve shown and the chart not zoomed.
TEST(Demarrage, EtatInitial) {
  EnvironnementTest env;
  auto a = creer_app(env);
  EXPECT_EQ(app, a.get());
  EXPECT_TRUE(a->mesure_temps.empty());
  EXPECT_TRUE(a->mesure_temperature1.empty());
  EXPECT_FALSE(a->enregistrement);
  EXPECT_EQ(a->mesure_date_init, -1);
  EXPECT_EQ(a->duree_totale, 300);
  EXPECT_EQ(a->nbr_calvimo, 1);
  EXPECT_TRUE(a->affichage_courbe1);
  EXPECT_FALSE(a->affichage_courbe2);
  EXPECT_FALSE(a->affichage_courbe3);
  EXPECT_FALSE(a->graphique_zoom);
  EXPECT_EQ(a->message_etat_acquisition, QStringLiteral("Acquisition arrêtée"));
  EXPECT_EQ(a->couleur_fond, QStringLiteral("#817979"));
  EXPECT_EQ(a->epaisseur_croix, 1);
  EXPECT_FALSE(a->connexion);
  EXPECT_EQ(a->windowTitle(), QStringLiteral("Calvimo"));
  EXPECT_EQ(a->minimumSize(), QSize(1024, 768));
}

// Each setting that has a `_defaut` twin is compared with that twin as well as with a literal, so
// a start value that drifts from its default fails here.
TEST(Demarrage, ReglagesEgauxAuxDefauts) {
  EnvironnementTest env;
  auto a = creer_app(env);
  EXPECT_EQ(a->titre_graphique, QStringLiteral("Température en fonction du temps"));
  EXPECT_EQ(a->titre_graphique, a->titre_graphique_defaut);
  EXPECT_EQ(a->delta_t, 1);
  EXPECT_EQ(a->delta_t, a->delta_t_defaut);
  EXPECT_EQ(a->valeur_duree_saisie, 0);
  EXPECT_EQ(a->facteur_conversion, 60);
  EXPECT_EQ(a->unite_saisie, QStringLiteral("minute(s)"));
  EXPECT_EQ(a->temperature_mini.toDouble(), 0.0);
  EXPECT_EQ(a->temperature_maxi.toDouble(), 100.0);
  EXPECT_EQ(a->taille_titre_graphique, 26);
  EXPECT_EQ(a->couleur_titre_graphique, QStringLiteral("#FFAE00"));
  EXPECT_TRUE(a->legende1.isEmpty() && a->legende2.isEmpty() && a->legende3.isEmpty());
  EXPECT_EQ(a->couleur_courbe1, QStringLiteral("#f43d50"));
  EXPECT_EQ(a->couleur_courbe2, QStringLiteral("#0070c0"));
  EXPECT_EQ(a->couleur_courbe3, QStringLiteral("#00c800"));
  EXPECT_EQ(a->taille_legende, 14);
  EXPECT_EQ(a->epaisseur_trait, 2);
  EXPECT_EQ(a->croix, QStringLiteral("off"));
  EXPECT_EQ(a->croix, a->croix_defaut);
}

// Several looks share one dashboard cell: at start each disabled look must be the one hit at its
// cell's centre, the active "Stop" and acquisition looks stay placed beneath, and the active clear
// and export looks are not placed at all.
TEST(Demarrage, ChaqueCaseMontreSonAspectDesactive) {
  EnvironnementTest env;
  auto a = creer_app(env);
  a->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(a.get()));
  EXPECT_EQ(dessus_de_cellule(*a, a->btn_acquisition_desactive), a->btn_acquisition_desactive);
  EXPECT_EQ(dessus_de_cellule(*a, a->btn_options_desactive), a->btn_options_desactive);
  EXPECT_EQ(dessus_de_cellule(*a, a->btn_effacer_desactive), a->btn_effacer_desactive);
  EXPECT_EQ(dessus_de_cellule(*a, a->btn_exporter_desactive), a->btn_exporter_desactive);
  EXPECT_FALSE(est_place(a->btn_effacer_actif));
  EXPECT_FALSE(est_place(a->btn_exporter_actif));
  EXPECT_TRUE(est_place(a->btn_stop_actif));
  EXPECT_TRUE(est_place(a->btn_acquisition_actif));

  // Disabled looks carry no command: a click changes nothing.
  QTest::mouseClick(a->btn_acquisition_desactive, Qt::LeftButton);
  EXPECT_FALSE(a->enregistrement);
  // The disabled look has an empty command and greyed "#525252" text, while an active look keeps
  // black text.
  EXPECT_FALSE(a->btn_acquisition_desactive->command);
  EXPECT_EQ(a->btn_acquisition_desactive->text_color, QStringLiteral("#525252"));
  EXPECT_EQ(a->btn_stop_actif->text_color, QStringLiteral("black"));

  // Once the disabled look is removed, the active one takes the clicks, never "Stop".
  a->btn_acquisition_desactive->grid_remove();
  // Removing the disabled look must expose the active acquisition look rather than "Stop", so of
  // the two it is the one above; removing it as well leaves "Stop" as the widget that is hit.
  EXPECT_EQ(dessus_de_cellule(*a, a->btn_acquisition_actif), a->btn_acquisition_actif);
  a->btn_acquisition_actif->grid_remove();
  EXPECT_EQ(dessus_de_cellule(*a, a->btn_stop_actif), a->btn_stop_actif);
  // Placing it again puts it back on top of "Stop".
  a->btn_acquisition_actif->grid(2, 0, 2, 0);
  EXPECT_EQ(dessus_de_cellule(*a, a->btn_acquisition_actif), a->btn_acquisition_actif);
}

// Sizes and positions are read only once the window is exposed: the frame keeps 366×100, the
// decoration strip is 30 high and the logo sits at (40, 40) in its parent.
TEST(Demarrage, CadreDesTemperaturesGardeSaTaille) {
  EnvironnementTest env;
  auto a = creer_app(env);
  a->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(a.get()));
  EXPECT_EQ(a->frame_temperatures->size(), QSize(366, 100));
  EXPECT_EQ(a->canvas_deco->height(), 30);
  EXPECT_EQ(a->image_logo->pos(), QPoint(40, 40));
  // The logo lies above the chart.
  const QPoint dans_logo = a->image_logo->geometry().center();
  EXPECT_EQ(a->centralWidget()->childAt(dans_logo), a->image_logo);
}

// A grid layout is put on the parent before the buttons are built with their two trailing
// coordinates; the variable is not read after that. Only the button given a callback counts a
// click.
TEST(Demarrage, MesBoutonsSansCommandeNeFaitRien) {
  QWidget parent;
  auto* grille = new QGridLayout(&parent);
  Q_UNUSED(grille);
  int clics = 0;
  auto* sans = new Mes_Boutons(&parent, QStringLiteral("A"), QPixmap(), 0, 0);
  auto* avec = new Mes_Boutons(&parent, QStringLiteral("B"), QPixmap(), 0, 1, [&] { ++clics; });
  EXPECT_EQ(sans->text_color, QStringLiteral("black"));
  parent.show();
  QTest::mouseClick(sans, Qt::LeftButton);
  EXPECT_EQ(clics, 0);
  QTest::mouseClick(avec, Qt::LeftButton);
  EXPECT_EQ(clics, 1);
}

// The test copies every image except btn_stop_actif.png into a temporary "images" folder and moves
// the current directory there, so App's constructor sees the folder without that file. The error
// must be a std::exception whose text names the file.
TEST(Demarrage, ImageManquanteArreteLeDemarrage) {
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  QDir source(QDir::current().filePath(QStringLiteral("images")));
  ASSERT_TRUE(QDir(dossier.path()).mkdir(QStringLiteral("images")));
  for (const QString& nom : source.entryList(QDir::Files))
    if (nom != QStringLiteral("btn_stop_actif.png")) {
      ASSERT_TRUE(QFile::copy(source.filePath(nom), dossier.path() + QStringLiteral("/images/") + nom));
    }

  const QString ici = QDir::currentPath();
  QDir::setCurrent(dossier.path());
  EnvironnementTest env;
  try {
    App a(env.plateforme());
    // Reaching this line means the constructor returned without throwing, which counts as a
    // failure.
    ADD_FAILURE() << "the start should have stopped";
  } catch (const std::exception& erreur) {
    EXPECT_NE(std::string(erreur.what()).find("btn_stop_actif.png"), std::string::npos);
  }
  // The current directory is restored so that the path of the program, built from `ici`, and any
  // later test see the original directory again.
  QDir::setCurrent(ici);

  // The program itself: a non-zero status and one line naming the file.
  QProcess programme;
  programme.setWorkingDirectory(dossier.path());
  QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
  environnement.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  programme.setProcessEnvironment(environnement);
  // The executable is taken from the original directory but runs in the temporary one; the
  // offscreen platform lets it start without a display, and it gets up to 30 s to exit.
  programme.start(QDir(ici).filePath(QStringLiteral("calvimo")), {});
  ASSERT_TRUE(programme.waitForFinished(30000));
  EXPECT_NE(programme.exitCode(), 0);
  const QString erreurs = QString::fromUtf8(programme.readAllStandardError()).trimmed();
  EXPECT_TRUE(erreurs.contains(QStringLiteral("btn_stop_actif.png"))) << erreurs.toStdString();
  // After trimming, an error text with no newline is exactly one line.
  EXPECT_EQ(erreurs.count('\n'), 0) << erreurs.toStdString();
}

// Each call of `mesurer` builds a fresh window, so the runs for one, two and three probes share no
// state.
TEST(Demarrage, ColonnesDuTableauDeBordSelonLesSondes) {
  // The value frame keeps its 366 pixels whatever its value buttons ask for, so the
  // dashboard's columns, and the buttons in them, stand where they stand with one probe.
  struct Mesure {
    std::vector<int> largeurs;
    std::vector<int> x_boutons;
  };
  auto mesurer = [](int sondes, int largeur_fenetre) {
    EnvironnementTest env;
    auto a = creer_app(env);
    // The probe count is set before afficher_cadre_temperature runs and before the window is
    // shown, so the measured layout is the one produced after that call.
    a->nbr_calvimo = sondes;
    a->afficher_cadre_temperature();
    a->resize(largeur_fenetre, 768);
    a->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(a.get()));
    QTest::qWait(20);
    auto* grille = qobject_cast<QGridLayout*>(a->tableau_de_bord->layout());
    Mesure m;
    for (int colonne = 0; colonne < 6; ++colonne) m.largeurs.push_back(grille->cellRect(0, colonne).width());
    for (Mes_Boutons* b :
         {a->btn_acquisition_desactive, a->btn_options_desactive, a->btn_effacer_desactive, a->btn_exporter_desactive})
      m.x_boutons.push_back(b->mapTo(a.get(), QPoint()).x());
    EXPECT_EQ(a->frame_temperatures->size(), QSize(366, 100));
    // The frame's left edge in the dashboard equals column 2's left edge, so the frame fills
    // column 2 whatever the probe count.
    EXPECT_EQ(a->frame_temperatures->mapTo(a->tableau_de_bord, QPoint()).x(), grille->cellRect(0, 2).x());
    return m;
  };
  for (int largeur : {1024, 1600}) {
    SCOPED_TRACE(largeur);
    const Mesure une = mesurer(1, largeur);
    EXPECT_EQ(une.largeurs[2], 366);
    EXPECT_EQ(une.largeurs[3], 0);
    if (largeur == 1600) {
      // At 1600 wide the four button columns take 180 each, around the frame's 366 and an empty
      // column 3.
      EXPECT_EQ(une.largeurs, (std::vector<int>{180, 180, 366, 0, 180, 180}));
    }
    for (int sondes : {2, 3}) {
      SCOPED_TRACE(sondes);
      const Mesure autre = mesurer(sondes, largeur);
      // Both the six column widths and the window x of the four disabled buttons must match the
      // one-probe run exactly.
      EXPECT_EQ(autre.largeurs, une.largeurs);
      EXPECT_EQ(autre.x_boutons, une.x_boutons);
    }
  }
}
