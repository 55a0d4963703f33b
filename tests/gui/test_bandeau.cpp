// The status strip and the resize of the chart's fonts; the two exits.
#include <gtest/gtest.h>

#include <QFrame>
#include <QTest>

#include "chart/axes.h"
#include "chart/figure.h"
#include "tests/gui/clavier_boite.h"
#include "tests/gui/fixture_app.h"
#include "widgets/boite_message.h"
#include "widgets/canevas.h"

namespace {

// Shows the window, waits until it is exposed, then resizes it and waits until the strip canvas
// has the asked width. The ASSERTs abort only this helper, so callers wrap it in
// ASSERT_NO_FATAL_FAILURE. The final processEvents handles what the resize posted.
void montrer(App& a, int largeur, int hauteur) {
  a.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&a));
  a.resize(largeur, hauteur);
  ASSERT_TRUE(QTest::qWaitFor([&] { return a.canvas_deco->width() == largeur; }));
  QCoreApplication::processEvents();
}

// A missing id records a failure but returns a shared empty item instead of dereferencing null, so
// the test goes on to its later checks.
const Canevas::Item& item(const App& a, int id) {
  const Canevas::Item* i = a.canvas_deco->item(id);
  EXPECT_NE(i, nullptr);
  static Canevas::Item vide{};
  return i ? *i : vide;
}

// Answers every box with `reponse` and counts them.
struct Repondeur {
  // While this object lives, every box is answered with `reponse` instead of being shown. A
  // nullopt answer stands for a box closed without a button. Titles, messages and families are
  // kept in order, one entry per box.
  explicit Repondeur(std::optional<QString> reponse) {
    BoiteMessage::intercepteur = [this, reponse](BoiteMessage& b) {
      titres << b.titre();
      messages << b.message();
      familles.push_back(b.famille());
      return reponse;
    };
  }
  // Clearing the interceptor on destruction keeps one test's answers out of the next test's boxes.
  ~Repondeur() { BoiteMessage::intercepteur = nullptr; }
  QStringList titres, messages;
  std::vector<FamilleBoite> familles;
};

}  // namespace

TEST(Bandeau, CinqItemsAuxBonnesPlaces) {
  struct Cas {
    int largeur;
    double credit, horloge, point;
  };
  // One pixel of width moves the credit line by one pixel but the clock and the dot by half a
  // pixel. At 1024 the clock is at 467 and the dot at 452; at 1025 they are at 467.5 and 452.5,
  // while the credit goes from 654 to 655.
  for (const Cas& c : {Cas{1024, 654, 467, 452}, Cas{1025, 655, 467.5, 452.5}}) {
    SCOPED_TRACE(c.largeur);
    EnvironnementTest env;
    auto a = creer_app(env);
    ASSERT_NO_FATAL_FAILURE(montrer(*a, c.largeur, 768));
    const auto& items = a->canvas_deco->items();
    ASSERT_EQ(items.size(), 5u);
    // Drawn in order: background, credit line, clock, status text, dot.
    EXPECT_EQ(items[0].genre, Canevas::Genre::image);
    EXPECT_EQ(items[0].position, QPointF(0, 0));
    // The background image spans the full width at 40 px high, and image_deco_resize must hold the
    // same size.
    EXPECT_EQ(items[0].image.size(), QSize(c.largeur, 40));
    EXPECT_EQ(items[1].texte, QStringLiteral("KERVADEC Joran - Lycée Morvelle (17)"));
    EXPECT_EQ(items[1].position, QPointF(c.credit, 4));
    EXPECT_EQ(items[1].police.family(), QStringLiteral("Roboto"));
    EXPECT_EQ(items[1].police.pointSize(), 14);
    EXPECT_TRUE(items[1].police.bold());
    EXPECT_EQ(items[1].couleur, QColor(Qt::black));
    EXPECT_EQ(items[2].id, a->text_deco_date);
    EXPECT_EQ(items[2].texte, QStringLiteral("00:00:00"));
    EXPECT_EQ(items[2].position, QPointF(c.horloge, 4));
    EXPECT_EQ(items[3].id, a->text_deco_gauche);
    EXPECT_EQ(items[3].texte, QStringLiteral("Acquisition arrêtée"));
    EXPECT_EQ(items[3].position, QPointF(10, 4));
    EXPECT_EQ(items[4].id, a->btn_rouge);
    EXPECT_EQ(items[4].genre, Canevas::Genre::ovale);
    EXPECT_EQ(items[4].boite.center(), QPointF(c.point, 15));
    EXPECT_EQ(items[4].boite.size(), QSizeF(10, 10));
    EXPECT_EQ(items[4].couleur, QColor(QStringLiteral("red")));
    // The dot starts hidden because no acquisition runs yet.
    EXPECT_TRUE(items[4].cache);
    EXPECT_EQ(a->image_deco_resize.size(), QSize(c.largeur, 40));
  }
}

