/*
 * Builds the settings dialog: a logo header, two tabs (acquisition fields, then chart title,
 * legends, line width and cross mode), a note on optional fields and three buttons, all in nested
 * grids with no margins. The constructor's order matters: pady_tabview is set after the first tab
 * and before the second, which reads it for its row padding. Tooltips and Return links come last
 * because they need every field, including the second and third legend rows that exist only when
 * nbr_calvimo is 2 or 3. A field's error look is the dynamic property "erreur", which the style
 * sheet keys on.
 */
#include "settings/dialogue_options.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

#include "app/app.h"
#include "settings/combobox_options.h"
#include "settings/filtre_chiffres_saisie.h"
#include "settings/habillage_dialogue.h"
#include "settings/pastille_couleur.h"
#include "settings/regles_options.h"
#include "widgets/grille.h"
#include "widgets/placement.h"
#include "widgets/tooltip.h"

namespace {

constexpr int largeur_dialogue = 650;
constexpr int hauteur_dialogue = 510;

// Name of the dynamic property that the QLineEdit[erreur="true"] and QComboBox[erreur="true"]
// rules of the style sheet test.
const char* const propriete_erreur = "erreur";

constexpr Qt::Alignment a_gauche = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment au_centre = Qt::AlignCenter;
constexpr Qt::Alignment en_haut_a_gauche = Qt::AlignLeft | Qt::AlignTop;

// %1 takes the normal font rules and %2 the bold ones; both go in through a single arg call, so a
// % sign inside either text is not replaced a second time. The erreur rules carry an attribute
// selector, which makes them more specific than the plain QLineEdit and QComboBox rules, so red
// wins when the property is true.
QString feuille_de_style() {
  const QString normal = css_police_toplevel();
  const QString gras = css_police_toplevel_bold();
  return QStringLiteral(
             "DialogueOptions, #frame_facultatif, #frame_boutons { background: #efefef; border: none;"
             " border-radius: 0px; }"
             "QTabWidget::tab-bar { alignment: center; }"
             "QTabWidget::pane { background: #dbdbdb; border: none; border-radius: 6px; }"
             "QTabBar::tab { %2 color: white; background: #979da2; padding: 3px 0px; margin: 0px 1px;"
             " border-radius: 6px; }"
             "QTabBar::tab:hover { background: #b3b3b3; }"
             "QTabBar::tab:selected { background: #00b0f0; }"
             "QTabBar::tab:selected:hover { background: #0091C4; }"
             "#tabview_parametre_acquisition, #tabview_perso_graphique, #frame_titre_graphique"
             " { background: #dbdbdb; border: none; border-radius: 0px; }"
             "#tabview_parametre_acquisition QLabel, #tabview_perso_graphique QLabel { %1 background: #dbdbdb;"
             " color: black; }"
             "QLineEdit { %2 background: white; color: #00B0F0; border: 2px solid #979da2; border-radius: 6px;"
             " padding: 0px 2px; min-height: 26px; }"
             "QComboBox { %2 background: white; color: #00B0F0; border: 2px solid #979da2; border-radius: 6px;"
             " padding: 0px 2px; min-height: 26px; }"
             "QComboBox::drop-down { background: #aaaaaa; width: 22px; border-top-right-radius: 4px;"
             " border-bottom-right-radius: 4px; }"
             "QComboBox::drop-down:hover { background: #817979; }"
             "QComboBox QAbstractItemView { %2 background: white; color: #00B0F0; }"
             "QLineEdit[erreur=\"true\"], QComboBox[erreur=\"true\"] { background: red; color: white; }"
             "QSlider::groove:horizontal { background: #939ba2; height: 6px; border-radius: 3px; }"
             "QSlider::handle:horizontal { background: #00B0F0; width: 18px; height: 18px; margin: -6px 0px;"
             " border-radius: 9px; }"
             "QSlider::handle:horizontal:hover { background: #0091C4; }"
             "QCheckBox { %1 background: #dbdbdb; color: black; }"
             "QCheckBox::indicator { width: 20px; height: 20px; border: 3px solid #979da2; border-radius: 6px;"
             " background: transparent; }"
             "QCheckBox::indicator:hover { border-color: #00B0F0; }"
             "QCheckBox::indicator:checked { background: #00B0F0; border-color: #00B0F0; }"
             "#message_facultatif { %1 color: #f0790f; background: #efefef; }"
             "#btn_point_exclamation { background: #dbdbdb; border: none; }"
             "#btn_point_exclamation:hover { background: #dbdbdb; }"
             "#btn_defaut_option, #btn_valider_option, #btn_annuler_option { %2 color: white; background: #00b0f0;"
             " border: none; border-radius: 6px; min-height: 28px; }"
             "#btn_defaut_option:hover, #btn_valider_option:hover, #btn_annuler_option:hover"
             " { background: #0091C4; }")
      .arg(normal, gras);
}

// Every grid here starts with no margins and no spacing, so all space between widgets has to come
// from each placement.
QGridLayout* grille_de(QWidget* parent) {
  auto* grille = new QGridLayout(parent);
  grille->setContentsMargins(0, 0, 0, 0);
  grille->setSpacing(0);
  return grille;
}

// Nothing takes extra room: the last row and column after the content absorb it.
void tasser(QGridLayout* grille, int ligne_vide, int colonne_vide) {
  grille->setRowStretch(ligne_vide, 1);
  grille->setColumnStretch(colonne_vide, 1);
}

}  // namespace

