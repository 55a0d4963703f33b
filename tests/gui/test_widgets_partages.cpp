// Tooltip, message-box families.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "settings/regles_options.h"
#include "tests/gui/aide_options.h"
#include "tests/gui/clavier_boite.h"
#include "widgets/boite_message.h"
#include "widgets/tooltip.h"

TEST(Tooltip, TexteNombreEtRemplacement) {
  QWidget cible;
  cible.resize(100, 40);
  cible.show();
  // Built from a number, the tooltip's message is that number's decimal text, and configure
  // replaces it: 2 reads "2", then 7 reads "7".
  Tooltip bulle(&cible, 2);
  EXPECT_EQ(bulle.message(), QStringLiteral("2"));
  bulle.configure(7);
  EXPECT_EQ(bulle.message(), QStringLiteral("7"));

  // Shows after the pointer rests on the widget, lines left-justified, then hides on leave.
  Tooltip lignes(&cible, QStringLiteral("une\ndeux"));
  QTest::mouseMove(&cible, QPoint(10, 10));
  QEvent entree(QEvent::Enter);
  // The Enter event goes straight to the target after the pointer move, so showing depends only on
  // the tooltip reacting to that event.
  QApplication::sendEvent(&cible, &entree);
  // The 400 ms wait must cover the tooltip's show delay; a longer delay would leave fenetre()
  // hidden or null here.
  QTest::qWait(400);
  // ASSERT ends the test here, so no check below reads through a null window.
  ASSERT_NE(lignes.fenetre(), nullptr);
  EXPECT_TRUE(lignes.fenetre()->isVisible());
  EXPECT_EQ(lignes.fenetre()->text(), QStringLiteral("une\ndeux"));
  EXPECT_TRUE(lignes.fenetre()->alignment() & Qt::AlignLeft);
  // Opaque, so that a display without compositing shows it: yellow face, grey border and
  // dark text, the corners outside the rounding cut off by the window's shape.
  QLabel* tip = lignes.fenetre();
  EXPECT_FALSE(tip->testAttribute(Qt::WA_TranslucentBackground));
  const QImage image = tip->grab().toImage();
  // Row 0 at the middle of the width lies on the border and away from the rounded corners, so it
  // must be the grey #555555.
  EXPECT_EQ(image.pixelColor(image.width() / 2, 0), QColor(QStringLiteral("#555555")));
  // At x = 4, halfway down, the pixel is past the border and on the yellow face.
  EXPECT_EQ(image.pixelColor(4, image.height() / 2), QColor(QStringLiteral("#FFFF7F")));
  // Counts pixels darker than grey level 80 inside a 3-pixel inset. The face #FFFF7F has grey
  // level about 235 and the border #555555 about 85, so only the text can fall below 80.
  int sombres = 0;
  for (int y = 3; y < image.height() - 3; ++y)
    for (int x = 3; x < image.width() - 3; ++x) sombres += qGray(image.pixel(x, y)) < 80;
  // More than 20 dark pixels means the two lines were drawn in a dark colour.
  EXPECT_GT(sombres, 20);
  // The corner pixel (0, 0) falls outside the rounding, so the window's shape leaves it out while
  // the centre stays in.
  EXPECT_FALSE(tip->mask().contains(QPoint(0, 0)));
  EXPECT_TRUE(tip->mask().contains(QPoint(tip->width() / 2, tip->height() / 2)));
  QEvent sortie(QEvent::Leave);
  QApplication::sendEvent(&cible, &sortie);
  // Checked with no wait after Leave, so hiding must happen while the event is handled.
  EXPECT_FALSE(lignes.fenetre()->isVisible());
}

namespace {

// Captions in the order boutons() returns them, which the tests compare against the expected
// order.
QStringList legendes(const BoiteMessage& boite) {
  QStringList l;
  for (QPushButton* b : boite.boutons()) l << b->text();
  return l;
}

}  // namespace

