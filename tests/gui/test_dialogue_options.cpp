// The settings dialog as it opens: window, rows by probe count, filling from the
// settings, tooltips, the digit-only filter, the Return moves and the slider's tip.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "settings/filtre_chiffres_saisie.h"
#include "settings/pastille_couleur.h"
#include "tests/gui/aide_options.h"
#include "widgets/grille.h"
#include "widgets/tooltip.h"

namespace {

// The tooltip is looked for only among the widget's direct children; "<aucune>" is returned when
// none is found, so a test can expect that text to show that a widget has no tooltip.
QString bulle(QWidget* widget) {
  const auto* t = widget->findChild<Tooltip*>(QString(), Qt::FindDirectChildrenOnly);
  return t ? t->message() : QStringLiteral("<aucune>");
}

// marges_grille returns the widget's grid margins, and only the top one is used here; it is
// compared with each case's expected `pady`.
int marge_haut(QWidget* widget) {
  return marges_grille(widget).haut;
}

// The tab is changed by a mouse click at the centre of tab 1's rectangle, as a user would change
// it, rather than by setCurrentIndex. Because this helper returns void, a failing ASSERT returns
// only from the helper, and the caller goes on.
void ouvrir_second_onglet(DialogueOptions* d) {
  QTest::mouseClick(d->tabview->tabBar(), Qt::LeftButton, {}, d->tabview->tabBar()->tabRect(1).center());
  ASSERT_EQ(d->tabview->currentIndex(), 1);
}

// The texts of every line edit are joined with '|' in the order findChildren gives, so one string
// comparison catches a change in any field.
std::string textes_des_champs(DialogueOptions* d) {
  QStringList textes;
  for (QLineEdit* champ : d->findChildren<QLineEdit*>()) textes << champ->text();
  return textes.join(u'|').toStdString();
}

}  // namespace

