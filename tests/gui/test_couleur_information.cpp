// Colour picking onto the swatches, and the information dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QLabel>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include "settings/dialogue_information.h"
#include "settings/pastille_couleur.h"
#include "settings/selecteur_couleur.h"
#include "tests/gui/aide_options.h"
#include "widgets/tooltip.h"

namespace {

// Answers every picker with the next answer and notes how it was opened.
struct Pipette {
  explicit Pipette(std::vector<std::optional<QString>> reponses) : reponses_(std::move(reponses)) {
    SelecteurCouleur::intercepteur = [this](SelecteurCouleur& s) -> std::optional<QString> {
      couleurs_initiales << s.currentColor().name();
      titres << s.windowTitle();
      parents.push_back(s.parentWidget());
      modal = s.windowModality() == Qt::ApplicationModal;
      return reponses_.at(couleurs_initiales.size() - 1);
    };
  }
  ~Pipette() { SelecteurCouleur::intercepteur = nullptr; }
  QStringList couleurs_initiales, titres;
  std::vector<QWidget*> parents;
  bool modal = false;

 private:
  std::vector<std::optional<QString>> reponses_;
};

}  // namespace

TEST(CouleurInformation, LaCouleurChoisieVaSurLaPastilleSeulement) {
  EnvironnementTest env;
  auto a = app_avec_sondes(env, 2);
  Pipette pipette({std::nullopt, QStringLiteral("#0070c0"), QStringLiteral("#123456"), QStringLiteral("#abcdef")});
  DialogueOptions* d = ouvrir_options(*a);
  PastilleCouleur* pastille = d->btn_couleur_legende2;

  QTest::mouseClick(pastille, Qt::LeftButton);  // closed without a choice
  EXPECT_EQ(pastille->couleur(), QStringLiteral("#0070c0"));
  QTest::mouseClick(pastille, Qt::LeftButton);  // confirmed unchanged
  EXPECT_EQ(pastille->couleur(), QStringLiteral("#0070c0"));
  QTest::mouseClick(pastille, Qt::LeftButton);
  EXPECT_EQ(pastille->couleur(), QStringLiteral("#123456"));
  // The title swatch has its own colour.
  QTest::mouseClick(d->btn_couleur_titre_graphique, Qt::LeftButton);
  EXPECT_EQ(d->btn_couleur_titre_graphique->couleur(), QStringLiteral("#abcdef"));

  ASSERT_EQ(pipette.couleurs_initiales.size(), 4);
  // Each opening starts from what the swatch shows, the pending pick included.
  EXPECT_EQ(pipette.couleurs_initiales[2], QStringLiteral("#0070c0"));
  EXPECT_EQ(pipette.couleurs_initiales[3], QStringLiteral("#ffae00"));
  EXPECT_EQ(pipette.titres[0], QStringLiteral("Choisir une couleur..."));
  EXPECT_EQ(pipette.parents[0], d);
  EXPECT_TRUE(pipette.modal);

  // Nothing is applied until "Valider": "Annuler" drops the picks with the dialog.
  EXPECT_EQ(a->couleur_courbe2, QStringLiteral("#0070c0"));
  d->btn_annuler_option->click();
  liberer_fermes();
  EXPECT_EQ(a->couleur_courbe2, QStringLiteral("#0070c0"));
  d = ouvrir_options(*a);
  EXPECT_EQ(d->btn_couleur_legende2->couleur(), QStringLiteral("#0070c0"));
}

TEST(CouleurInformation, DeuxChoixDeSuiteSurLaMemePastille) {
  EnvironnementTest env;
  auto a = creer_app(env);
  Pipette pipette({QStringLiteral("#111111"), QStringLiteral("#222222")});
  DialogueOptions* d = ouvrir_options(*a);
  a->choix_couleur(d->btn_couleur_legende1);
  a->choix_couleur(d->btn_couleur_legende1);
  EXPECT_EQ(pipette.couleurs_initiales, (QStringList{QStringLiteral("#f43d50"), QStringLiteral("#111111")}));
  d->btn_valider_option->click();
  EXPECT_EQ(a->couleur_courbe1, QStringLiteral("#222222"));
}