TEST(BoiteMessage, Familles) {
  QWidget maitre;
  BoiteMessage question(&maitre, FamilleBoite::question, QStringLiteral("Calvimo"),
                        QStringLiteral("Êtes-vous sûrs de vouloir tout effacer ?"), 20);
  // First button right-most: "Oui" stands left of "Non".
  EXPECT_EQ(legendes(question), (QStringList{QStringLiteral("Non"), QStringLiteral("Oui")}));
  question.show();
  // mapTo gives each button's top-left corner in the box's coordinates; the first button must lie
  // further right.
  EXPECT_GT(question.boutons()[0]->mapTo(&question, QPoint()).x(),
            question.boutons()[1]->mapTo(&question, QPoint()).x());
  // For the question family, width and wrap length are both 400, and the side margin is the 20
  // passed in.
  EXPECT_EQ(question.width(), 400);
  EXPECT_EQ(question.largeur_retour_ligne(), 400);
  EXPECT_EQ(question.marge_laterale(), 20);

  // The main-window family gives a single "Ok" button and 450 for both width and wrap length.
  BoiteMessage perte(&maitre, FamilleBoite::fenetre_principale, QStringLiteral("Problème de connexion"),
                     QStringLiteral("x"), 20);
  EXPECT_EQ(legendes(perte), QStringList{QStringLiteral("Ok")});
  EXPECT_EQ(perte.width(), 450);
  EXPECT_EQ(perte.largeur_retour_ligne(), 450);

  // Built without a margin argument, the options family reports a margin of 0 and wraps at 400
  // inside a 450-wide box.
  BoiteMessage saisie(&maitre, FamilleBoite::dialogue_options, QStringLiteral("Erreur de saisie !"),
                      QStringLiteral("x"));
  EXPECT_EQ(legendes(saisie), QStringList{QStringLiteral("OK")});
  EXPECT_EQ(saisie.width(), 450);
  EXPECT_EQ(saisie.largeur_retour_ligne(), 400);
  EXPECT_EQ(saisie.marge_laterale(), 0);
}

TEST(BoiteMessage, ReponseCliqueeOuAucune) {
  QWidget maitre;
  {
    BoiteMessage boite(&maitre, FamilleBoite::question, QStringLiteral("Calvimo"), QStringLiteral("?"));
    // A zero-delay timer fires once attendre_reponse is waiting, so the click on the second button
    // answers with its caption, "Oui".
    QTimer::singleShot(0, [&] { boite.boutons()[1]->click(); });
    EXPECT_EQ(boite.attendre_reponse(), std::optional<QString>(QStringLiteral("Oui")));
  }
  {
    // Closed by its title bar: no answer.
    BoiteMessage boite(&maitre, FamilleBoite::question, QStringLiteral("Calvimo"), QStringLiteral("?"));
    // Closing without any button answers nothing, so the result is nullopt.
    QTimer::singleShot(0, [&] { boite.close(); });
    EXPECT_EQ(boite.attendre_reponse(), std::nullopt);
  }
}