// The dialog must open visible, 650×510, with equal minimum and maximum sizes so it cannot be
// resized, application-modal, kept on top and parented to the main window.
TEST(DialogueOptions, FenetreModaleEtSesDeuxOnglets) {
  EnvironnementTest env;
  auto a = creer_app(env);
  DialogueOptions* d = ouvrir_options(*a);
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(d->windowTitle(), QStringLiteral("Calvimo"));
  EXPECT_EQ(d->size(), QSize(650, 510));
  EXPECT_EQ(d->minimumSize(), d->maximumSize());
  EXPECT_EQ(d->windowModality(), Qt::ApplicationModal);
  EXPECT_TRUE(d->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(d->parentWidget(), a.get());

  ASSERT_EQ(d->tabview->count(), 2);
  EXPECT_EQ(d->tabview->tabText(0), QStringLiteral("    Paramètres d'acquisition    "));
  EXPECT_EQ(d->tabview->tabText(1), QStringLiteral("    Personnalisation du graphique    "));
  EXPECT_EQ(d->tabview->currentIndex(), 0);
  EXPECT_EQ(d->titre_logo_options->findChild<QLabel*>(QStringLiteral("texte"))->text(), QStringLiteral(" Options"));
  EXPECT_EQ(d->message_facultatif->text(), QStringLiteral("(*) paramètre facultatif"));
  EXPECT_EQ(d->btn_defaut_option->text(), QStringLiteral("Défaut"));
  EXPECT_EQ(d->btn_valider_option->text(), QStringLiteral("Valider"));
  EXPECT_EQ(d->btn_annuler_option->text(), QStringLiteral("Annuler"));

  // Built anew at every opening.
  d->close();
  // liberer_fermes runs after the close so that the closed dialog is gone; after that,
  // options_toplevel reads null, and the next opening must give a new visible dialog.
  liberer_fermes();
  EXPECT_TRUE(a->options_toplevel.isNull());
  DialogueOptions* d2 = ouvrir_options(*a);
  ASSERT_NE(d2, nullptr);
  EXPECT_TRUE(d2->isVisible());
}

// Per probe count the test checks which widgets exist, the first legend's label and its top pad
// (20, 15 and 10 for one, two and three probes), the tooltips, and the Return cycle on the second
// tab.
TEST(DialogueOptions, LignesEtTextesSelonLeNombreDeSondes) {
  struct Cas {
    int sondes;
    int pady;
    const char* legende1;
    const char* bulle_couleur1;
    std::vector<const char*> cycle_titre;  // Return moves on the second tab, back to the title
  };
  const Cas cas[] = {
      {1, 20, "Légende de la courbe * :  ", "Choisir la couleur de la courbe...", {"titre", "l1", "titre"}},
      {2, 15, "Légende de la courbe 1 * :", "Choisir la couleur de la courbe 1...", {"titre", "l1", "l2", "titre"}},
      {3,
       10,
       "Légende de la courbe 1 * :",
       "Choisir la couleur de la courbe 1...",
       {"titre", "l1", "l2", "l3", "titre"}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.sondes);
    EnvironnementTest env;
    auto a = app_avec_sondes(env, c.sondes);
    DialogueOptions* d = ouvrir_options(*a);
    ASSERT_NE(d, nullptr);

    // The widgets for curves 2 and 3, and the information button, exist only when there are at
    // least that many probes; otherwise their pointers stay null.
    EXPECT_EQ(d->btn_point_exclamation != nullptr, c.sondes >= 2);
    EXPECT_EQ(d->saisie_legende2 != nullptr, c.sondes >= 2);
    EXPECT_EQ(d->btn_couleur_legende2 != nullptr, c.sondes >= 2);
    EXPECT_EQ(d->saisie_legende3 != nullptr, c.sondes >= 3);
    EXPECT_EQ(d->btn_couleur_legende3 != nullptr, c.sondes >= 3);
    EXPECT_EQ(d->label_legende1->text(), QString::fromUtf8(c.legende1));
    EXPECT_EQ(marge_haut(d->label_legende1), c.pady);
    EXPECT_EQ(bulle(d->btn_couleur_legende1), QString::fromUtf8(c.bulle_couleur1));
    EXPECT_EQ(bulle(d->saisie_legende1), QStringLiteral("Saisir la légende de la courbe"));
    if (d->btn_point_exclamation) {
      EXPECT_EQ(bulle(d->btn_point_exclamation), QStringLiteral("Information..."));
    }
    if (d->saisie_legende3) {
      EXPECT_EQ(bulle(d->saisie_legende3), QStringLiteral("Saisir la légende de la courbe 3"));
      EXPECT_EQ(bulle(d->btn_couleur_legende3), QStringLiteral("Choisir la couleur de la courbe 3..."));
    }

    // The keys are the names used in `cycle_titre`; with fewer probes "l2" and "l3" map to null
    // pointers, which the cycle never visits.
    std::map<std::string, QLineEdit*> champs{
        {"titre", d->saisie_titre}, {"l1", d->saisie_legende1}, {"l2", d->saisie_legende2}, {"l3", d->saisie_legende3}};
    // Each Return press on field i must move the focus to field i+1; since the last entry of each
    // cycle is the title again, the final step checks the wrap from the last legend back to the
    // title.
    for (size_t i = 0; i + 1 < c.cycle_titre.size(); ++i) {
      QTest::keyClick(champs[c.cycle_titre[i]], Qt::Key_Return);
      EXPECT_EQ(d->focusWidget(), champs[c.cycle_titre[i + 1]]) << "après " << c.cycle_titre[i];
    }
    // Return never validates nor closes.
    EXPECT_TRUE(d->isVisible());
    // The app still points at this same dialog, so Return neither closed it nor made a new one.
    EXPECT_EQ(a->options_toplevel.data(), d);
  }
}

// On the first tab, Return moves dt → duration → minimum → maximum and then wraps back to dt.
TEST(DialogueOptions, RetourFaitLeTourDuPremierOnglet) {
  EnvironnementTest env;
  auto a = creer_app(env);
  DialogueOptions* d = ouvrir_options(*a);
  QLineEdit* cycle[] = {d->saisie_dt, d->saisie_duree, d->saisie_temperature_mini, d->saisie_temperature_maxi,
                        d->saisie_dt};
  for (int i = 0; i < 4; ++i) {
    QTest::keyClick(cycle[i], Qt::Key_Return);
    EXPECT_EQ(d->focusWidget(), cycle[i + 1]) << i;
  }
  // Neither a combo box, the slider nor the dialog itself reacts to Return or Escape.
  QTest::keyClick(d->combobox_taille_police, Qt::Key_Return);
  QTest::keyClick(d->slider, Qt::Key_Return);
  QTest::keyClick(d, Qt::Key_Escape);
  EXPECT_TRUE(d->isVisible());
  // The size list still has its 10 entries and delta_t keeps its start value 1, so none of these
  // keys applied or changed a setting.
  EXPECT_EQ(d->combobox_taille_police->count(), 10);
  EXPECT_EQ(a->delta_t, 1);
}

// The first block opens the dialog on a three-probe app so that all three curve colour buttons
// exist; a zero saved duration shows as an empty field, and the slider and its tip show the line
// thickness.
TEST(DialogueOptions, ChampsRemplisDepuisLesReglages) {
  EnvironnementTest env;
  {
    // Start values.
    auto a = app_avec_sondes(env, 3);
    DialogueOptions* d = ouvrir_options(*a);
    EXPECT_EQ(d->saisie_dt->text(), QStringLiteral("2"));
    EXPECT_EQ(d->saisie_duree->text(), QString());
    EXPECT_EQ(d->option_menu_unite->currentText(), QStringLiteral("minute(s)"));
    EXPECT_FALSE(d->option_menu_unite->isEditable());
    EXPECT_EQ(d->saisie_temperature_mini->text(), QStringLiteral("0"));
    EXPECT_EQ(d->saisie_temperature_maxi->text(), QStringLiteral("100"));
    EXPECT_EQ(d->saisie_titre->text(), QStringLiteral("Température en fonction du temps"));
    EXPECT_EQ(d->btn_couleur_titre_graphique->couleur(), QStringLiteral("#FFAE00"));
    EXPECT_EQ(d->combobox_taille_police->currentText(), QStringLiteral("26"));
    EXPECT_EQ(d->combobox_taille_legende->currentText(), QStringLiteral("14"));
    EXPECT_EQ(d->saisie_legende1->text(), QString());
    EXPECT_EQ(d->btn_couleur_legende1->couleur(), QStringLiteral("#f43d50"));
    EXPECT_EQ(d->btn_couleur_legende2->couleur(), QStringLiteral("#0070c0"));
    EXPECT_EQ(d->btn_couleur_legende3->couleur(), QStringLiteral("#00c800"));
    EXPECT_EQ(d->slider->minimum(), 1);
    EXPECT_EQ(d->slider->maximum(), 10);
    EXPECT_EQ(d->slider->value(), 2);
    EXPECT_EQ(d->tooltip_slider->message(), QStringLiteral("2"));
    EXPECT_FALSE(d->checkbox->isChecked());
    EXPECT_EQ(d->valeur_checkbox, QStringLiteral("off"));
  }
  struct Cas {
    int64_t duree;
    int facteur;
    const char* affiche;
  };
  // The duration field shows valeur_duree_saisie divided by facteur_conversion as a whole number:
  // 5400/60 gives "90", 5400/1 gives "5400", 5430/60 = 90.5 also gives "90", so the fraction is
  // dropped, and 0 gives an empty field.
  for (const Cas& c : {Cas{5400, 60, "90"}, Cas{5400, 1, "5400"}, Cas{5430, 60, "90"}, Cas{0, 1, ""}}) {
    auto a = creer_app(env);
    a->valeur_duree_saisie = c.duree;
    a->facteur_conversion = c.facteur;
    a->unite_saisie = c.facteur == 1 ? QStringLiteral("seconde(s)") : QStringLiteral("minute(s)");
    a->temperature_mini = QStringLiteral("-12.5");
    // A size missing from the list must still show as the combo's current text when the dialog
    // opens.
    a->taille_titre_graphique = 30;  // not one of the list's choices
    a->croix = QStringLiteral("on");
    // A thickness of 7 must set both the slider and its tip to 7, and croix "on" must check the
    // box and set valeur_checkbox to "on".
    a->epaisseur_trait = 7;
    a->legende1 = QStringLiteral("eau");
    a->couleur_courbe1 = QStringLiteral("#123456");
    DialogueOptions* d = ouvrir_options(*a);
    EXPECT_EQ(d->saisie_duree->text(), QString::fromUtf8(c.affiche)) << c.duree << " / " << c.facteur;
    EXPECT_EQ(d->option_menu_unite->currentText(), a->unite_saisie);
    EXPECT_EQ(d->saisie_temperature_mini->text(), QStringLiteral("-12.5"));
    EXPECT_EQ(d->combobox_taille_police->currentText(), QStringLiteral("30"));
    EXPECT_TRUE(d->checkbox->isChecked());
    EXPECT_EQ(d->valeur_checkbox, QStringLiteral("on"));
    EXPECT_EQ(d->slider->value(), 7);
    EXPECT_EQ(d->tooltip_slider->message(), QStringLiteral("7"));
    EXPECT_EQ(d->saisie_legende1->text(), QStringLiteral("eau"));
    EXPECT_EQ(d->btn_couleur_legende1->couleur(), QStringLiteral("#123456"));
  }
}

// Two probes are used so that the widgets for curve 2 exist and their numbered tooltips can be
// checked.
TEST(DialogueOptions, BullesDesChamps) {
  EnvironnementTest env;
  auto a = app_avec_sondes(env, 2);
  DialogueOptions* d = ouvrir_options(*a);
  const std::pair<QWidget*, const char*> attendues[] = {
      {d->saisie_dt, "Saisir la durée entre deux mesures de température"},
      {d->saisie_duree, "Saisir la durée totale de l'acquisition\nLaisser vide si elle est inconnue"},
      {d->option_menu_unite, "Choisir l'unité de temps"},
      {d->saisie_temperature_mini, "Indiquer la température minimale à afficher sur le graphique"},
      {d->saisie_temperature_maxi, "Indiquer la température maximale à afficher sur le graphique"},
      {d->saisie_titre, "Saisir le titre du graphique"},
      {d->btn_couleur_titre_graphique, "Choisir la couleur du titre..."},
      {d->combobox_taille_police, "Modifier la taille du titre"},
      {d->combobox_taille_legende, "Modifier la taille des légendes"},
      {d->saisie_legende2, "Saisir la légende de la courbe 2"},
      {d->btn_couleur_legende2, "Choisir la couleur de la courbe 2..."},
      {d->checkbox, "Cochée : mesures affichées avec des croix\nDécochée : mesures reliées par un trait"},
  };
  for (const auto& [widget, texte] : attendues) EXPECT_EQ(bulle(widget), QString::fromUtf8(texte));
  // The buttons of the bottom row have none.
  EXPECT_EQ(bulle(d->btn_valider_option), QStringLiteral("<aucune>"));
}

TEST(DialogueOptions, FiltreDesChiffresTapesEtColles) {
  EnvironnementTest env;
  auto a = creer_app(env);
  DialogueOptions* d = ouvrir_options(*a);
  for (QLineEdit* champ : {d->saisie_dt, d->saisie_duree}) {
    SCOPED_TRACE(champ == d->saisie_dt ? "intervalle" : "durée");
    champ->setText(QStringLiteral("1"));
    champ->setCursorPosition(1);
    // Each of the letter, minus sign, space, dot, "²" and comma is refused, so the text stays "1".
    QTest::keyClicks(champ, QStringLiteral("a- .²,"));
    EXPECT_EQ(champ->text(), QStringLiteral("1"));

    // Erasing everything is allowed; at most six digits.
    QTest::keyClick(champ, Qt::Key_Backspace);
    EXPECT_EQ(champ->text(), QString());
    // The seventh digit is refused once six are in the field, so "1234567" leaves "123456".
    QTest::keyClicks(champ, QStringLiteral("1234567"));
    EXPECT_EQ(champ->text(), QStringLiteral("123456"));

    // A paste goes through or is refused as a whole.
    champ->clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("15"));
    champ->paste();
    EXPECT_EQ(champ->text(), QStringLiteral("15"));
    // "1.5" pasted over the selected "15" is refused as a whole, so the selection is not even
    // erased.
    QGuiApplication::clipboard()->setText(QStringLiteral("1.5"));
    champ->selectAll();
    champ->paste();
    EXPECT_EQ(champ->text(), QStringLiteral("15"));

    // The program's own insertions go through the filter too.
    EXPECT_FALSE(remplacer_texte_filtre(champ, QStringLiteral("abc")));
    EXPECT_EQ(champ->text(), QStringLiteral("15"));
  }
  // The temperature fields take anything; "Valider" checks them.
  for (QLineEdit* champ : {d->saisie_temperature_mini, d->saisie_temperature_maxi}) {
    champ->clear();
    QTest::keyClicks(champ, QStringLiteral("-1.5abc"));
    EXPECT_EQ(champ->text(), QStringLiteral("-1.5abc"));
  }
}