TEST(Bandeau, RedessinGardeHorlogePointEtEtat) {
  EnvironnementTest env;
  auto a = creer_app(env);
  ASSERT_NO_FATAL_FAILURE(montrer(*a, 1024, 768));
  // A recording runs: the clock and the dot as the acquisition leaves them.
  a->canvas_deco->set_text(a->text_deco_date, QStringLiteral("00:05:00"));
  a->canvas_deco->set_hidden(a->btn_rouge, false);
  a->message_etat_acquisition = QStringLiteral("Acquisition en cours");
  // Every width, including a return to 1024 and the odd 1031, rebuilds the strip. The count
  // staying at five shows that the items are replaced, not added. Clock text, dot visibility and
  // status message must come through each rebuild unchanged.
  for (int largeur : {1100, 1300, 1024, 1031}) {
    a->resize(largeur, 800);
    ASSERT_TRUE(QTest::qWaitFor([&] { return a->canvas_deco->width() == largeur; }));
    ASSERT_EQ(a->canvas_deco->items().size(), 5u);
    EXPECT_EQ(item(*a, a->text_deco_date).texte, QStringLiteral("00:05:00"));
    EXPECT_FALSE(item(*a, a->btn_rouge).cache);
    EXPECT_EQ(item(*a, a->text_deco_gauche).texte, QStringLiteral("Acquisition en cours"));
  }
  // Stopped at 00:05:00: the dot stays hidden, the clock keeps its time.
  a->canvas_deco->set_hidden(a->btn_rouge, true);
  a->message_etat_acquisition = QStringLiteral("Acquisition arrêtée");
  // Calling on_resize directly, with no size change, must still pick up the stopped state.
  a->on_resize();
  EXPECT_EQ(item(*a, a->text_deco_date).texte, QStringLiteral("00:05:00"));
  EXPECT_TRUE(item(*a, a->btn_rouge).cache);
  EXPECT_EQ(item(*a, a->text_deco_gauche).texte, QStringLiteral("Acquisition arrêtée"));
}

TEST(Bandeau, PolicesSelonLaHauteur) {
  EnvironnementTest env;
  auto a = creer_app(env);
  ASSERT_NO_FATAL_FAILURE(montrer(*a, 1024, 768));
  // A height of 1060 is expected to give a font factor of 2.
  a->resize(1024, 1060);
  ASSERT_TRUE(QTest::qWaitFor([&] { return a->height() == 1060; }));
  QCoreApplication::processEvents();
  a->on_resize();
  EXPECT_EQ(a->font_factor, 2);
  EXPECT_EQ(a->ax->taille_graduations_pt(), 12);
  EXPECT_EQ(a->ax->taille_labels_pt(), 18);
  // With the title base at 26, the resize path adds twice the factor: 26 + 2×2 = 30.
  EXPECT_EQ(a->ax->taille_titre_pt(), 30);  // the factor counted twice
  EXPECT_FALSE(a->ax->a_legende());         // no legend text: none placed
  // The figure size in inches is the frame size at 100 px per inch, with 20 px taken off the
  // width.
  const QSizeF pouces = a->fig->get_size_inches();
  EXPECT_DOUBLE_EQ(pouces.width(), (a->frame_graphique->width() - 20) / 100.0);
  EXPECT_DOUBLE_EQ(pouces.height(), a->frame_graphique->height() / 100.0);

  // A plain redraw adds the factor only once: 26 + 2 = 28.
  a->mise_a_jour_graphique();
  EXPECT_EQ(a->ax->taille_titre_pt(), 28);

  // Once a legend text exists, the next resize places a legend sized 14 plus the factor. At 1200
  // high the factor is 3, giving 17, and the title is 26 + 6.
  a->legende2 = QStringLiteral("air");
  a->resize(1024, 1200);
  ASSERT_TRUE(QTest::qWaitFor([&] { return a->height() == 1200; }));
  a->on_resize();
  EXPECT_EQ(a->font_factor, 3);
  EXPECT_TRUE(a->ax->a_legende());
  EXPECT_EQ(a->ax->taille_legende_pt(), 14 + 3);
  EXPECT_EQ(a->ax->taille_titre_pt(), 26 + 6);
}

