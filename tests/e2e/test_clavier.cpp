// The dashboard is driven by the pointer: whatever look covers another in a cell, no
// key reaches a dashboard command, from the start until after a recording.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "tests/e2e/banc_carte.h"

namespace {

struct Etat {
  bool enregistrement;
  std::vector<bool> places;  // the nine dashboard buttons, in creation order
  QString statut;
  bool options_ouvertes;
  bool courbes[3];
  size_t boites;
  size_t sorties;

  bool operator==(const Etat& autre) const {
    return enregistrement == autre.enregistrement && places == autre.places && statut == autre.statut &&
           options_ouvertes == autre.options_ouvertes && std::equal(courbes, courbes + 3, autre.courbes) &&
           boites == autre.boites && sorties == autre.sorties;
  }
};

Etat etat(BancCarte& banc, const Repondeur& repondeur) {
  App& a = *banc.a;
  Etat e{};
  for (Mes_Boutons* b : {a.btn_stop_actif, a.btn_acquisition_actif, a.btn_acquisition_desactive, a.btn_options_actif,
                         a.btn_options_desactive, a.btn_effacer_desactive, a.btn_effacer_actif,
                         a.btn_exporter_desactive, a.btn_exporter_actif})
    e.places.push_back(est_place(b));
  e.statut = a.message_etat_acquisition;
  e.options_ouvertes = !a.options_toplevel.isNull();
  banc.sous_verrou([&](App& app) {
    e.enregistrement = app.enregistrement;
    e.courbes[0] = app.affichage_courbe1;
    e.courbes[1] = app.affichage_courbe2;
    e.courbes[2] = app.affichage_courbe3;
    return 0;
  });
  e.boites = repondeur.boites.size();
  e.sorties = banc.sorties->size();
  return e;
}

// Types on the main window as a user would once it is active: each key goes to the
// widget holding the focus, or to the window when none does. Every focus position that
// Tab reaches gets a Space and a Return.
void taper_partout(App& a) {
  a.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&a));
  const auto taper = [&a](Qt::Key touche) {
    QWidget* cible = QApplication::focusWidget();
    QTest::keyClick(cible ? cible : &a, touche);
    QCoreApplication::processEvents();
  };
  for (int i = 0; i < 12; ++i) {
    taper(Qt::Key_Space);
    taper(Qt::Key_Return);
    taper(Qt::Key_Enter);
    taper(Qt::Key_Tab);
  }
  for (Mes_Boutons* b : a.findChildren<Mes_Boutons*>()) EXPECT_FALSE(b->hasFocus()) << b->text.toStdString();
}

}  // namespace

TEST(Clavier, AucuneToucheNeLanceUneCommandeDuTableauDeBord) {
  SimulateurPty carte;
  BancCarte banc;
  banc.ports->definir({port_de(carte)});
  Repondeur repondeur(std::nullopt);
  App& a = banc.demarrer();

  {
    SCOPED_TRACE("avant la salutation : Stop et Acquisition couverts");
    ASSERT_TRUE(attendre([&] { return banc.dialogue("dial_init") != nullptr; }));
    const Etat avant = etat(banc, repondeur);
    taper_partout(a);
    laisser_passer(50);
    EXPECT_TRUE(etat(banc, repondeur) == avant);
  }
  {
    SCOPED_TRACE("pendant l'initialisation : boutons de valeur construits, looks desactives en place");
    ASSERT_TRUE(carte.ecrire("Ok\r\n3\r\n40 231 198 2054\r\n"));
    ASSERT_TRUE(banc.attendre_boutons());
    ASSERT_TRUE(est_place(a.btn_acquisition_desactive));
    const Etat avant = etat(banc, repondeur);
    taper_partout(a);
    laisser_passer(50);
    EXPECT_TRUE(etat(banc, repondeur) == avant);
  }
  {
    SCOPED_TRACE("apres l'initialisation : les looks actifs sont dessus");
    ASSERT_TRUE(attendre([&] { return !est_place(a.btn_options_desactive) && banc.dialogue("dial_init") == nullptr; }));
    const Etat avant = etat(banc, repondeur);
    taper_partout(a);
    laisser_passer(50);
    EXPECT_TRUE(etat(banc, repondeur) == avant);
  }
  {
    SCOPED_TRACE("apres un enregistrement lance et arrete au pointeur");
    QTest::mouseClick(a.btn_acquisition_actif, Qt::LeftButton);
    ASSERT_TRUE(banc.enregistre());
    QTest::mouseClick(a.btn_stop_actif, Qt::LeftButton);
    ASSERT_FALSE(banc.enregistre());
    ASSERT_TRUE(est_place(a.btn_effacer_actif));
    const Etat avant = etat(banc, repondeur);
    taper_partout(a);
    laisser_passer(50);
    EXPECT_TRUE(etat(banc, repondeur) == avant);
  }
}