// Parented to the App window, kept on top, and application-modal once shown.
DialogueOptions::DialogueOptions(App& a) : QDialog(&a, Qt::Dialog | Qt::WindowStaysOnTopHint) {
  preparer_fenetre_dialogue(this, QStringLiteral("DialogueOptions"), largeur_dialogue, hauteur_dialogue);
  setWindowModality(Qt::ApplicationModal);
  setStyleSheet(feuille_de_style());

  QGridLayout* grille = grille_de(this);

  titre_logo_options =
      creer_entete_logo(this, QStringLiteral("titre_logo_options"), a.logo_options, QStringLiteral(" Options"));
  placer_grille(grille, titre_logo_options, 0, 0, {20, 20, 15, 5}, en_haut_a_gauche);

  tabview = new QTabWidget(this);
  tabview->setObjectName(QStringLiteral("tabview"));
  tabview->setFixedSize(610, 330);
  // Neither the tab widget nor its bar takes the focus, so keyboard focus stays among the fields
  // and buttons.
  tabview->setFocusPolicy(Qt::NoFocus);
  tabview->tabBar()->setFocusPolicy(Qt::NoFocus);
  tabview_parametre_acquisition = new QWidget;
  tabview_parametre_acquisition->setObjectName(QStringLiteral("tabview_parametre_acquisition"));
  // WA_StyledBackground lets the style sheet paint the background of these plain QWidget pages,
  // which otherwise ignore background rules.
  tabview_parametre_acquisition->setAttribute(Qt::WA_StyledBackground);
  tabview_perso_graphique = new QWidget;
  tabview_perso_graphique->setObjectName(QStringLiteral("tabview_perso_graphique"));
  tabview_perso_graphique->setAttribute(Qt::WA_StyledBackground);
  tabview->addTab(tabview_parametre_acquisition, QStringLiteral("    Paramètres d'acquisition    "));
  tabview->addTab(tabview_perso_graphique, QStringLiteral("    Personnalisation du graphique    "));
  tabview->setCurrentIndex(0);
  placer_grille(grille, tabview, 1, 0, {20, 0, 0, 0});

  construire_premier_onglet(a);
  // Vertical padding of the second tab's rows, used by construire_second_onglet: 20 when
  // nbr_calvimo is 1 (or less), 15 when it is 2, 10 when it is 3 or more, shrinking as legend rows
  // are added.
  pady_tabview = a.nbr_calvimo >= 3 ? 10 : a.nbr_calvimo == 2 ? 15 : 20;
  construire_second_onglet(a);
  donner_focus_titre_au_premier_affichage();
  construire_bas(grille);
  // Rows 0, 1, 6 and 7 and column 0 hold the content; row 8 and column 1 take all the spare space,
  // and the empty rows 2 to 5 have no stretch and take no height.
  tasser(grille, 8, 1);

  // Both calls reference fields of both tabs, so they must run after every field exists.
  poser_tooltips(a.nbr_calvimo);
  relier_retours();
}

