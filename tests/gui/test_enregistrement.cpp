// The recording buttons: start, stop, clear, and the dashboard cells they show.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "chart/axes.h"
#include "tests/gui/clavier_boite.h"
#include "tests/gui/fixture_app.h"
#include "widgets/boite_message.h"
#include "widgets/canevas.h"
#include "widgets/grille.h"
#include "widgets/mes_boutons.h"

namespace {

struct Cellules {
  bool acquisition, effacer, exporter;  // active looks placed
  bool operator==(const Cellules&) const = default;
};

// Reads the three active-look handles in the same order as the fields, so one equality check in a
// test covers the whole row of dashboard cells and reports all three on a mismatch.
Cellules cellules(const App& a) {
  return {est_place(a.btn_acquisition_actif), est_place(a.btn_effacer_actif), est_place(a.btn_exporter_actif)};
}

// Shows the window and runs the pending events so that the dashboard canvas items exist before a
// test reads them. The ASSERT on text_deco_gauche in the first test depends on this.
std::unique_ptr<App> app_affichee(const EnvironnementTest& env) {
  auto a = creer_app(env);
  a->show();
  QCoreApplication::processEvents();
  return a;
}

// Gives an empty QString when the id has no item, so a missing item fails the comparison instead
// of dereferencing null.
QString texte_item(const App& a, int id) {
  const Canevas::Item* item = a.canvas_deco->item(id);
  return item ? item->texte : QString();
}

// Takes verrou_mesures because the series are guarded by it. Three samples, an origin of 100, a
// previous date of 102 and a span of 900 are set so the tests can check which of these values
// survive a restart or a clear.
void remplir(App& a) {
  std::lock_guard<std::mutex> garde(a.verrou_mesures);
  a.mesure_temps = {0, 1, 2};
  a.mesure_temperature1 = {20, 21, 22};
  a.date = 2;
  a.mesure_date_init = 100;
  a.mesure_date_precedent = 102;
  a.duree_totale = 900;
}

// Installs an interceptor for the next message boxes. It records each box's text and side margin,
// checks that the box is a question titled Calvimo, and answers with the given reply, where
// nullopt means the box was closed without a choice. The destructor removes the interceptor so
// later code gets real boxes, so only one Repondeur should live at a time.
struct Repondeur {
  std::vector<QString> messages;
  std::vector<int> marges;
  explicit Repondeur(std::optional<QString> reponse) {
    BoiteMessage::intercepteur = [this, reponse](BoiteMessage& b) {
      messages.push_back(b.message());
      marges.push_back(b.marge_laterale());
      EXPECT_EQ(b.famille(), FamilleBoite::question);
      EXPECT_EQ(b.titre(), QStringLiteral("Calvimo"));
      return reponse;
    };
  }
  ~Repondeur() { BoiteMessage::intercepteur = nullptr; }
};

}  // namespace

TEST(Enregistrement, DemarrerPuisArreter) {
  EnvironnementTest env;
  auto a = app_affichee(env);
  ASSERT_NE(a->text_deco_gauche, -1);
  a->acquisition();
  EXPECT_TRUE(a->enregistrement);
  EXPECT_EQ(cellules(*a), (Cellules{false, false, true}));
  EXPECT_TRUE(est_place(a->btn_stop_actif));
  EXPECT_EQ(a->message_etat_acquisition, QStringLiteral("Acquisition en cours..."));
  EXPECT_EQ(texte_item(*a, a->text_deco_gauche), QStringLiteral("Acquisition en cours..."));

  // Makes the red button visible first, so the check after stopping shows that stop_enregistrement
  // hides it again.
  a->canvas_deco->set_hidden(a->btn_rouge, false);
  a->stop_enregistrement();
  EXPECT_FALSE(a->enregistrement);
  EXPECT_EQ(cellules(*a), (Cellules{true, true, true}));
  EXPECT_EQ(texte_item(*a, a->text_deco_gauche), QStringLiteral("Acquisition arrêtée"));
  EXPECT_TRUE(a->canvas_deco->item(a->btn_rouge)->cache);

  // Started again: the series and the origin are left alone.
  remplir(*a);
  // A second start after a stop must not reset the data that remplir put in: the series keep their
  // 3 samples and the origin stays at 100.
  a->acquisition();
  EXPECT_EQ(a->mesure_temps.size(), 3u);
  EXPECT_EQ(a->mesure_date_init, 100);
  EXPECT_EQ(cellules(*a), (Cellules{false, false, true}));
}