// End, Home and Right move the slider to 10, 1 and then 2, and the tip's text must follow each
// move, not only the value at opening.
TEST(DialogueOptions, BulleDuCurseurSuitLUtilisateur) {
  EnvironnementTest env;
  auto a = creer_app(env);
  DialogueOptions* d = ouvrir_options(*a);
  QTest::keyClick(d->slider, Qt::Key_End);
  EXPECT_EQ(d->slider->value(), 10);
  EXPECT_EQ(d->tooltip_slider->message(), QStringLiteral("10"));
  QTest::keyClick(d->slider, Qt::Key_Home);
  EXPECT_EQ(d->tooltip_slider->message(), QStringLiteral("1"));
  QTest::keyClick(d->slider, Qt::Key_Right);
  EXPECT_EQ(d->tooltip_slider->message(), QStringLiteral("2"));

  // The check box and its variable move together.
  d->checkbox->click();
  EXPECT_EQ(d->valeur_checkbox, QStringLiteral("on"));
  d->checkbox->click();
  EXPECT_EQ(d->valeur_checkbox, QStringLiteral("off"));
}

// Right after opening, typed keys and Return change no field and the dialog itself holds the
// focus; only Tab puts it in saisie_dt.
TEST(DialogueOptions, ALOuvertureAucunChampNePrendLaFrappe) {
  EnvironnementTest env;
  auto a = app_avec_sondes(env, 3);
  DialogueOptions* d = ouvrir_active(*a);
  const std::string avant = textes_des_champs(d);
  taper(QStringLiteral("7a-"));
  touche(Qt::Key_Return);
  EXPECT_EQ(textes_des_champs(d), avant);
  EXPECT_EQ(QApplication::focusWidget(), d);
  EXPECT_TRUE(d->isVisible());
  // Tab still leads into the first field.
  touche(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), d->saisie_dt);
}

