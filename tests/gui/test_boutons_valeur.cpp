// The probe value buttons: their build for one, two and three probes, and the curve
// toggles.
#include <gtest/gtest.h>

#include <QFrame>
#include <QPushButton>
#include <QTest>

#include "app/boutons_valeur.h"
#include "chart/axes.h"
#include "chart/courbe_reduite.h"
#include "tests/gui/fixture_app.h"
#include "widgets/tooltip.h"

namespace {

// Sets the probe count and curve flags, builds the temperature frame, then shows the window. It
// processes events so the layouts have settled before positions are read.
std::unique_ptr<App> app_avec_boutons(const EnvironnementTest& env, int sondes) {
  auto a = creer_app(env);
  a->nbr_calvimo = sondes;
  a->affichage_courbe2 = sondes >= 2;
  a->affichage_courbe3 = sondes >= 3;
  a->afficher_cadre_temperature();
  a->show();
  QCoreApplication::processEvents();
  return a;
}

// Maps the button into frame coordinates, so the expected rectangles do not depend on where the
// window lands.
QRect dans_cadre(const App& a, const QPushButton* b) {
  return QRect(b->mapTo(a.frame_temperatures, QPoint(0, 0)), b->size());
}

// Only a direct Tooltip child counts. A button without one yields an empty string.
QString bulle(const QPushButton* b) {
  const auto* t = b->findChild<Tooltip*>(QString(), Qt::FindDirectChildrenOnly);
  return t ? t->message() : QString();
}

// Curve indices start at 0, so one is added to match probe numbers 1 to 3.
std::vector<int> courbes_dessinees(const App& a) {
  std::vector<int> v;
  for (const CourbeReduite* c : a.ax->courbes()) v.push_back(c->indice() + 1);
  return v;
}

}  // namespace

TEST(BoutonsValeur, UneSonde) {
  EnvironnementTest env;
  auto a = app_avec_boutons(env, 1);
  QPushButton* b = a->valeur_mesure_1;
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->valeur_mesure_2, nullptr);
  EXPECT_EQ(b->text(), QStringLiteral("T = ..... °C"));
  // One probe gives a single 250×60 button at (58, 10) in the frame.
  EXPECT_EQ(dans_cadre(*a, b), QRect(58, 10, 250, 60));
  EXPECT_EQ(b->font().family(), QStringLiteral("Arial"));
  EXPECT_EQ(b->font().pixelSize(), 36);
  EXPECT_TRUE(b->font().bold());
  EXPECT_EQ(couleur_bouton_valeur(b), QStringLiteral("black"));
  EXPECT_TRUE(b->styleSheet().contains(QStringLiteral("border: 3px solid #ED7D31")));
  // A lone probe's button toggles nothing, so it has no tooltip.
  EXPECT_TRUE(bulle(b).isEmpty());
  // A click does nothing, and its look never follows the curve colour.
  a->couleur_courbe1 = QStringLiteral("#123456");
  QTest::mouseClick(b, Qt::LeftButton);
  EXPECT_TRUE(a->affichage_courbe1);
  EXPECT_EQ(couleur_bouton_valeur(b), QStringLiteral("black"));
}

TEST(BoutonsValeur, DeuxEtTroisSondes) {
  EnvironnementTest env;
  {
    // Each block owns its App, which is destroyed before the next probe count is built.
    auto a = app_avec_boutons(env, 2);
    QPushButton *b1 = a->valeur_mesure_1, *b2 = a->valeur_mesure_2;
    ASSERT_TRUE(b1 && b2);
    EXPECT_EQ(a->valeur_mesure_3, nullptr);
    EXPECT_EQ(b1->text(), QStringLiteral("T₁ = ..... °C"));
    EXPECT_EQ(b2->text(), QStringLiteral("T₂ = ..... °C"));
    // Stacked in column 0.
    EXPECT_EQ(dans_cadre(*a, b1), QRect(73, 0, 220, 46));
    // Buttons 46 px high at tops 0 and 51 leave a 5 px gap.
    EXPECT_EQ(dans_cadre(*a, b2), QRect(73, 51, 220, 46));
    EXPECT_EQ(b1->font().pixelSize(), 28);
    // Each probe has its own colour for text and border, on a #F0F0F0 background.
    EXPECT_EQ(couleur_bouton_valeur(b1), QStringLiteral("#f43d50"));
    EXPECT_EQ(couleur_bouton_valeur(b2), QStringLiteral("#0070c0"));
    EXPECT_TRUE(b2->styleSheet().contains(QStringLiteral("border: 3px solid #0070c0")));
    EXPECT_TRUE(b2->styleSheet().contains(QStringLiteral("#F0F0F0")));
    EXPECT_EQ(bulle(b1), QStringLiteral("Afficher / Masquer la courbe"));
    EXPECT_EQ(bulle(b2), QStringLiteral("Afficher / Masquer la courbe"));
  }
  {
    auto a = app_avec_boutons(env, 3);
    QPushButton *b1 = a->valeur_mesure_1, *b2 = a->valeur_mesure_2, *b3 = a->valeur_mesure_3;
    ASSERT_TRUE(b1 && b2 && b3);
    EXPECT_EQ(b3->text(), QStringLiteral("T₃ = ..... °C"));
    const QRect r1 = dans_cadre(*a, b1), r2 = dans_cadre(*a, b2), r3 = dans_cadre(*a, b3);
    // 1 and 2 side by side with equal widths, 3 below them, across both columns.
    EXPECT_EQ(r1.width(), r2.width());
    EXPECT_GE(r1.width(), 140);
    EXPECT_EQ(r1.top(), r2.top());
    EXPECT_GT(r2.left(), r1.right());
    EXPECT_EQ(r1.height(), 46);
    EXPECT_EQ(r3.size(), QSize(180, 46));
    // A QRect's bottom is top + height − 1, so the +1 + 6 leaves a 6 px gap under the first row.
    EXPECT_EQ(r3.top(), r1.bottom() + 1 + 6);
    EXPECT_LT(r3.left(), r1.right());
    EXPECT_GT(r3.right(), r2.left());
    // The third button uses 26 px, below the 28 px of the two-probe layout.
    EXPECT_EQ(b3->font().pixelSize(), 26);
    EXPECT_EQ(couleur_bouton_valeur(b3), QStringLiteral("#00c800"));
    EXPECT_EQ(bulle(b3), QStringLiteral("Afficher / Masquer la courbe"));
  }
}