TEST(BoiteMessage, LeClavierPartDeLaReponseSure) {
  // One keyboard case: the box family, the keys typed in order, and the expected answer, which is
  // empty when Escape dismisses the box.
  struct Cas {
    FamilleBoite famille;
    std::vector<Qt::Key> touches;
    std::optional<QString> reponse;
  };
  const std::optional<QString> aucune;
  // With two buttons, Tab and Backtab both move from "Non" to "Oui", and two Tabs come back to
  // "Non"; Return, Enter and Space press the focused button.
  const std::vector<Cas> cas{
      {FamilleBoite::question, {Qt::Key_Return}, QStringLiteral("Non")},
      {FamilleBoite::question, {Qt::Key_Enter}, QStringLiteral("Non")},
      {FamilleBoite::question, {Qt::Key_Space}, QStringLiteral("Non")},
      {FamilleBoite::question, {Qt::Key_Escape}, aucune},
      // Keys that answer nothing leave the focus on "Non".
      {FamilleBoite::question,
       {Qt::Key_O, Qt::Key_Y, Qt::Key_Left, Qt::Key_Up, Qt::Key_Delete, Qt::Key_Space},
       QStringLiteral("Non")},
      {FamilleBoite::question, {Qt::Key_Tab, Qt::Key_Space}, QStringLiteral("Oui")},
      {FamilleBoite::question, {Qt::Key_Tab, Qt::Key_Return}, QStringLiteral("Oui")},
      {FamilleBoite::question, {Qt::Key_Backtab, Qt::Key_Return}, QStringLiteral("Oui")},
      {FamilleBoite::question, {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return}, QStringLiteral("Non")},
      {FamilleBoite::question, {Qt::Key_Tab, Qt::Key_Escape}, aucune},
      {FamilleBoite::fenetre_principale, {Qt::Key_Return}, QStringLiteral("Ok")},
      {FamilleBoite::fenetre_principale, {Qt::Key_Escape}, aucune},
      {FamilleBoite::dialogue_options, {Qt::Key_Tab, Qt::Key_Space}, QStringLiteral("OK")},
  };
  QWidget maitre;
  for (size_t i = 0; i < cas.size(); ++i) {
    const Cas& c = cas[i];
    SCOPED_TRACE("cas " + std::to_string(i));
    BoiteMessage boite(&maitre, c.famille, QStringLiteral("Calvimo"), QStringLiteral("?"));
    ClavierBoite clavier(c.touches);
    EXPECT_EQ(boite.attendre_reponse(), c.reponse);
    // Afterwards the keyboard helper must have seen the box, the box must not have stayed open,
    // and the first focus must have been on boutons()[0].
    EXPECT_TRUE(clavier.vue);
    EXPECT_FALSE(clavier.restee_ouverte);
    EXPECT_EQ(clavier.premier_focus, boite.boutons()[0]->text());
  }
}

TEST(BoiteMessage, LeBoutonQuiALeFocusSeVoit) {
  QWidget maitre;
  BoiteMessage boite(&maitre, FamilleBoite::question, QStringLiteral("Calvimo"), QStringLiteral("?"));
  boite.show();
  boite.activateWindow();
  // Focus is only shown in an active window, so the test waits for activation before relying on
  // hasFocus.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&boite));
  QPushButton* non = boite.boutons()[0];
  QPushButton* oui = boite.boutons()[1];
  ASSERT_TRUE(non->hasFocus());
  const QSize taille = non->size();
  const QImage avec_focus = non->grab().toImage();
  oui->setFocus();
  // The same button is grabbed twice, with focus and then with focus moved to "Oui".
  const QImage sans_focus = non->grab().toImage();
  // The mark changes the button's face, not its size.
  EXPECT_EQ(non->size(), taille);
  ASSERT_EQ(avec_focus.size(), sans_focus.size());
  int differents = 0;
  for (int y = 0; y < avec_focus.height(); ++y)
    for (int x = 0; x < avec_focus.width(); ++x) differents += avec_focus.pixel(x, y) != sans_focus.pixel(x, y);
  // A ring around the button, not a pixel or two.
  EXPECT_GT(differents, avec_focus.width() + avec_focus.height());
}

TEST(BoiteMessage, TexteEnPixelsPlusPetitQueCeluiDesDialogues) {
  // Both in the same unit: box text and captions 16 pixels, dialog text 20.
  EnvironnementTest env;
  auto a = app_avec_sondes(env, 1);
  DialogueOptions* d = ouvrir_options(*a);
  ASSERT_NE(d, nullptr);
  // ensurePolished applies the style before the font is read, so the pixel size reflects the
  // styled font.
  d->message_facultatif->ensurePolished();
  const int dialogue = QFontInfo(d->message_facultatif->font()).pixelSize();
  EXPECT_EQ(dialogue, 20);

  BoiteMessage boite(a.get(), FamilleBoite::question, QStringLiteral("Calvimo"),
                     QStringLiteral("Souhaitez-vous quitter cette application ?"));
  boite.show();
  for (QLabel* l : boite.findChildren<QLabel*>()) {
    // The icon label carries no text and is skipped.
    if (l->text().isEmpty()) continue;  // the icon
    EXPECT_EQ(QFontInfo(l->font()).pixelSize(), 16);
    EXPECT_TRUE(l->font().bold());
  }
  for (QPushButton* b : boite.boutons()) EXPECT_EQ(QFontInfo(b->font()).pixelSize(), 16);
  // 16 pixels in the box against 20 in the dialog.
  EXPECT_LT(QFontInfo(boite.boutons()[0]->font()).pixelSize(), dialogue);
}