QLabel* DialogueOptions::creer_label(QWidget* parent, const QString& texte) {
  return new QLabel(texte, parent);
}

QLineEdit* DialogueOptions::creer_saisie(QWidget* parent, int largeur, Qt::Alignment alignement_texte) {
  auto* saisie = new QLineEdit(parent);
  saisie->setFixedWidth(largeur);
  saisie->setAlignment(alignement_texte);
  // Every field starts with erreur set explicitly to false, so the style sheet always sees a
  // defined value.
  aspect_normal(saisie);
  return saisie;
}

QComboBox* DialogueOptions::creer_combobox(QWidget* parent, int largeur, const QStringList& choix, bool modifiable) {
  // ComboboxOptions paints the arrow that the drop-down style rule would otherwise hide.
  auto* boite = new ComboboxOptions(parent);
  boite->setFixedWidth(largeur);
  boite->setEditable(modifiable);
  // Typing only changes the shown text, as with the list: nothing is added to it, and
  // nothing is completed from it either ("2" stays 2, not 20).
  boite->setInsertPolicy(QComboBox::NoInsert);
  if (modifiable) boite->setCompleter(nullptr);
  boite->addItems(choix);
  aspect_normal(boite);
  return boite;
}

void DialogueOptions::construire_premier_onglet(const App& a) {
  QWidget* page = tabview_parametre_acquisition;
  QGridLayout* g = grille_de(page);
  // One filter, parented to the dialog, serves as the validator of both the interval and the
  // duration fields.
  auto* filtre = new FiltreChiffresSaisie(this);

  placer_grille(g, creer_label(page, QStringLiteral("Durée entre deux mesures :")), 0, 0, {10, 10, 30, 15}, a_gauche);
  saisie_dt = creer_saisie(page, 60, Qt::AlignCenter);
  saisie_dt->setValidator(filtre);
  // The filtered fields get their starting text through remplacer_texte_filtre; the unfiltered
  // temperature fields use plain setText.
  remplacer_texte_filtre(saisie_dt, QString::number(a.delta_t));
  placer_grille(g, saisie_dt, 0, 1, {0, 0, 30, 15}, au_centre);
  placer_grille(g, creer_label(page, QStringLiteral("seconde(s).")), 0, 2, {10, 0, 30, 15}, a_gauche);
  // The information button exists only when nbr_calvimo is 2 or more; poser_tooltips tests
  // btn_point_exclamation before giving it a tooltip.
  if (a.nbr_calvimo >= 2) {
    btn_point_exclamation = new QPushButton(page);
    btn_point_exclamation->setObjectName(QStringLiteral("btn_point_exclamation"));
    btn_point_exclamation->setAutoDefault(false);
    btn_point_exclamation->setMinimumSize(30, 30);
    btn_point_exclamation->setIcon(QIcon(a.logo_point_exclamation));
    btn_point_exclamation->setIconSize(a.logo_point_exclamation.size());
    btn_point_exclamation->setCursor(Qt::PointingHandCursor);
    placer_grille(g, btn_point_exclamation, 0, 3, {20, 20, 30, 15}, en_haut_a_gauche);
  }

  placer_grille(g, creer_label(page, QStringLiteral("Durée totale de l'acquisition * : ")), 1, 0, {10, 10, 15, 15},
                au_centre);
  saisie_duree = creer_saisie(page, 60, Qt::AlignCenter);
  saisie_duree->setValidator(filtre);
  // texte_duree writes the stored duration back in the chosen unit; a duration of 0 gives an empty
  // field, which the tooltip explains means an unknown duration.
  remplacer_texte_filtre(saisie_duree, texte_duree(a.valeur_duree_saisie, a.facteur_conversion));
  placer_grille(g, saisie_duree, 1, 1, {}, au_centre);
  option_menu_unite = creer_combobox(page, 140, {QStringLiteral("seconde(s)"), QStringLiteral("minute(s)")}, false);
  // On a non-editable box setCurrentText selects the matching item; a text not in the list leaves
  // the current item, here the first, unchanged.
  option_menu_unite->setCurrentText(a.unite_saisie);
  placer_grille(g, option_menu_unite, 1, 2, {10, 0, 0, 0}, au_centre);

  placer_grille(g, creer_label(page, QStringLiteral("Température minimale :")), 2, 0, {10, 10, 15, 15}, a_gauche);
  saisie_temperature_mini = creer_saisie(page, 60, Qt::AlignCenter);
  saisie_temperature_mini->setText(a.temperature_mini);
  placer_grille(g, saisie_temperature_mini, 2, 1, {10, 10, 0, 0}, au_centre);
  placer_grille(g, creer_label(page, QStringLiteral("°C.")), 2, 2, {10, 0, 0, 0}, a_gauche);

  placer_grille(g, creer_label(page, QStringLiteral("Température maximale : ")), 3, 0, {10, 10, 15, 15}, a_gauche);
  saisie_temperature_maxi = creer_saisie(page, 60, Qt::AlignCenter);
  saisie_temperature_maxi->setText(a.temperature_maxi);
  placer_grille(g, saisie_temperature_maxi, 3, 1, {10, 10, 0, 0}, au_centre);
  placer_grille(g, creer_label(page, QStringLiteral("°C.")), 3, 2, {10, 0, 0, 0}, a_gauche);

  // Rows 0 to 3 and columns 0 to 3 are used, so row 4 and column 4 absorb the rest.
  tasser(g, 4, 4);
}