// A probe count outside 1 to 3 builds no button. Later calls with 1 build the button once: a
// repeat call keeps the same button and adds no second one.
TEST(BoutonsValeur, AutreNombreDeSondesNeConstruitRienEtUneSeuleFois) {
  EnvironnementTest env;
  auto a = creer_app(env);
  a->nbr_calvimo = 4;
  a->afficher_cadre_temperature();
  EXPECT_EQ(a->valeur_mesure_1, nullptr);
  a->nbr_calvimo = 1;
  a->afficher_cadre_temperature();
  QPushButton* premier = a->valeur_mesure_1;
  a->afficher_cadre_temperature();
  EXPECT_EQ(a->valeur_mesure_1, premier);
  EXPECT_EQ(a->frame_temperatures->findChildren<QPushButton*>().size(), 1);
}

TEST(BoutonsValeur, BasculeDesCourbes) {
  EnvironnementTest env;
  auto a = app_avec_boutons(env, 2);
  // The curves must be drawn once before a toggle can remove them.
  a->mise_a_jour_graphique();
  EXPECT_EQ(courbes_dessinees(*a), (std::vector<int>{1, 2}));

  // Hidden: grey, flag off, redrawn at once while no recording runs.
  QTest::mouseClick(a->valeur_mesure_1, Qt::LeftButton);
  EXPECT_FALSE(a->affichage_courbe1);
  EXPECT_EQ(couleur_bouton_valeur(a->valeur_mesure_1), QStringLiteral("#B2B2B2"));
  EXPECT_TRUE(a->valeur_mesure_1->styleSheet().contains(QStringLiteral("border: 3px solid #B2B2B2")));
  EXPECT_EQ(courbes_dessinees(*a), std::vector<int>{2});
  // Hiding the second curve as well leaves none drawn.
  QTest::mouseClick(a->valeur_mesure_2, Qt::LeftButton);
  EXPECT_TRUE(courbes_dessinees(*a).empty());

  // Shown again in the colour of the moment.
  a->couleur_courbe1 = QStringLiteral("#abcdef");
  QTest::mouseClick(a->valeur_mesure_1, Qt::LeftButton);
  EXPECT_TRUE(a->affichage_courbe1);
  EXPECT_EQ(couleur_bouton_valeur(a->valeur_mesure_1), QStringLiteral("#abcdef"));
  EXPECT_EQ(courbes_dessinees(*a), std::vector<int>{1});

  // The look decides, not the flag.
  a->affichage_courbe2 = true;
  QTest::mouseClick(a->valeur_mesure_2, Qt::LeftButton);
  EXPECT_TRUE(a->affichage_courbe2);
  EXPECT_EQ(couleur_bouton_valeur(a->valeur_mesure_2), QStringLiteral("#0070c0"));
}

TEST(BoutonsValeur, PendantUnEnregistrementPasDeRedessin) {
  EnvironnementTest env;
  auto a = app_avec_boutons(env, 3);
  a->mise_a_jour_graphique();
  // While recording, a click flips the flag but does not redraw. All three curves stay until the
  // next mise_a_jour_graphique.
  a->enregistrement = true;
  QTest::mouseClick(a->valeur_mesure_3, Qt::LeftButton);
  EXPECT_FALSE(a->affichage_courbe3);
  EXPECT_EQ(courbes_dessinees(*a), (std::vector<int>{1, 2, 3}));
  a->enregistrement = false;
  a->mise_a_jour_graphique();
  EXPECT_EQ(courbes_dessinees(*a), (std::vector<int>{1, 2}));
}