TEST(DialogueOptions, FocusAuTitreAuPremierAffichageDuSecondOnglet) {
  // What the user did on the first tab before opening the second, and who has the
  // focus then: the title, unless a field was chosen.
  struct Cas {
    const char* nom;
    std::function<QWidget*(DialogueOptions*)> geste;  // the widget that must keep the focus, or none
  };
  const Cas cas[] = {
      {"rien", [](DialogueOptions*) -> QWidget* { return nullptr; }},
      {"clic dans la durée",
       [](DialogueOptions* d) -> QWidget* {
         QTest::mouseClick(d->saisie_duree, Qt::LeftButton);
         return d->saisie_duree;
       }},
      {"Tab puis Retour",
       [](DialogueOptions* d) -> QWidget* {
         // Tab puts the focus in saisie_dt and Return then moves it to the duration field, so this
         // case reaches the field by keyboard only.
         touche(Qt::Key_Tab);
         touche(Qt::Key_Return);
         return d->saisie_duree;
       }},
      {"clic dans l'unité",
       [](DialogueOptions* d) -> QWidget* {
         // setFocus with a mouse reason gives the combo the focus as a click would, without
         // opening its list.
         d->option_menu_unite->setFocus(Qt::MouseFocusReason);
         return d->option_menu_unite;
       }},
      // A button is not a field: the title still gets the focus.
      {"clic sur Défaut",
       [](DialogueOptions* d) -> QWidget* {
         QTest::mouseClick(d->btn_defaut_option, Qt::LeftButton);
         return nullptr;
       }},
      {"focus sur le bouton d'information",
       [](DialogueOptions* d) -> QWidget* {
         d->btn_point_exclamation->setFocus(Qt::MouseFocusReason);
         return nullptr;
       }},
  };
  // Each case uses a fresh two-probe app, so no earlier case's focus carries over and the
  // information button exists for the last case.
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    EnvironnementTest env;
    auto a = app_avec_sondes(env, 2);
    DialogueOptions* d = ouvrir_active(*a);
    QWidget* garde = c.geste(d);
    ouvrir_second_onglet(d);
    // When no field was chosen, the title must get the focus, and " !" must land at its end: a
    // selection would have been replaced and a cursor elsewhere would have split the text.
    if (!garde) {
      EXPECT_EQ(QApplication::focusWidget(), d->saisie_titre);
      // Typed at the end of the title, nothing selected.
      taper(QStringLiteral(" !"));
      EXPECT_EQ(d->saisie_titre->text(), QStringLiteral("Température en fonction du temps !"));
      continue;
    }
    EXPECT_EQ(QApplication::focusWidget(), garde);
    // Back on the first tab, the focus is still there; the title was never given it.
    d->tabview->setCurrentIndex(0);
    EXPECT_EQ(QApplication::focusWidget(), garde);
    d->tabview->setCurrentIndex(1);
    EXPECT_EQ(d->saisie_titre->text(), QStringLiteral("Température en fonction du temps"));
  }
}

