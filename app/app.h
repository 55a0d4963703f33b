#pragma once
// The application object: the main window, and the owner of every piece of state
// for the life of the process. Its member functions are spread over the files of
// app/, settings/ and export/, each named after what it does.
#include <QImage>
#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "chart/donnees_graphique.h"
#include "platform/plateforme.h"

class QCustomPlot;
class QFrame;
class QGridLayout;
class QLabel;
class QMouseEvent;
class QPushButton;
class QSerialPort;
class QWidget;
class Axes;
class Figure;
class Canevas;
class Mes_Boutons;
class Curseur;
struct SelectionSurvol;
class Tooltip;
class LecteurCarte;
class DialogueOptions;
class QDialog;
class QLineEdit;
class QComboBox;
class QSlider;
class QCheckBox;
class QTabWidget;
class QTextEdit;

class App : public QMainWindow {
  Q_OBJECT

 public:
  explicit App(Plateforme plateforme = Plateforme::systeme());
  ~App() override;

  Plateforme plateforme;

  // --- Display and run state -------------------------------------------------
  QString couleur_fond = QStringLiteral("#817979");
  int nbr_calvimo = 1;
  bool affichage_courbe1 = true;
  bool affichage_courbe2 = false;
  bool affichage_courbe3 = false;
  bool graphique_zoom = false;
  bool enregistrement = false;  // guarded by verrou_mesures
  // Guarded by verrou_mesures; changes at every start and stop of a recording, so that
  // displays the reader computed for a finished recording are not shown after it.
  uint64_t generation_enregistrement = 0;
  std::vector<double> mesure_temperature1;
  std::vector<double> mesure_temperature2;
  std::vector<double> mesure_temperature3;
  std::vector<int64_t> mesure_temps;
  int64_t mesure_date_init = -1;
  int64_t mesure_date_precedent = 0;
  int64_t date = 0;
  int64_t duree_totale = 300;
  std::atomic<bool> boucle_lecture_temperature{true};
  QString message_etat_acquisition = QStringLiteral("Acquisition arrêtée");
  int font_factor = 0;
  // Bumped whenever the series are emptied, so the chart knows its copies are stale.
  uint64_t generation_series = 0;

  // --- Settings and their defaults --------------------------------------------
  QString titre_graphique_defaut;
  int delta_t_defaut = 0;
  int64_t valeur_duree_saisie_defaut = 0;
  int facteur_conversion_defaut = 0;
  QString unite_saisie_defaut;
  QString temperature_maxi_defaut;
  QString temperature_mini_defaut;
  int taille_titre_graphique_defaut = 0;
  QString couleur_titre_graphique_defaut;
  QString legende1_defaut;
  QString legende2_defaut;
  QString legende3_defaut;
  QString couleur_courbe1_defaut;
  QString couleur_courbe2_defaut;
  QString couleur_courbe3_defaut;
  int taille_legende_defaut = 0;
  int epaisseur_trait_defaut = 0;
  QString croix_defaut;

  QString titre_graphique;
  int delta_t = 0;                  // guarded by verrou_mesures
  int64_t valeur_duree_saisie = 0;  // guarded by verrou_mesures
  int facteur_conversion = 0;
  QString unite_saisie;
  QString temperature_maxi;
  QString temperature_mini;
  int taille_titre_graphique = 0;
  QString couleur_titre_graphique;
  QString legende1;
  QString legende2;
  QString legende3;
  QString couleur_courbe1;
  QString couleur_courbe2;
  QString couleur_courbe3;
  int taille_legende = 0;
  int epaisseur_trait = 0;
  QString croix;

  int epaisseur_croix = 1;

  // Guards the series and the run state the reader thread reads or changes.
  std::mutex verrou_mesures;

  // --- Pictures ---------------------------------------------------------------
  QPixmap logo;
  QPixmap logo_init;
  QImage image_deco;
  QPixmap icone_acquisition_actif;
  QPixmap icone_acquisition_desactive;
  QPixmap icone_stop_actif;
  QPixmap icone_options_actif;
  QPixmap icone_options_desactive;
  QPixmap icone_effacer_actif;
  QPixmap icone_effacer_desactive;
  QPixmap icone_exporter_actif;
  QPixmap icone_exporter_desactive;
  QPixmap logo_point_exclamation;
  QPixmap logo_options;
  QPixmap logo_info;
  QImage image_deco_resize;