TEST(CouleurInformation, DialogueDInformation) {
  EnvironnementTest env;
  auto a = app_avec_sondes(env, 3);
  DialogueOptions* d = ouvrir_options(*a);
  ASSERT_NE(d->btn_point_exclamation, nullptr);
  QTest::mouseClick(d->btn_point_exclamation, Qt::LeftButton);
  auto* info = qobject_cast<DialogueInformation*>(a->information_toplevel.data());
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->isVisible());
  EXPECT_EQ(info->windowTitle(), QStringLiteral("Calvimo"));
  EXPECT_EQ(info->size(), QSize(600, 330));
  EXPECT_EQ(info->minimumSize(), info->maximumSize());
  EXPECT_EQ(info->windowModality(), Qt::ApplicationModal);
  EXPECT_EQ(info->titre_logo_info->findChild<QLabel*>(QStringLiteral("texte"))->text(), QStringLiteral(" Information"));
  EXPECT_EQ(info->btn_ok_info->text(), QStringLiteral("Ok"));

  QTextEdit* texte = info->message_info;
  EXPECT_EQ(texte->toPlainText(),
            QStringLiteral("Lors d'une utilisation avec plusieurs calvimos, les mesures sont transmises toutes les 2 "
                           "secondes. \n\nPar conséquent, la durée à choisir entre deux mesures est obligatoirement "
                           "un multiple de 2."));
  EXPECT_EQ(texte->wordWrapMode(), QTextOption::WordWrap);

  // A click into the text does nothing: no cursor move, no selection, no focus.
  const int position = texte->textCursor().position();
  QTest::mouseClick(texte->viewport(), Qt::LeftButton, {}, QPoint(100, 40));
  QTest::mouseDClick(texte->viewport(), Qt::LeftButton, {}, QPoint(100, 40));
  EXPECT_EQ(texte->textCursor().position(), position);
  EXPECT_FALSE(texte->textCursor().hasSelection());
  EXPECT_NE(info->focusWidget(), texte);

  // "Ok" closes it and leaves the settings dialog open.
  QTest::mouseClick(info->btn_ok_info, Qt::LeftButton);
  EXPECT_FALSE(info->isVisible());
  liberer_fermes();
  EXPECT_TRUE(a->information_toplevel.isNull());
  EXPECT_TRUE(d->isVisible());
}

TEST(CouleurInformation, IconePoseeApresCoupEtSansFenetreRien) {
  EnvironnementTest env;
  auto a = app_avec_sondes(env, 2);
  DialogueOptions* d = ouvrir_options(*a);
  EXPECT_FALSE(d->testAttribute(Qt::WA_SetWindowIcon));
  a->toplevel_information();
  a->fermer_information_toplevel();
  liberer_fermes();
  // The information dialog's timer finds its window gone; the settings dialog gets its icon.
  EXPECT_TRUE(QTest::qWaitFor([&] { return d->testAttribute(Qt::WA_SetWindowIcon); }, 5000));
  EXPECT_FALSE(d->windowIcon().availableSizes().isEmpty());
}

TEST(CouleurInformation, SelecteurReelConfirmeOuFerme) {
  // Without the hook the real picker runs modal over the settings dialog; a timer plays
  // the user.
  EnvironnementTest env;
  auto a = creer_app(env);
  DialogueOptions* d = ouvrir_options(*a);
  struct Cas {
    bool confirmer;
    const char* attendu;
  };
  for (const Cas& c : {Cas{true, "#102030"}, Cas{false, "#102030"}}) {
    QString initiale;
    QWidget* maitre = nullptr;
    // Poll until the picker shows (a slow build may take a while), and never leave it
    // open: a modal picker nobody closes would hang the test.
    QTimer minuterie;
    minuterie.setInterval(10);
    int essais = 0;
    QObject::connect(&minuterie, &QTimer::timeout, d, [&] {
      QColorDialog* selecteur = nullptr;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<QColorDialog*>(w); s && s->isVisible()) selecteur = s;
      if (!selecteur) {
        if (++essais > 1000) {
          minuterie.stop();
          ADD_FAILURE() << "no colour picker shown";
          if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        }
        return;
      }
      minuterie.stop();
      initiale = selecteur->currentColor().name();
      maitre = selecteur->parentWidget();
      selecteur->setCurrentColor(QColor(QStringLiteral("#405060")));
      if (c.confirmer) {
        selecteur->setCurrentColor(QColor(QStringLiteral("#102030")));
        selecteur->accept();
      } else {
        selecteur->close();
      }
    });
    minuterie.start();
    a->choix_couleur(d->btn_couleur_legende1);
    EXPECT_EQ(d->btn_couleur_legende1->couleur(), QString::fromUtf8(c.attendu));
    EXPECT_EQ(initiale, c.confirmer ? QStringLiteral("#f43d50") : QStringLiteral("#102030"));
    EXPECT_EQ(maitre, d);
    EXPECT_TRUE(d->isVisible());
  }
}
