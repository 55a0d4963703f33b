// "Valider", "Défaut" and "Annuler" of the settings dialog: what is stored and in
// which order, the refusals with their looks, focus and messages, and the redraw.
#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <QTest>

#include "app/boutons_valeur.h"
#include "chart/axes.h"
#include "settings/pastille_couleur.h"
#include "settings/regles_options.h"
#include "tests/gui/aide_options.h"
#include "widgets/tooltip.h"

namespace {

// Clicks the button with the mouse instead of calling a slot, so each test runs the same
// check-and-store path that a user's click starts.
void valider(DialogueOptions* d) {
  QTest::mouseClick(d->btn_valider_option, Qt::LeftButton);
}

// This message is shared by the temperature refusals below. A comma, a leading plus sign, an
// exponent, an over-long number and one beyond the chart's axis all get this same text, not a
// message of their own.
const QString message_caracteres = QStringLiteral("Seuls les caractères ( - . 0123456789) sont autorisés.");

}  // namespace

// Every field of the dialog is changed at once. This checks that a single accepted "Valider"
// stores each one and redraws the chart with them.
TEST(ValiderOptions, ToutEstAppliqueEtLeGraphiqueRedessine) {
  EnvironnementTest env;
  auto a = app_avec_sondes(env, 3);
  BoitesRecues boites(*a);
  DialogueOptions* d = ouvrir_options(*a);
  // With three probes the typed 7 is expected back as 8. The interval cases below show that, with
  // more than one probe, odd values move to the next even one.
  d->saisie_dt->setText(QStringLiteral("7"));
  d->option_menu_unite->setCurrentText(QStringLiteral("seconde(s)"));
  d->saisie_duree->setText(QStringLiteral("5"));
  d->saisie_temperature_mini->setText(QStringLiteral("-12.5"));
  // The leading zero is kept. The maximum is stored as the text typed, while the axis gets its
  // numeric value 40.
  d->saisie_temperature_maxi->setText(QStringLiteral("040"));
  d->saisie_titre->setText(QStringLiteral("Four"));
  d->btn_couleur_titre_graphique->set_couleur(QStringLiteral("#112233"));
  d->combobox_taille_police->setCurrentText(QStringLiteral("33"));
  d->saisie_legende1->setText(QStringLiteral("haut"));
  d->saisie_legende2->setText(QStringLiteral("milieu"));
  d->saisie_legende3->setText(QStringLiteral("bas"));
  d->btn_couleur_legende1->set_couleur(QStringLiteral("#aa0000"));
  d->btn_couleur_legende2->set_couleur(QStringLiteral("#00aa00"));
  d->btn_couleur_legende3->set_couleur(QStringLiteral("#0000aa"));
  // The spaces around the legend size are accepted, because the stored size is expected to be the
  // plain 9.
  d->combobox_taille_legende->setCurrentText(QStringLiteral(" 9 "));
  d->slider->setValue(5);
  // The checkbox starts unchecked ("off" in the defaults), so one click turns the cross mode "on".
  d->checkbox->click();
  valider(d);

  EXPECT_TRUE(boites.boites.empty());
  EXPECT_EQ(a->delta_t, 8);
  EXPECT_EQ(a->unite_saisie, QStringLiteral("seconde(s)"));
  EXPECT_EQ(a->facteur_conversion, 1);
  // In seconds the conversion factor is 1, so a duration of 5 stays 5. In minutes the same 5 would
  // become 300.
  EXPECT_EQ(a->valeur_duree_saisie, 5);
  EXPECT_EQ(a->duree_totale, 5);
  EXPECT_EQ(a->temperature_mini, QStringLiteral("-12.5"));
  EXPECT_EQ(a->temperature_maxi, QStringLiteral("040"));  // the text as typed
  EXPECT_EQ(a->titre_graphique, QStringLiteral("Four"));
  EXPECT_EQ(a->couleur_titre_graphique, QStringLiteral("#112233"));
  EXPECT_EQ(a->taille_titre_graphique, 33);
  EXPECT_EQ(a->legende1, QStringLiteral("haut"));
  EXPECT_EQ(a->legende2, QStringLiteral("milieu"));
  EXPECT_EQ(a->legende3, QStringLiteral("bas"));
  EXPECT_EQ(a->couleur_courbe1, QStringLiteral("#aa0000"));
  EXPECT_EQ(a->couleur_courbe2, QStringLiteral("#00aa00"));
  EXPECT_EQ(a->couleur_courbe3, QStringLiteral("#0000aa"));
  EXPECT_EQ(a->taille_legende, 9);
  EXPECT_EQ(a->epaisseur_trait, 5);
  EXPECT_EQ(a->croix, QStringLiteral("on"));

  // Redrawn with them, and the dialog is gone.
  EXPECT_EQ(a->ax->titre(), QStringLiteral("Four"));
  EXPECT_EQ(a->ax->couleur_titre(), QColor(QStringLiteral("#112233")));
  // The axes read the numbers, not the text: "-12.5" gives -12.5 and "040" gives 40.
  EXPECT_DOUBLE_EQ(a->ax->ymin(), -12.5);
  EXPECT_DOUBLE_EQ(a->ax->ymax(), 40);
  // The time axis ends at the total duration in seconds.
  EXPECT_DOUBLE_EQ(a->ax->xmax(), 5);
  EXPECT_FALSE(d->isVisible());
  // Once closed widgets are released, the app's handle on the dialog reads null. An accepted
  // "Valider" therefore leads to the dialog being released, not just hidden.
  liberer_fermes();
  EXPECT_TRUE(a->options_toplevel.isNull());
}