void DialogueOptions::construire_second_onglet(const App& a) {
  QWidget* page = tabview_perso_graphique;
  QGridLayout* g = grille_de(page);
  // p is the padding chosen from nbr_calvimo in the constructor, which must already be set here.
  const int p = pady_tabview;

  frame_titre_graphique = new QFrame(page);
  frame_titre_graphique->setObjectName(QStringLiteral("frame_titre_graphique"));
  // The title row has its own frame and grid, so its 375-pixel field does not set the widths of
  // the legend columns below.
  QGridLayout* gt = grille_de(frame_titre_graphique);
  placer_grille(gt, creer_label(frame_titre_graphique, QStringLiteral("Titre * : ")), 0, 0, {}, a_gauche);
  saisie_titre = creer_saisie(frame_titre_graphique, 375, a_gauche);
  saisie_titre->setText(a.titre_graphique);
  placer_grille(gt, saisie_titre, 0, 1, {}, au_centre);
  btn_couleur_titre_graphique = new PastilleCouleur(a.couleur_titre_graphique, frame_titre_graphique);
  btn_couleur_titre_graphique->setFixedSize(40, 32);
  placer_grille(gt, btn_couleur_titre_graphique, 0, 2, {11, 11, 0, 0}, au_centre);
  combobox_taille_police = creer_combobox(
      frame_titre_graphique, 66,
      {QStringLiteral("16"), QStringLiteral("18"), QStringLiteral("20"), QStringLiteral("22"), QStringLiteral("24"),
       QStringLiteral("26"), QStringLiteral("28"), QStringLiteral("32"), QStringLiteral("38"), QStringLiteral("48")},
      true);
  // On an editable box setCurrentText only sets the shown text, so a stored size that is not in
  // the list still appears, e.g. 30.
  combobox_taille_police->setCurrentText(QString::number(a.taille_titre_graphique));
  placer_grille(gt, combobox_taille_police, 0, 3, {}, au_centre);
  placer_grille(g, frame_titre_graphique, 0, 0, {10, 0, 30, p}, au_centre, 1, 4);

  // With a single curve the label carries no curve number.
  const QString texte_legende1 =
      a.nbr_calvimo >= 2 ? QStringLiteral("Légende de la courbe 1 * :") : QStringLiteral("Légende de la courbe * :  ");
  label_legende1 = creer_label(page, texte_legende1);
  placer_grille(g, label_legende1, 1, 0, {10, 0, p, p}, a_gauche);
  saisie_legende1 = creer_saisie(page, 220, a_gauche);
  saisie_legende1->setText(a.legende1);
  placer_grille(g, saisie_legende1, 1, 1, {}, au_centre);
  btn_couleur_legende1 = new PastilleCouleur(a.couleur_courbe1, page);
  btn_couleur_legende1->setFixedSize(40, 32);
  placer_grille(g, btn_couleur_legende1, 1, 2, {5, 5, 0, 0}, au_centre);
  combobox_taille_legende = creer_combobox(
      page, 66,
      {QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("16"),
       QStringLiteral("18"), QStringLiteral("20"), QStringLiteral("24"), QStringLiteral("28")},
      true);
  combobox_taille_legende->setCurrentText(QString::number(a.taille_legende));
  placer_grille(g, combobox_taille_legende, 1, 3, {5, 0, 0, 0}, au_centre);

  // The pointers are passed by reference so the members themselves are set; when nbr_calvimo is
  // too small they are left as they were, and poser_tooltips and relier_retours test them before
  // use.
  auto ligne_legende = [&](int n, const QString& legende, const QString& couleur, QLineEdit*& saisie,
                           PastilleCouleur*& pastille) {
    placer_grille(g, creer_label(page, QStringLiteral("Légende de la courbe %1 * :").arg(n)), n, 0, {10, 0, p, p},
                  au_centre);
    saisie = creer_saisie(page, 220, a_gauche);
    saisie->setText(legende);
    placer_grille(g, saisie, n, 1, {}, au_centre);
    pastille = new PastilleCouleur(couleur, page);
    pastille->setFixedSize(40, 32);
    placer_grille(g, pastille, n, 2, {}, au_centre);
  };
  if (a.nbr_calvimo >= 2) ligne_legende(2, a.legende2, a.couleur_courbe2, saisie_legende2, btn_couleur_legende2);
  if (a.nbr_calvimo >= 3) ligne_legende(3, a.legende3, a.couleur_courbe3, saisie_legende3, btn_couleur_legende3);

  placer_grille(g, creer_label(page, QStringLiteral("Epaisseur du trait / croix :")), 4, 0, {10, 10, p, p}, a_gauche);
  slider = new QSlider(Qt::Horizontal, page);
  slider->setFixedWidth(200);
  // setValue clamps to 1..10, so a stored width outside that range shows as the nearest end.
  slider->setRange(1, 10);
  slider->setSingleStep(1);
  slider->setPageStep(1);
  slider->setCursor(Qt::PointingHandCursor);
  {
    // The start value is set while signals are blocked, so slider_event does not run; the slider
    // tooltip made later in poser_tooltips starts from slider->value() instead.
    const QSignalBlocker silence(slider);
    slider->setValue(a.epaisseur_trait);
  }
  connect(slider, &QSlider::valueChanged, this, [this](int valeur) { slider_event(valeur); });
  placer_grille(g, slider, 4, 1, {16, 16, 0, 0}, au_centre);
  checkbox = new QCheckBox(QStringLiteral("Croix"), page);
  checkbox->setCursor(Qt::PointingHandCursor);
  // The toggle keeps valeur_checkbox as the text "on" or "off", the same form that
  // regler_valeur_checkbox takes.
  connect(checkbox, &QCheckBox::toggled, this,
          [this](bool coche) { valeur_checkbox = coche ? QStringLiteral("on") : QStringLiteral("off"); });
  // regler_valeur_checkbox blocks the toggle signal, so it sets valeur_checkbox itself; any text
  // other than "on" unchecks the box but is still kept as given.
  regler_valeur_checkbox(a.croix);
  placer_grille(g, checkbox, 4, 2, {}, au_centre, 1, 2);

  // Rows 0 to 4 and columns 0 to 3 are used, so row 5 and column 4 absorb the rest.
  tasser(g, 5, 4);
}