  // --- Widgets ----------------------------------------------------------------
  QGridLayout* grille_fenetre = nullptr;
  QFrame* frame_graphique = nullptr;
  Figure* fig = nullptr;
  Axes* ax = nullptr;
  QCustomPlot* canvas_graphique = nullptr;
  QFrame* tableau_de_bord = nullptr;
  Mes_Boutons* btn_stop_actif = nullptr;
  Mes_Boutons* btn_acquisition_actif = nullptr;
  Mes_Boutons* btn_acquisition_desactive = nullptr;
  Mes_Boutons* btn_options_actif = nullptr;
  Mes_Boutons* btn_options_desactive = nullptr;
  Mes_Boutons* btn_effacer_desactive = nullptr;
  Mes_Boutons* btn_effacer_actif = nullptr;
  Mes_Boutons* btn_exporter_desactive = nullptr;
  Mes_Boutons* btn_exporter_actif = nullptr;
  QFrame* frame_temperatures = nullptr;
  QLabel* image_logo = nullptr;
  Canevas* canvas_deco = nullptr;

  // --- Board link (board link and acquisition files) -------------------------
  std::atomic<bool> connexion{false};
  // The open port; used only by the thread that reads the board.
  QSerialPort* port_serie = nullptr;
  std::unique_ptr<LecteurCarte> thread_acquisition;
  QPushButton* valeur_mesure_1 = nullptr;
  QPushButton* valeur_mesure_2 = nullptr;
  QPushButton* valeur_mesure_3 = nullptr;

  // --- Chart --------------------------------------------------------------------
  // The chart's own copy of the drawn series, kept up to date incrementally.
  DonneesGraphique donnees_graphique;
  QString ligne = QStringLiteral("solid");
  QString point;  // empty: no marker; "+" in cross mode

  // --- Hover ------------------------------------------------------------------
  Curseur* crs = nullptr;

  // --- Status strip items -----------------------------------------------------
  int text_deco_gauche = -1;
  int text_deco_date = -1;
  int btn_rouge = -1;

  // --- Settings dialog --------------------------------------------------------
  QPointer<QDialog> options_toplevel;
  QPointer<QDialog> information_toplevel;

  // --- Start-up (app.cpp, fenetre.cpp) ---------------------------------------
  // Loads a picture of images/, or throws std::runtime_error naming the file.
  static QImage charger_image(const QString& fichier);

  // --- Live chart (graphique.cpp) --------------------------------------------
  void configuration_graphique();
  void afficher_points_courbe_1(const std::vector<double>& liste_temps);
  void afficher_points_courbe_2(const std::vector<double>& liste_temps);
  void afficher_points_courbe_3(const std::vector<double>& liste_temps);
  void mise_a_jour_graphique();

  // --- Board link, acquisition ------------------------------------------------
  void connexion_avec_arduino();
  void attendre_connexion();
  void attendre_initialisation();
  void lirePortSerie();
  void afficher_date(int64_t secondes);

  // --- Recording controls -----------------------------------------------------
  void acquisition();
  void stop_enregistrement();
  void effacer_mesures();

  // --- Value buttons ----------------------------------------------------------
  void afficher_cadre_temperature();
  void afficher_masquer_courbe_1();
  void afficher_masquer_courbe_2();
  void afficher_masquer_courbe_3();

  // --- Status strip, resize, exits --------------------------------------------
  void on_resize();
  void fermer_application();
  void fermer_application_sans_message();

  // --- Hover and enlarged view -------------------------------------------------
  void affiche_curseur_tooltip();
  // Sets the annotation text of the hovered point.
  void info_graphique(SelectionSurvol& sel);
  void agrandir_graphique(QMouseEvent* event);

  // --- Settings dialog --------------------------------------------------------
  void toplevel_options();
  void valider_toplevel_options();
  void init_valeurs_defauts();
  void fermer_toplevel_options();
  void choix_couleur(QPushButton* ref_bouton);
  void toplevel_information();
  void fermer_information_toplevel();

  // --- Exports ----------------------------------------------------------------
  void menu_contextuel_exporter(QMouseEvent* e);
  void exporter_presse_papiers();
  void exporter_csv();
  void exporter_excel();
  void enregistrer_graphique();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* objet, QEvent* evenement) override;

 private:
  void initialiser_etat();
  void charger_images();
  void configurer_fenetre();
  void construire_graphique();
  void construire_tableau_de_bord();
  void demarrer_liaison();
};

// The single application object, set when its constructor returns.
extern App* app;
// Scale factor of the primary display, read once at start.
extern double scaleFactor;

// Places a dialog of width x height logical pixels centred over the main window.
void centrer_toplevel(QWidget* toplevel_a_centrer, int width_toplevel, int height_toplevel);