// Each case gives a probe count, the typed interval and the value expected both in the settings
// and back in the field.
TEST(ValiderOptions, IntervalleCorrigeEtAffiche) {
  struct Cas {
    int sondes;
    const char* saisi;
    int attendu;
  };
  // Worked cases: empty, "0" and "1" give 1 with one probe and 2 with two probes. With two probes
  // 3 becomes 4. With three probes 4 stays 4. "007" reads as 7. The largest entry, 999999, comes
  // back as 999998.
  const Cas cas[] = {{1, "", 1},  {1, "0", 1}, {1, "1", 1}, {1, "7", 7}, {1, "007", 7},        {2, "", 2},
                     {2, "0", 2}, {2, "1", 2}, {2, "3", 4}, {3, "4", 4}, {3, "999999", 999998}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::to_string(c.sondes) + " sondes, " + c.saisi);
    EnvironnementTest env;
    auto a = app_avec_sondes(env, c.sondes);
    BoitesRecues boites(*a);
    DialogueOptions* d = ouvrir_options(*a);
    d->saisie_dt->setText(QString::fromUtf8(c.saisi));
    // An empty minimum stops "Valider" right after the interval, unit and duration.
    d->saisie_temperature_mini->clear();
    valider(d);
    EXPECT_EQ(a->delta_t, c.attendu);
    // The corrected value is written back into the field, so the user sees what was kept.
    EXPECT_EQ(d->saisie_dt->text(), QString::number(c.attendu));
    // There is exactly one box, and it comes from the emptied minimum. The interval itself raises
    // no message, even when it is empty or corrected.
    ASSERT_EQ(boites.boites.size(), 1u);
    EXPECT_TRUE(d->isVisible());
  }
}