// Return must move the focus without selecting the next field's text and must keep that field's
// cursor: "30" with the cursor at 1 plus "6" gives "360", "-5" with the cursor at its end (setText
// leaves it there) plus "0" gives "-50", and "100" with the cursor at 0 plus "1" gives "1100".
TEST(DialogueOptions, RetourPuisFrappeEcritAuCurseurDuChampSuivant) {
  EnvironnementTest env;
  auto a = app_avec_sondes(env, 2);
  DialogueOptions* d = ouvrir_active(*a);
  d->saisie_duree->setText(QStringLiteral("30"));
  d->saisie_duree->setCursorPosition(1);
  d->saisie_temperature_mini->setText(QStringLiteral("-5"));
  d->saisie_temperature_maxi->setText(QStringLiteral("100"));
  d->saisie_temperature_maxi->setCursorPosition(0);
  d->saisie_dt->setFocus(Qt::MouseFocusReason);

  touche(Qt::Key_Return);
  ASSERT_EQ(QApplication::focusWidget(), d->saisie_duree);
  EXPECT_FALSE(d->saisie_duree->hasSelectedText());
  taper(QStringLiteral("6"));
  EXPECT_EQ(d->saisie_duree->text(), QStringLiteral("360"));
  touche(Qt::Key_Return);
  taper(QStringLiteral("0"));
  EXPECT_EQ(d->saisie_temperature_mini->text(), QStringLiteral("-50"));
  touche(Qt::Key_Return);
  taper(QStringLiteral("1"));
  EXPECT_EQ(d->saisie_temperature_maxi->text(), QStringLiteral("1100"));
  touche(Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), d->saisie_dt);

  // The same on the second tab, where the cycle goes back to the title.
  ouvrir_second_onglet(d);
  d->saisie_legende1->setText(QStringLiteral("eau"));
  d->saisie_legende2->setText(QStringLiteral("air"));
  d->saisie_legende2->setCursorPosition(0);
  // The same rule on the second tab: " froide" lands at the end of "eau", and "l'" lands at
  // position 0 of "air".
  d->saisie_titre->setFocus(Qt::MouseFocusReason);
  touche(Qt::Key_Return);
  taper(QStringLiteral(" froide"));
  EXPECT_EQ(d->saisie_legende1->text(), QStringLiteral("eau froide"));
  touche(Qt::Key_Return);
  taper(QStringLiteral("l'"));
  EXPECT_EQ(d->saisie_legende2->text(), QStringLiteral("l'air"));
  touche(Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), d->saisie_titre);
  EXPECT_FALSE(d->saisie_titre->hasSelectedText());
}