void DialogueOptions::construire_bas(QGridLayout* grille) {
  frame_facultatif = new QFrame(this);
  frame_facultatif->setObjectName(QStringLiteral("frame_facultatif"));
  QGridLayout* gf = grille_de(frame_facultatif);
  message_facultatif = new QLabel(QStringLiteral("(*) paramètre facultatif"), frame_facultatif);
  message_facultatif->setObjectName(QStringLiteral("message_facultatif"));
  placer_grille(gf, message_facultatif, 0, 0, {}, au_centre);
  // Column 1 takes the spare width, keeping the note at the left of its frame.
  gf->setColumnStretch(1, 1);
  placer_grille(grille, frame_facultatif, 6, 0, {30, 0, 10, 0}, Qt::AlignVCenter);

  frame_boutons = new QFrame(this);
  frame_boutons->setObjectName(QStringLiteral("frame_boutons"));
  QGridLayout* gb = grille_de(frame_boutons);
  auto bouton = [this](const QString& texte, const QString& nom) {
    auto* b = new QPushButton(texte, frame_boutons);
    b->setObjectName(nom);
    b->setFixedWidth(100);
    b->setAutoDefault(false);
    b->setCursor(Qt::PointingHandCursor);
    return b;
  };
  btn_defaut_option = bouton(QStringLiteral("Défaut"), QStringLiteral("btn_defaut_option"));
  btn_valider_option = bouton(QStringLiteral("Valider"), QStringLiteral("btn_valider_option"));
  btn_annuler_option = bouton(QStringLiteral("Annuler"), QStringLiteral("btn_annuler_option"));
  placer_grille(gb, btn_defaut_option, 0, 0, {}, au_centre);
  placer_grille(gb, btn_valider_option, 0, 1, {270, 0, 0, 0}, au_centre);
  placer_grille(gb, btn_annuler_option, 0, 2, {20, 0, 0, 0}, au_centre);
  // Column 3 takes the spare width, keeping the three buttons together on the left of their frame.
  gb->setColumnStretch(3, 1);
  placer_grille(grille, frame_boutons, 7, 0, {30, 0, 20, 0}, Qt::AlignVCenter);
}