// A fresh app is in minutes (factor 60), so a typed 5 is stored as 300 seconds for both the typed
// and the total duration.
TEST(ValiderOptions, DureeSelonLUniteEtChampVide) {
  EnvironnementTest env;
  auto a = creer_app(env);
  DialogueOptions* d = ouvrir_options(*a);
  d->saisie_duree->setText(QStringLiteral("5"));
  valider(d);
  EXPECT_EQ(a->facteur_conversion, 60);
  EXPECT_EQ(a->valeur_duree_saisie, 300);
  EXPECT_EQ(a->duree_totale, 300);
  liberer_fermes();

  // Emptied: no duration any more, the time span stays.
  d = ouvrir_options(*a);
  // Reopened, the field shows the value in the chosen unit (5), not the 300 seconds stored.
  EXPECT_EQ(d->saisie_duree->text(), QStringLiteral("5"));
  d->saisie_duree->clear();
  valider(d);
  // An empty field clears the typed duration but leaves the total span at 300. A typed "0",
  // further on, clears both.
  EXPECT_EQ(a->valeur_duree_saisie, 0);
  EXPECT_EQ(a->duree_totale, 300);
  liberer_fermes();

  d = ouvrir_options(*a);
  d->saisie_duree->setText(QStringLiteral("0"));
  valider(d);
  EXPECT_EQ(a->valeur_duree_saisie, 0);
  EXPECT_EQ(a->duree_totale, 0);
}

// Each case gives the texts typed, the expected message, which field or fields take the error
// look, and which one gets the focus.
TEST(ValiderOptions, RefusDesTemperatures) {
  struct Cas {
    const char* mini;
    const char* maxi;
    QString message;
    bool mini_en_erreur, maxi_en_erreur;
    bool focus_mini;
  };
  // Four hundred digits: a number too long to accept, refused with the character message.
  const std::string trop_grand(400, '9');
  // Numbers the chart cannot show as a range: too large for its axis, or too close.
  const std::string au_dela_du_graphique = "1" + std::string(260, '0');
  // The maximum is taken from the same string one character in, skipping the minus sign. The case
  // is therefore mini -1e300 and maxi 1e300, and it is the minimum that is refused.
  const std::string moins_1e300 = "-1" + std::string(300, '0');
  // This is 1e-301. Above a minimum of 0 it counts as no larger, so both fields are marked with
  // the range message. A gap of 1e-279 is accepted in the next test.
  const std::string ecart_infime = "0." + std::string(300, '0') + "1";
  const QString message_plage =
      QStringLiteral("La température maximale saisie doit être supérieure à la température minimale !");
  // The minimum is checked first. When it is empty or malformed, the maximum is neither marked nor
  // focused. A range refusal marks both and focuses the minimum.
  const Cas cas[] = {
      {"", "100", QStringLiteral("Vous devez indiquer une température minimale !"), true, false, true},
      {"12,5", "100", message_caracteres, true, false, true},
      {"+5", "100", message_caracteres, true, false, true},
      {"0", "", QStringLiteral("Vous devez indiquer une température maximale !"), false, true, false},
      {"0", "1e3", message_caracteres, false, true, false},
      {"0", trop_grand.c_str(), message_caracteres, false, true, false},
      {"10", "10", message_plage, true, true, true},
      {"0", au_dela_du_graphique.c_str(), message_caracteres, false, true, false},
      {moins_1e300.c_str(), moins_1e300.c_str() + 1, message_caracteres, true, false, true},
      {"0", ecart_infime.c_str(), message_plage, true, true, true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(c.mini) + " / " + std::string(c.maxi).substr(0, 10));
    EnvironnementTest env;
    auto a = app_avec_sondes(env, 2);
    BoitesRecues boites(*a);
    DialogueOptions* d = ouvrir_options(*a);
    // These are set before the temperatures. With two probes the 3 is stored as 4, and 2 minutes
    // as 120 seconds, even though the temperatures are refused.
    d->saisie_dt->setText(QStringLiteral("3"));
    d->saisie_duree->setText(QStringLiteral("2"));
    d->saisie_temperature_mini->setText(QString::fromUtf8(c.mini));
    d->saisie_temperature_maxi->setText(QString::fromUtf8(c.maxi));
    // The title comes after the temperatures, so a refusal stops it from being stored.
    d->saisie_titre->setText(QStringLiteral("nouveau"));
    valider(d);

    ASSERT_EQ(boites.boites.size(), 1u);
    const auto& b = boites.boites[0];
    EXPECT_EQ(b.famille, FamilleBoite::dialogue_options);
    EXPECT_EQ(b.titre, QStringLiteral("Erreur de saisie !"));
    EXPECT_EQ(b.message, c.message);
    EXPECT_EQ(b.maitre, d);
    EXPECT_EQ(b.boutons, QStringList{QStringLiteral("OK")});
    // The box is recorded with a line width of 400, a single "OK" button and the dialog as its
    // owner.
    EXPECT_EQ(b.retour_ligne, 400);
    EXPECT_TRUE(b.verrou_libre);

    EXPECT_EQ(DialogueOptions::en_erreur(d->saisie_temperature_mini), c.mini_en_erreur);
    EXPECT_EQ(DialogueOptions::en_erreur(d->saisie_temperature_maxi), c.maxi_en_erreur);
    EXPECT_EQ(d->focusWidget(), c.focus_mini ? d->saisie_temperature_mini : d->saisie_temperature_maxi);
    // Open, the refused text kept; what came before stays applied, nothing after.
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->saisie_temperature_mini->text(), QString::fromUtf8(c.mini));
    // Everything validated before the temperatures is applied. The temperatures and everything
    // after them keep their earlier values (0, 100, default title).
    EXPECT_EQ(a->delta_t, 4);
    EXPECT_EQ(d->saisie_dt->text(), QStringLiteral("4"));
    EXPECT_EQ(a->valeur_duree_saisie, 120);
    EXPECT_EQ(a->temperature_mini, QStringLiteral("0"));
    EXPECT_EQ(a->temperature_maxi, QStringLiteral("100"));
    EXPECT_EQ(a->titre_graphique, QStringLiteral("Température en fonction du temps"));
  }
}

