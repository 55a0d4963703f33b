#pragma once
// The settings dialog: a modal window with two tabs, built anew at every opening and
// filled from the current settings. It only holds the values being edited; "Valider",
// "Défaut" and "Annuler" (App members) read and refill its widgets.
#include <QDialog>
#include <QString>

class App;
class PastilleCouleur;
class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTabWidget;
class Tooltip;

class DialogueOptions : public QDialog {
  Q_OBJECT
 public:
  explicit DialogueOptions(App& application);

  // Line-width slider: its tip shows the whole part of the value the user chose.
  void slider_event(double value);
  // Sets the slider from the program, with its tip; the change handler is not called.
  void regler_epaisseur(int epaisseur);
  // "on" ticks the check box, anything else unticks it.
  void regler_valeur_checkbox(const QString& valeur);

  // Looks of a checked field: normal (white, #00B0F0 text) or error (red, white text).
  static void aspect_normal(QWidget* champ);
  static void aspect_erreur(QWidget* champ);
  static bool en_erreur(const QWidget* champ);

  QWidget* titre_logo_options = nullptr;
  QTabWidget* tabview = nullptr;
  QWidget* tabview_parametre_acquisition = nullptr;
  QWidget* tabview_perso_graphique = nullptr;
  int pady_tabview = 0;

  QLineEdit* saisie_dt = nullptr;
  QLineEdit* saisie_duree = nullptr;
  QComboBox* option_menu_unite = nullptr;
  QLineEdit* saisie_temperature_mini = nullptr;
  QLineEdit* saisie_temperature_maxi = nullptr;
  QPushButton* btn_point_exclamation = nullptr;  // two or three probes only

  QFrame* frame_titre_graphique = nullptr;
  QLineEdit* saisie_titre = nullptr;
  PastilleCouleur* btn_couleur_titre_graphique = nullptr;
  QComboBox* combobox_taille_police = nullptr;
  QLabel* label_legende1 = nullptr;
  QLineEdit* saisie_legende1 = nullptr;
  PastilleCouleur* btn_couleur_legende1 = nullptr;
  QComboBox* combobox_taille_legende = nullptr;
  QLineEdit* saisie_legende2 = nullptr;  // two or three probes
  PastilleCouleur* btn_couleur_legende2 = nullptr;
  QLineEdit* saisie_legende3 = nullptr;  // three probes
  PastilleCouleur* btn_couleur_legende3 = nullptr;
  QSlider* slider = nullptr;
  Tooltip* tooltip_slider = nullptr;
  QString valeur_checkbox;  // "on" (crosses) or "off" (line)
  QCheckBox* checkbox = nullptr;

  QFrame* frame_facultatif = nullptr;
  QLabel* message_facultatif = nullptr;
  QFrame* frame_boutons = nullptr;
  QPushButton* btn_defaut_option = nullptr;
  QPushButton* btn_valider_option = nullptr;
  QPushButton* btn_annuler_option = nullptr;

 protected:
  // Return moves between fields and never validates; Escape does not close.
  void keyPressEvent(QKeyEvent* evenement) override;

 private:
  void construire_premier_onglet(const App& a);
  void construire_second_onglet(const App& a);
  void construire_bas(QGridLayout* grille);
  void poser_tooltips(int nbr_calvimo);
  void relier_retours();
  void donner_focus_titre_au_premier_affichage();

  QLineEdit* creer_saisie(QWidget* parent, int largeur, Qt::Alignment alignement_texte);
  QComboBox* creer_combobox(QWidget* parent, int largeur, const QStringList& choix, bool modifiable);
  QLabel* creer_label(QWidget* parent, const QString& texte);

  bool focus_titre_en_attente_ = true;
};