void DialogueOptions::poser_tooltips(int nbr_calvimo) {
  const bool plusieurs = nbr_calvimo >= 2;
  new Tooltip(saisie_dt, QStringLiteral("Saisir la durée entre deux mesures de température"));
  if (btn_point_exclamation) new Tooltip(btn_point_exclamation, QStringLiteral("Information..."));
  new Tooltip(saisie_duree,
              QStringLiteral("Saisir la durée totale de l'acquisition\nLaisser vide si elle est inconnue"));
  new Tooltip(option_menu_unite, QStringLiteral("Choisir l'unité de temps"));
  new Tooltip(saisie_temperature_mini, QStringLiteral("Indiquer la température minimale à afficher sur le graphique"));
  new Tooltip(saisie_temperature_maxi, QStringLiteral("Indiquer la température maximale à afficher sur le graphique"));
  new Tooltip(saisie_titre, QStringLiteral("Saisir le titre du graphique"));
  new Tooltip(btn_couleur_titre_graphique, QStringLiteral("Choisir la couleur du titre..."));
  new Tooltip(combobox_taille_police, QStringLiteral("Modifier la taille du titre"));
  new Tooltip(saisie_legende1, QStringLiteral("Saisir la légende de la courbe"));
  new Tooltip(btn_couleur_legende1, plusieurs ? QStringLiteral("Choisir la couleur de la courbe 1...")
                                              : QStringLiteral("Choisir la couleur de la courbe..."));
  new Tooltip(combobox_taille_legende, QStringLiteral("Modifier la taille des légendes"));
  if (saisie_legende2) {
    new Tooltip(saisie_legende2, QStringLiteral("Saisir la légende de la courbe 2"));
    new Tooltip(btn_couleur_legende2, QStringLiteral("Choisir la couleur de la courbe 2..."));
  }
  if (saisie_legende3) {
    new Tooltip(saisie_legende3, QStringLiteral("Saisir la légende de la courbe 3"));
    new Tooltip(btn_couleur_legende3, QStringLiteral("Choisir la couleur de la courbe 3..."));
  }
  // This tooltip is kept so slider_event and regler_epaisseur can update it; it is built from the
  // slider's number, not from a text.
  tooltip_slider = new Tooltip(slider, slider->value());
  new Tooltip(checkbox,
              QStringLiteral("Cochée : mesures affichées avec des croix\nDécochée : mesures reliées par un trait"));
}