// Every range that passes is the one the chart then shows, read as the chart reads it.
TEST(ValiderOptions, LeGraphiqueMontreLaPlageAcceptee) {
  // The accepted forms: no digit before or after the point, negative zero, ±4e249, and the tiny
  // ranges 0..1e-279 and 1e-301..1.
  const std::pair<QString, QString> plages[] = {
      {QStringLiteral("-12.5"), QStringLiteral("040")},
      {QStringLiteral(".5"), QStringLiteral("5.")},
      {QStringLiteral("-.5"), QStringLiteral("-0")},
      {QStringLiteral("-4") + QString(249, u'0'), QStringLiteral("4") + QString(249, u'0')},
      {QStringLiteral("0"), QStringLiteral("0.") + QString(278, u'0') + QStringLiteral("1")},
      {QStringLiteral("0.") + QString(300, u'0') + QStringLiteral("1"), QStringLiteral("1")},
  };
  for (const auto& [mini, maxi] : plages) {
    SCOPED_TRACE(mini.left(12).toStdString() + " / " + maxi.left(12).toStdString());
    EnvironnementTest env;
    auto a = creer_app(env);
    BoitesRecues boites(*a);
    DialogueOptions* d = ouvrir_options(*a);
    d->saisie_temperature_mini->setText(mini);
    d->saisie_temperature_maxi->setText(maxi);
    valider(d);
    EXPECT_TRUE(boites.boites.empty());
    const QCPRange plage = a->ax->canvas()->yAxis->range();
    // Exact equality with lire_temperature shows that the axis receives the very value the checker
    // read, with no rounding in between.
    EXPECT_EQ(plage.lower, *lire_temperature(mini));
    EXPECT_EQ(plage.upper, *lire_temperature(maxi));
  }
}