// Growing only the height moves the strip down without changing its size; that
// must reach the resize all the same.
TEST(Bandeau, HauteurSeuleSuffit) {
  EnvironnementTest env;
  auto a = creer_app(env);
  ASSERT_NO_FATAL_FAILURE(montrer(*a, 1024, 768));
  a->resize(1024, 1060);
  // Only the resize events act here, with no direct on_resize call, and the test waits up to 2 s
  // for the factor to change.
  EXPECT_TRUE(QTest::qWaitFor([&] { return a->font_factor == 2; }, 2000));
  EXPECT_EQ(a->ax->taille_titre_pt(), 30);
}

TEST(Bandeau, CadreTropEtroitNeRedessineQueLeBandeau) {
  EnvironnementTest env;
  auto a = creer_app(env);
  // The window is never shown, so only the sizes set here count.
  a->resize(1024, 1300);  // would give a factor of 3
  // A frame 20 px wide equals the 20 px the figure width gives up.
  a->frame_graphique->resize(20, 400);
  const QSizeF pouces = a->fig->get_size_inches();
  a->on_resize();
  // With the frame too narrow, the factor stays 0, the title keeps its base 26 and the figure size
  // is untouched. The strip is still redrawn with its five items.
  EXPECT_EQ(a->font_factor, 0);
  EXPECT_EQ(a->ax->taille_titre_pt(), 26);
  EXPECT_EQ(a->fig->get_size_inches(), pouces);
  EXPECT_EQ(a->canvas_deco->items().size(), 5u);
}

TEST(Sortie, QuestionDeFermeture) {
  struct Cas {
    std::optional<QString> reponse;
    bool sortie;
  };
  // Three cases: "Non", a box closed without an answer, and "Oui". Only "Oui" records exit status
  // 0.
  for (const Cas& c : {Cas{QStringLiteral("Non"), false}, Cas{std::nullopt, false}, Cas{QStringLiteral("Oui"), true}}) {
    SCOPED_TRACE(c.reponse.value_or(QStringLiteral("(fermée)")).toStdString());
    EnvironnementTest env;
    auto a = creer_app(env);
    a->show();
    Repondeur repondeur(c.reponse);
    // close() goes through the close event, which must ask the question exactly once.
    a->close();  // the title bar's close button
    ASSERT_EQ(repondeur.titres.size(), 1);
    EXPECT_EQ(repondeur.titres[0], QStringLiteral("Calvimo"));
    EXPECT_EQ(repondeur.messages[0], QStringLiteral("Souhaitez-vous quitter cette application ?"));
    EXPECT_EQ(repondeur.familles[0], FamilleBoite::question);
    if (c.sortie) {
      EXPECT_EQ(env.sorties->statuts, std::vector<int>{0});
    } else {
      // On refusal no exit is recorded and the window stays visible.
      EXPECT_TRUE(env.sorties->statuts.empty());
      EXPECT_TRUE(a->isVisible());
    }
  }
}

TEST(Sortie, QuestionDeFermetureAuClavier) {
  struct Cas {
    std::vector<Qt::Key> touches;
    bool sortie;
  };
  // The focus starts on "Non", so Return and Space press it and Escape cancels. Tab moves the
  // focus off "Non", and the following Space exits.
  for (const Cas& c : {Cas{{Qt::Key_Return}, false}, Cas{{Qt::Key_Space}, false}, Cas{{Qt::Key_Escape}, false},
                       Cas{{Qt::Key_Tab, Qt::Key_Space}, true}}) {
    // The first key and the key count are enough to tell the four cases apart in a failure trace.
    SCOPED_TRACE(::testing::Message() << "touche " << c.touches[0] << " sur " << c.touches.size());
    EnvironnementTest env;
    auto a = creer_app(env);
    a->show();
    ClavierBoite clavier(c.touches);
    // close() runs the box in its own loop. ClavierBoite's 5 ms timer fires from inside that loop
    // and types the keys.
    a->close();
    EXPECT_TRUE(clavier.vue);
    EXPECT_EQ(clavier.premier_focus, QStringLiteral("Non"));
    EXPECT_EQ(env.sorties->statuts, c.sortie ? std::vector<int>{0} : std::vector<int>{});
    if (!c.sortie) {
      EXPECT_TRUE(a->isVisible());
    }
  }
}

TEST(Sortie, QuitterSansQuestion) {
  EnvironnementTest env;
  auto a = creer_app(env);
  Repondeur repondeur(QStringLiteral("Non"));
  // This path exits with status 0 without asking anything: the interceptor sees no box at all.
  a->fermer_application_sans_message();
  EXPECT_TRUE(repondeur.titres.isEmpty());
  EXPECT_EQ(env.sorties->statuts, std::vector<int>{0});
}