namespace {

// Finds the label whose text equals the message, or nullptr if none matches.
QLabel* texte_de(const BoiteMessage& boite) {
  for (QLabel* l : boite.findChildren<QLabel*>())
    if (l->text() == boite.message()) return l;
  return nullptr;
}

// Height of the message as the label draws it in its width, and with no width limit.
int hauteur_dessinee(const QLabel* l) {
  // Wraps within the label's content area, so the height grows if any line is broken.
  return l->fontMetrics().boundingRect(l->contentsRect(), Qt::TextWordWrap | l->alignment(), l->text()).height();
}
int hauteur_sans_retour(const QLabel* l) {
  // A 100000-pixel square lets no line wrap; equal heights from the two helpers mean nothing was
  // broken.
  return l->fontMetrics().boundingRect(QRect(0, 0, 100000, 100000), l->alignment(), l->text()).height();
}

}  // namespace

TEST(BoiteMessage, LeRetourALaLigneEstLaLargeurDuTexte) {
  struct Cas {
    FamilleBoite famille;
    int marge;
    QString message;
    bool coupe;  // some line is wider than the wrap length
  };
  const Cas cas[] = {
      {FamilleBoite::question, 0, QStringLiteral("Souhaitez-vous quitter cette application ?"), false},
      {FamilleBoite::question, 20, QStringLiteral("Êtes-vous sûrs de vouloir tout effacer ?"), false},
      {FamilleBoite::fenetre_principale, 20,
       QStringLiteral("La connexion avec le calvimo a été rompue.\nL'application va fermer !"), false},
      {FamilleBoite::fenetre_principale, 20,
       QStringLiteral("La connexion avec le calvimo a été rompue.\n"
                      "Exportez vos mesures avant de quitter l'application."),
       false},
      {FamilleBoite::fenetre_principale, 20,
       QStringLiteral("Le fichier est peut-être déjà ouvert ?\nAvez-vous les droits d'accès ?"), false},
      {FamilleBoite::dialogue_options, 0, message_refus(RefusTemperature::plage), true},
  };
  QWidget maitre;
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.message.toStdString());
    BoiteMessage boite(&maitre, c.famille, QStringLiteral("Calvimo"), c.message, c.marge);
    boite.show();
    // Processing events after show lets the layout settle before the geometry is read.
    QCoreApplication::processEvents();
    QLabel* texte = texte_de(boite);
    ASSERT_NE(texte, nullptr);
    // The minimum width expected per family: 400 for questions, 450 otherwise.
    const int largeur_famille = c.famille == FamilleBoite::question ? 400 : 450;
    EXPECT_GE(boite.width(), largeur_famille);
    // The side space lies beside the text, which is at most the wrap length wide.
    EXPECT_EQ(texte->contentsMargins().left(), c.marge);
    EXPECT_EQ(texte->contentsMargins().right(), c.marge);
    EXPECT_LE(texte->contentsRect().width(), boite.largeur_retour_ligne());
    // Lines between line breaks stay whole unless wider than the wrap length.
    if (c.coupe) {
      // A message that must break takes up the whole wrap length and draws taller than it would
      // unwrapped.
      EXPECT_EQ(texte->contentsRect().width(), boite.largeur_retour_ligne());
      EXPECT_GT(hauteur_dessinee(texte), hauteur_sans_retour(texte));
    } else {
      EXPECT_EQ(hauteur_dessinee(texte), hauteur_sans_retour(texte));
    }
    // All of it inside the box, and all of the message drawn.
    EXPECT_TRUE(boite.rect().contains(texte->geometry()));
    // The label is at least as tall as the wrapped text, so no line is clipped.
    EXPECT_GE(texte->contentsRect().height(), hauteur_dessinee(texte));
  }
}