// The size boxes complete nothing: what is typed is what "Valider" reads.
TEST(ValiderOptions, TaillesTapeesLuesTellesQuelles) {
  // Pointers to members let one loop drive either size box and compare with the matching App
  // field.
  struct Cas {
    QComboBox* DialogueOptions::*boite;
    const char* tape;
    int App::*taille;
  };
  const Cas cas[] = {
      {&DialogueOptions::combobox_taille_police, "2", &App::taille_titre_graphique},
      {&DialogueOptions::combobox_taille_police, "1", &App::taille_titre_graphique},
      {&DialogueOptions::combobox_taille_police, "3", &App::taille_titre_graphique},
      {&DialogueOptions::combobox_taille_police, "4", &App::taille_titre_graphique},
      {&DialogueOptions::combobox_taille_legende, "1", &App::taille_legende},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.tape);
    EnvironnementTest env;
    auto a = creer_app(env);
    BoitesRecues boites(*a);
    DialogueOptions* d = ouvrir_active(*a);
    d->tabview->setCurrentIndex(1);
    (d->*c.boite)->setFocus(Qt::MouseFocusReason);
    (d->*c.boite)->lineEdit()->selectAll();
    taper(QString::fromUtf8(c.tape));
    // The text is exactly what was typed. "1" or "2" is not completed to a longer size from the
    // list.
    EXPECT_EQ((d->*c.boite)->currentText(), QString::fromUtf8(c.tape));
    // The lists keep their item counts (10 title sizes, 9 legend sizes), so typing added no entry.
    EXPECT_EQ((d->*c.boite)->count(), c.boite == &DialogueOptions::combobox_taille_police ? 10 : 9);
    valider(d);
    EXPECT_TRUE(boites.boites.empty());
    EXPECT_EQ((*a).*c.taille, QString::fromUtf8(c.tape).toInt());
  }
}

// Follows the error looks of both temperature fields across several "Valider" clicks and one
// "Défaut" click.
TEST(ValiderOptions, AspectsDErreurJusquAuPassage) {
  EnvironnementTest env;
  auto a = creer_app(env);
  BoitesRecues boites(*a);
  DialogueOptions* d = ouvrir_options(*a);
  d->saisie_temperature_mini->setText(QStringLiteral("10"));
  d->saisie_temperature_maxi->setText(QStringLiteral("10"));
  valider(d);
  EXPECT_TRUE(DialogueOptions::en_erreur(d->saisie_temperature_maxi));

  // Both empty: only the minimum's message; the maximum's look is not touched.
  d->saisie_temperature_mini->clear();
  d->saisie_temperature_maxi->clear();
  valider(d);
  ASSERT_EQ(boites.boites.size(), 2u);
  EXPECT_EQ(boites.boites[1].message, QStringLiteral("Vous devez indiquer une température minimale !"));
  EXPECT_TRUE(DialogueOptions::en_erreur(d->saisie_temperature_maxi));

  // "Défaut" refills the fields but leaves their looks.
  d->btn_defaut_option->click();
  EXPECT_EQ(d->saisie_temperature_mini->text(), QStringLiteral("0"));
  EXPECT_TRUE(DialogueOptions::en_erreur(d->saisie_temperature_mini));
  EXPECT_TRUE(DialogueOptions::en_erreur(d->saisie_temperature_maxi));

  // A minimum that now passes gets its normal look even though the maximum fails.
  d->saisie_temperature_maxi->setText(QStringLiteral("abc"));
  valider(d);
  EXPECT_FALSE(DialogueOptions::en_erreur(d->saisie_temperature_mini));
  EXPECT_TRUE(DialogueOptions::en_erreur(d->saisie_temperature_maxi));

  // "05" passes: the box count stays at 3, the error look goes, and the text is stored as typed.
  d->saisie_temperature_maxi->setText(QStringLiteral("05"));
  valider(d);
  EXPECT_EQ(boites.boites.size(), 3u);
  EXPECT_FALSE(DialogueOptions::en_erreur(d->saisie_temperature_maxi));
  EXPECT_EQ(a->temperature_maxi, QStringLiteral("05"));
}