void DialogueOptions::relier_retours() {
  // Each tab is one closed cycle through its text fields.
  auto relier = [this](QLineEdit* depuis, QLineEdit* vers) {
    // Not a Tab focus, which would select the whole text: typing goes in at the caret.
    connect(depuis, &QLineEdit::returnPressed, vers, [vers] { vers->setFocus(Qt::OtherFocusReason); });
  };
  // First tab: dt, duration, minimum, maximum, then back to dt.
  relier(saisie_dt, saisie_duree);
  relier(saisie_duree, saisie_temperature_mini);
  relier(saisie_temperature_mini, saisie_temperature_maxi);
  relier(saisie_temperature_maxi, saisie_dt);
  QLineEdit* legendes[] = {saisie_titre, saisie_legende1, saisie_legende2, saisie_legende3};
  QLineEdit* precedent = nullptr;
  for (QLineEdit* saisie : legendes) {
    // Legend 3 exists only together with legend 2, so stopping at the first null ends the chain at
    // the last legend field; with nbr_calvimo 1 the cycle is title, legend 1, title.
    if (!saisie) break;
    if (precedent) relier(precedent, saisie);
    precedent = saisie;
  }
  // precedent is at least saisie_titre here, so this link always has a source.
  relier(precedent, saisie_titre);
}

void DialogueOptions::donner_focus_titre_au_premier_affichage() {
  // At opening the dialog itself holds the keyboard, so no field takes what is typed
  // before the user picks one. Its policy stays NoFocus: a click on its background
  // does not take the focus away from a field.
  setFocus(Qt::OtherFocusReason);
  // The title asked for the focus; it gets it when its tab is first shown, unless the
  // user has put the focus into a field before.
  connect(tabview, &QTabWidget::currentChanged, this, [this](int index) {
    // The handler acts only once, while focus_titre_en_attente_ is set; clearing it leaves the
    // focus alone on every later switch.
    if (index != 1 || !focus_titre_en_attente_) return;
    focus_titre_en_attente_ = false;
    QWidget* actuel = focusWidget();
    // Leaving a page that held the focus moves it to the new page; what the user had
    // chosen on the first page is still that page's focus widget.
    const bool deplace = actuel && tabview_perso_graphique->isAncestorOf(actuel);
    QWidget* choisi = deplace ? tabview_parametre_acquisition->focusWidget() : actuel;
    // The dialog itself, a button or no widget does not count as a chosen field, and the title
    // takes the focus. For example, when the dialog is opened and tab 2 is clicked at once, the
    // focus widget is the dialog, so saisie_titre is focused; if saisie_dt held the focus, it is
    // handed back to saisie_dt.
    const bool champ = choisi && choisi != this && !qobject_cast<QAbstractButton*>(choisi);
    if (!champ)
      saisie_titre->setFocus(Qt::OtherFocusReason);
    else if (deplace)
      choisi->setFocus(Qt::OtherFocusReason);
  });
}

// The int from valueChanged arrives here as a double and is truncated back to int for the tooltip.
void DialogueOptions::slider_event(double value) {
  if (tooltip_slider) tooltip_slider->configure(static_cast<int>(value));
}

// The width is set with signals blocked, so slider_event does not run, and the tooltip is then
// updated from the slider's clamped value.
void DialogueOptions::regler_epaisseur(int epaisseur) {
  {
    const QSignalBlocker silence(slider);
    slider->setValue(epaisseur);
  }
  if (tooltip_slider) tooltip_slider->configure(slider->value());
}

void DialogueOptions::regler_valeur_checkbox(const QString& valeur) {
  valeur_checkbox = valeur;
  const QSignalBlocker silence(checkbox);
  checkbox->setChecked(valeur == QStringLiteral("on"));
}

// unpolish followed by polish makes the style sheet read the property again; changing a dynamic
// property alone does not restyle the widget.
void DialogueOptions::aspect_normal(QWidget* champ) {
  champ->setProperty(propriete_erreur, false);
  champ->style()->unpolish(champ);
  champ->style()->polish(champ);
}

void DialogueOptions::aspect_erreur(QWidget* champ) {
  champ->setProperty(propriete_erreur, true);
  champ->style()->unpolish(champ);
  champ->style()->polish(champ);
}

// A widget whose property was never set reads as false.
bool DialogueOptions::en_erreur(const QWidget* champ) {
  return champ->property(propriete_erreur).toBool();
}

void DialogueOptions::keyPressEvent(QKeyEvent* evenement) {
  // Return, Enter and Escape are consumed here, so they neither trigger a default button nor
  // reject the dialog. A line edit still gets Return first and emits returnPressed for the links
  // set in relier_retours.
  switch (evenement->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
      evenement->accept();
      return;
    default:
      QDialog::keyPressEvent(evenement);
  }
}