TEST(DialogueOptions, PremierOngletTientDansSaLargeur) {
  // Fields fixed 60 wide make a field column of 60 plus the temperature fields' 10 and 10,
  // so every label keeps its 10 pixels of left space and the row fits the page.
  for (int sondes : {1, 2, 3}) {
    SCOPED_TRACE(sondes);
    EnvironnementTest env;
    auto a = app_avec_sondes(env, sondes);
    DialogueOptions* d = ouvrir_options(*a);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    QTest::qWait(20);
    QWidget* page = d->tabview_parametre_acquisition;
    auto* grille = qobject_cast<QGridLayout*>(page->layout());
    ASSERT_NE(grille, nullptr);
    const auto x_dans_page = [page](QWidget* w) { return w->mapTo(page, QPoint()).x(); };

    EXPECT_EQ(grille->cellRect(0, 1).width(), 80);
    const int colonne_unites = grille->cellRect(0, 2).x();
    for (int ligne = 0; ligne < 4; ++ligne) {
      SCOPED_TRACE(ligne);
      // For each of the four rows, column 0 holds a widget whose direct QLabel child must start 10
      // pixels into the page and be no narrower than its size hint, so its text is not cut.
      QLayoutItem* gauche = grille->itemAtPosition(ligne, 0);
      ASSERT_NE(gauche, nullptr);
      auto* texte = gauche->widget()->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
      ASSERT_NE(texte, nullptr);
      EXPECT_EQ(x_dans_page(texte), 10) << texte->text().toStdString();
      EXPECT_GE(texte->width(), texte->sizeHint().width()) << texte->text().toStdString();
      // The unit widget in column 2 must start 10 pixels after that column's left edge and end
      // inside the page.
      QWidget* unite =
          grille->itemAtPosition(ligne, 2)->widget()->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
      EXPECT_EQ(x_dans_page(unite), colonne_unites + 10);
      EXPECT_LE(x_dans_page(unite) + unite->width(), page->width());
    }
    // The three fields checked here start 10 pixels into column 1.
    EXPECT_EQ(x_dans_page(d->saisie_dt), grille->cellRect(0, 1).x() + 10);
    EXPECT_EQ(x_dans_page(d->saisie_duree), grille->cellRect(0, 1).x() + 10);
    EXPECT_EQ(x_dans_page(d->saisie_temperature_mini), grille->cellRect(0, 1).x() + 10);
    // The information button exists only with two or more probes, and it must leave at least 20
    // pixels to the page's right edge.
    if (d->btn_point_exclamation) {
      EXPECT_LE(x_dans_page(d->btn_point_exclamation) + d->btn_point_exclamation->width() + 20, page->width());
    }
  }
}