TEST(ValiderOptions, TaillesQuiNeSontPasDesEntiers) {
  EnvironnementTest env;
  auto a = creer_app(env);
  BoitesRecues boites(*a);
  DialogueOptions* d = ouvrir_options(*a);
  d->saisie_titre->setText(QStringLiteral("titre"));
  // A size that is not a number is refused with the 1-to-200 message. The title typed before it is
  // stored, the legend typed after it is not.
  d->combobox_taille_police->setCurrentText(QStringLiteral("grand"));
  d->saisie_legende1->setText(QStringLiteral("eau"));
  valider(d);
  ASSERT_EQ(boites.boites.size(), 1u);
  EXPECT_EQ(boites.boites[0].message, QStringLiteral("La taille doit être un nombre entier entre 1 et 200 !"));
  EXPECT_EQ(boites.boites[0].titre, QStringLiteral("Erreur de saisie !"));
  EXPECT_TRUE(DialogueOptions::en_erreur(d->combobox_taille_police));
  EXPECT_EQ(d->focusWidget(), d->combobox_taille_police);
  // Title and its colour were stored before the size; the legend comes after.
  EXPECT_EQ(a->titre_graphique, QStringLiteral("titre"));
  // The title size keeps its default 26 because the refused text was never stored.
  EXPECT_EQ(a->taille_titre_graphique, 26);
  EXPECT_EQ(a->legende1, QString());

  d->combobox_taille_police->setCurrentText(QStringLiteral("48"));
  // 201 is just above the allowed range, so the legend size is refused and keeps its default 14.
  // The title size 48, checked before it, is stored.
  d->combobox_taille_legende->setCurrentText(QStringLiteral("201"));
  valider(d);
  ASSERT_EQ(boites.boites.size(), 2u);
  EXPECT_FALSE(DialogueOptions::en_erreur(d->combobox_taille_police));
  EXPECT_TRUE(DialogueOptions::en_erreur(d->combobox_taille_legende));
  EXPECT_EQ(a->taille_titre_graphique, 48);
  EXPECT_EQ(a->legende1, QStringLiteral("eau"));
  EXPECT_EQ(a->taille_legende, 14);
  EXPECT_TRUE(d->isVisible());
}

// Each case gives the probes, the curves hidden before "Valider" and the expected text colour of
// each value button.
TEST(ValiderOptions, BoutonsDeValeurDesCourbesAffichees) {
  struct Cas {
    int sondes;
    std::vector<int> masquees;           // curves hidden before "Valider"
    std::vector<const char*> attendues;  // text colour of each value button afterwards
  };
  const Cas cas[] = {
      {1, {}, {"black"}},
      {2, {2}, {"#aa0000", "#B2B2B2"}},
      {2, {1}, {"#B2B2B2", "#00aa00"}},
      {3, {}, {"#aa0000", "#00aa00", "#0000aa"}},
      {3, {1, 3}, {"#B2B2B2", "#00aa00", "#B2B2B2"}},
  };
  // Indexed by curve number minus one. Calling an entry a second time shows the curve again.
  void (App::*bascules[])() = {&App::afficher_masquer_courbe_1, &App::afficher_masquer_courbe_2,
                               &App::afficher_masquer_courbe_3};
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::Message() << c.sondes << " sondes, " << c.masquees.size() << " masquees");
    EnvironnementTest env;
    auto a = app_avec_sondes(env, c.sondes);
    // Called first, because the value buttons checked below must be non-null.
    a->afficher_cadre_temperature();
    for (int courbe : c.masquees) (a.get()->*bascules[courbe - 1])();
    DialogueOptions* d = ouvrir_options(*a);
    PastilleCouleur* pastilles[] = {d->btn_couleur_legende1, d->btn_couleur_legende2, d->btn_couleur_legende3};
    const char* nouvelles[] = {"#aa0000", "#00aa00", "#0000aa"};
    for (int i = 0; i < c.sondes; ++i) pastilles[i]->set_couleur(QString::fromUtf8(nouvelles[i]));
    valider(d);

    QPushButton* boutons[] = {a->valeur_mesure_1, a->valeur_mesure_2, a->valeur_mesure_3};
    for (int i = 0; i < c.sondes; ++i) {
      ASSERT_NE(boutons[i], nullptr);
      // A hidden curve's button stays grey (#B2B2B2) after "Valider". With one probe the button is
      // expected in black whatever the new colour.
      EXPECT_EQ(couleur_bouton_valeur(boutons[i]), QString::fromUtf8(c.attendues[i])) << "bouton " << i + 1;
    }
    EXPECT_EQ(a->couleur_courbe1, QStringLiteral("#aa0000"));
    if (c.sondes >= 2) {
      EXPECT_EQ(a->couleur_courbe2, QStringLiteral("#00aa00"));
    } else {
      EXPECT_EQ(a->couleur_courbe2, QStringLiteral("#0070c0"));  // one probe: curve 2 untouched
    }
    // A hidden curve's button takes the new colour when the curve is shown again.
    for (int courbe : c.masquees) {
      (a.get()->*bascules[courbe - 1])();
      // Showing the curve again gives its button the colour chosen while it was hidden.
      EXPECT_EQ(couleur_bouton_valeur(boutons[courbe - 1]), QString::fromUtf8(nouvelles[courbe - 1]))
          << "bouton " << courbe;
    }
  }
}