// The loop runs once with the reply "Non" and once with no reply (the box dismissed). In both
// cases nothing may be cleared and all three cells stay placed.
TEST(Enregistrement, EffacerSansOuiNeChangeRien) {
  for (const std::optional<QString>& reponse :
       {std::optional<QString>(QStringLiteral("Non")), std::optional<QString>()}) {
    EnvironnementTest env;
    auto a = app_affichee(env);
    remplir(*a);
    a->acquisition();
    a->stop_enregistrement();
    // The date text is set beforehand so the final check can show that it is not reset to zero.
    a->canvas_deco->set_text(a->text_deco_date, QStringLiteral("00:00:02"));
    Repondeur repondeur(reponse);
    a->effacer_mesures();
    ASSERT_EQ(repondeur.messages.size(), 1u);
    EXPECT_EQ(repondeur.messages[0], QStringLiteral("Êtes-vous sûrs de vouloir tout effacer ?"));
    EXPECT_EQ(repondeur.marges[0], 20);
    EXPECT_EQ(a->mesure_temps.size(), 3u);
    EXPECT_EQ(a->mesure_date_init, 100);
    EXPECT_EQ(texte_item(*a, a->text_deco_date), QStringLiteral("00:00:02"));
    EXPECT_EQ(cellules(*a), (Cellules{true, true, true}));
  }
}

TEST(Enregistrement, EffacerAuClavier) {
  struct Cas {
    std::vector<Qt::Key> touches;
    bool efface;
  };
  // By default the focus is on "Non", so Return, Space and Escape all leave the data. Tab moves
  // the focus off "Non" and Space then presses the focused button, which is the only case that
  // clears. After a clear, the clear and export cells are no longer placed, while the acquisition
  // cell stays.
  for (const Cas& c : {Cas{{Qt::Key_Return}, false}, Cas{{Qt::Key_Space}, false}, Cas{{Qt::Key_Escape}, false},
                       Cas{{Qt::Key_Tab, Qt::Key_Space}, true}}) {
    // The trace names the first key and the number of keys, so a failure shows which case of the
    // loop it came from.
    SCOPED_TRACE(::testing::Message() << "touche " << c.touches[0] << " sur " << c.touches.size());
    EnvironnementTest env;
    auto a = app_affichee(env);
    remplir(*a);
    a->acquisition();
    a->stop_enregistrement();
    ClavierBoite clavier(c.touches);
    a->effacer_mesures();
    EXPECT_TRUE(clavier.vue);
    EXPECT_EQ(clavier.premier_focus, QStringLiteral("Non"));
    EXPECT_EQ(a->mesure_temps.empty(), c.efface);
    EXPECT_EQ(cellules(*a), (Cellules{true, !c.efface, !c.efface}));
  }
}

TEST(Enregistrement, EffacerOui) {
  EnvironnementTest env;
  auto a = app_affichee(env);
  remplir(*a);
  // A zero duration entry and a delta_t of 5 are set so the test can show that clearing leaves the
  // settings as they are.
  a->valeur_duree_saisie = 0;
  a->delta_t = 5;
  a->acquisition();
  a->stop_enregistrement();
  a->canvas_deco->set_text(a->text_deco_date, QStringLiteral("00:15:00"));
  // Keeps the series generation from before the clear. The clear must raise it past this value,
  // and the EXPECT_GT below checks that.
  const uint64_t generation = a->generation_series;
  Repondeur repondeur(QStringLiteral("Oui"));
  a->effacer_mesures();
  EXPECT_TRUE(a->mesure_temps.empty());
  EXPECT_TRUE(a->mesure_temperature1.empty());
  EXPECT_EQ(a->date, 0);
  EXPECT_EQ(a->mesure_date_init, -1);
  EXPECT_EQ(a->mesure_date_precedent, 0);
  EXPECT_GT(a->generation_series, generation);
  EXPECT_EQ(texte_item(*a, a->text_deco_date), QStringLiteral("00:00:00"));
  EXPECT_EQ(cellules(*a), (Cellules{true, false, false}));
  // Kept: the chart's span, the settings and the status text.
  EXPECT_EQ(a->duree_totale, 900);
  EXPECT_EQ(a->delta_t, 5);
  EXPECT_EQ(a->message_etat_acquisition, QStringLiteral("Acquisition arrêtée"));
  EXPECT_DOUBLE_EQ(a->ax->xmax(), 15);
}