// While recording, "Valider" stores the settings and recolours the value buttons but leaves the
// axes' title unchanged, so the chart is not redrawn. The dialog still closes.
TEST(ValiderOptions, PendantUnEnregistrementPasDeRedessin) {
  EnvironnementTest env;
  auto a = app_avec_sondes(env, 2);
  a->afficher_cadre_temperature();
  a->enregistrement = true;
  DialogueOptions* d = ouvrir_options(*a);
  d->saisie_titre->setText(QStringLiteral("pendant"));
  d->btn_couleur_legende1->set_couleur(QStringLiteral("#aa0000"));
  valider(d);
  EXPECT_EQ(a->titre_graphique, QStringLiteral("pendant"));
  EXPECT_EQ(couleur_bouton_valeur(a->valeur_mesure_1), QStringLiteral("#aa0000"));
  EXPECT_EQ(a->ax->titre(), QStringLiteral("Température en fonction du temps"));
  EXPECT_FALSE(d->isVisible());
}

TEST(ValiderOptions, DefautPuisAnnulerNeChangeRien) {
  for (int sondes : {1, 2, 3}) {
    SCOPED_TRACE(sondes);
    EnvironnementTest env;
    auto a = app_avec_sondes(env, sondes);
    a->croix = QStringLiteral("on");
    a->epaisseur_trait = 6;
    a->titre_graphique = QStringLiteral("mien");
    a->couleur_courbe1 = QStringLiteral("#010203");
    a->legende1 = QStringLiteral("un");
    a->legende2 = QStringLiteral("deux");
    a->legende3 = QStringLiteral("trois");
    a->valeur_duree_saisie = 600;
    a->unite_saisie = QStringLiteral("seconde(s)");
    a->facteur_conversion = 1;
    a->temperature_mini = QStringLiteral("-5");
    DialogueOptions* d = ouvrir_options(*a);
    // "Défaut" only fills the widgets. The settings changed above are checked afterwards to be
    // untouched.
    d->btn_defaut_option->click();

    // Widgets hold the defaults...
    EXPECT_EQ(d->saisie_dt->text(), sondes == 3 ? QStringLiteral("2") : QStringLiteral("1"));
    EXPECT_EQ(d->saisie_duree->text(), QString());
    EXPECT_EQ(d->option_menu_unite->currentText(), QStringLiteral("minute(s)"));
    EXPECT_EQ(d->saisie_temperature_mini->text(), QStringLiteral("0"));
    EXPECT_EQ(d->saisie_temperature_maxi->text(), QStringLiteral("100"));
    EXPECT_EQ(d->saisie_titre->text(), QStringLiteral("Température en fonction du temps"));
    EXPECT_EQ(d->btn_couleur_titre_graphique->couleur(), QStringLiteral("#FFAE00"));
    EXPECT_EQ(d->combobox_taille_police->currentText(), QStringLiteral("26"));
    EXPECT_EQ(d->saisie_legende1->text(), QString());
    EXPECT_EQ(d->btn_couleur_legende1->couleur(), QStringLiteral("#f43d50"));
    EXPECT_EQ(d->combobox_taille_legende->currentText(), QStringLiteral("14"));
    if (sondes >= 2) {
      EXPECT_EQ(d->saisie_legende2->text(), QString());
      EXPECT_EQ(d->btn_couleur_legende2->couleur(), QStringLiteral("#0070c0"));
    }
    if (sondes == 3) {
      EXPECT_EQ(d->saisie_legende3->text(), QString());
      EXPECT_EQ(d->btn_couleur_legende3->couleur(), QStringLiteral("#00c800"));
    }
    EXPECT_EQ(d->slider->value(), 2);
    // The slider's tooltip follows its value.
    EXPECT_EQ(d->tooltip_slider->message(), QStringLiteral("2"));
    EXPECT_EQ(d->valeur_checkbox, QStringLiteral("off"));
    EXPECT_FALSE(d->checkbox->isChecked());
    EXPECT_TRUE(d->isVisible());

    // ...and nothing of it reaches the settings.
    d->btn_annuler_option->click();
    EXPECT_FALSE(d->isVisible());
    liberer_fermes();
    EXPECT_TRUE(a->options_toplevel.isNull());
    EXPECT_EQ(a->croix, QStringLiteral("on"));
    EXPECT_EQ(a->epaisseur_trait, 6);
    EXPECT_EQ(a->titre_graphique, QStringLiteral("mien"));
    EXPECT_EQ(a->couleur_courbe1, QStringLiteral("#010203"));
    EXPECT_EQ(a->legende2, QStringLiteral("deux"));
    EXPECT_EQ(a->legende3, QStringLiteral("trois"));
    EXPECT_EQ(a->valeur_duree_saisie, 600);
    EXPECT_EQ(a->unite_saisie, QStringLiteral("seconde(s)"));
    EXPECT_EQ(a->temperature_mini, QStringLiteral("-5"));
    // For two probes the expected 1 is a value "Valider" would not store (it raises 1 to 2). This
    // shows that "Annuler" stored nothing.
    EXPECT_EQ(a->delta_t, sondes == 3 ? 2 : 1);
  }
}

// The stored 6 is replaced by the default "1", which "Valider" then raises to 2 because there are
// two probes.
TEST(ValiderOptions, DefautAvecDeuxSondesPuisValider) {
  EnvironnementTest env;
  auto a = app_avec_sondes(env, 2);
  a->delta_t = 6;
  DialogueOptions* d = ouvrir_options(*a);
  d->btn_defaut_option->click();
  EXPECT_EQ(d->saisie_dt->text(), QStringLiteral("1"));
  valider(d);
  EXPECT_EQ(a->delta_t, 2);
}

TEST(ValiderOptions, FermetureParLaBarreDeTitreCommeAnnuler) {
  EnvironnementTest env;
  auto a = creer_app(env);
  BoitesRecues boites(*a);
  DialogueOptions* d = ouvrir_options(*a);
  // A refused "Valider" keeps what came before the refusal, also after closing.
  d->saisie_dt->setText(QStringLiteral("9"));
  d->option_menu_unite->setCurrentText(QStringLiteral("seconde(s)"));
  // "x" makes the maximum fail. The interval and the unit, checked earlier, are already stored
  // when the refusal comes.
  d->saisie_temperature_maxi->setText(QStringLiteral("x"));
  valider(d);
  // These changes come after the refusal, and closing the window throws them away just as
  // "Annuler" would. The title stays the default and the cross mode stays "off".
  d->saisie_titre->setText(QStringLiteral("perdu"));
  d->checkbox->click();
  d->close();
  liberer_fermes();
  EXPECT_TRUE(a->options_toplevel.isNull());
  EXPECT_EQ(a->delta_t, 9);
  EXPECT_EQ(a->unite_saisie, QStringLiteral("seconde(s)"));
  EXPECT_EQ(a->facteur_conversion, 1);
  EXPECT_EQ(a->titre_graphique, QStringLiteral("Température en fonction du temps"));
  EXPECT_EQ(a->croix, QStringLiteral("off"));
}
