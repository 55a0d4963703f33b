/*
 * Builds the main window and loads its pictures, then releases it at shutdown. The constructor's
 * steps run in a fixed order: settings, pictures, window, chart, dashboard, then `app` is set, the
 * board link starts, and the status strip is wired to redraw. Any missing or unreadable picture
 * throws std::runtime_error, so construction stops before a half-built window is shown. Closing
 * the window is routed through a confirmation, and the process ends only through the platform's
 * exit.
 */
#include "app/app.h"

#include <QCloseEvent>
#include <QImageReader>
#include <stdexcept>

#include "board/lecteur_carte.h"
#include "chart/axes.h"
#include "chart/figure.h"
#include "widgets/canevas.h"
#include "widgets/grille.h"

// Null until the constructor sets it; the destructor clears it only if it still points at that
// instance.
App* app = nullptr;
double scaleFactor = 1.0;

// The platform value is taken by value and moved into the member.
App::App(Plateforme plateforme_) : QMainWindow(nullptr), plateforme(std::move(plateforme_)) {
  initialiser_etat();
  // Pictures must exist before the window and dashboard steps: configurer_fenetre copies
  // image_deco, and the dashboard buttons are built from the icone_* pixmaps.
  charger_images();
  configurer_fenetre();
  // The chart comes before the dashboard because the dashboard hands `ax` the logo's area.
  construire_graphique();
  construire_tableau_de_bord();
  // The link's worker posts its widget work to the GUI thread; the event loop serves it
  // only once the constructor has returned and `app` is set.
  app = this;
  demarrer_liaison();
  // The strip changes size with the window's width and moves with its height: both redraw.
  connect(canvas_deco, &Canevas::redimensionne, this, [this] { on_resize(); });
  // The filter calls on_resize on Move events of this cell. That covers a height change, which
  // moves the strip without resizing it.
  cellule_de(canvas_deco)->installEventFilter(this);
}

App::~App() {
  // Only tests destroy the App: the program itself ends by an immediate exit.
  thread_acquisition.reset();
  // fig and ax are plain pointers owned by App and freed here. The widgets are freed by Qt through
  // their parents.
  delete ax;
  delete fig;
  // A newer App that has already replaced the pointer keeps it.
  if (app == this) app = nullptr;
}

// Each setting gets its default first, then the live field copies it, so both start equal. For
// example, the factor 60 goes with the unit "minute(s)".
void App::initialiser_etat() {
  titre_graphique_defaut = QStringLiteral("Température en fonction du temps");
  delta_t_defaut = 1;
  valeur_duree_saisie_defaut = 0;
  facteur_conversion_defaut = 60;
  unite_saisie_defaut = QStringLiteral("minute(s)");
  temperature_maxi_defaut = QStringLiteral("100");
  temperature_mini_defaut = QStringLiteral("0");
  taille_titre_graphique_defaut = 26;
  couleur_titre_graphique_defaut = QStringLiteral("#FFAE00");
  legende1_defaut = QString();
  legende2_defaut = QString();
  legende3_defaut = QString();
  couleur_courbe1_defaut = QStringLiteral("#f43d50");
  couleur_courbe2_defaut = QStringLiteral("#0070c0");
  couleur_courbe3_defaut = QStringLiteral("#00c800");
  taille_legende_defaut = 14;
  epaisseur_trait_defaut = 2;
  croix_defaut = QStringLiteral("off");

  titre_graphique = titre_graphique_defaut;
  delta_t = delta_t_defaut;
  valeur_duree_saisie = valeur_duree_saisie_defaut;
  facteur_conversion = facteur_conversion_defaut;
  unite_saisie = unite_saisie_defaut;
  temperature_maxi = temperature_maxi_defaut;
  temperature_mini = temperature_mini_defaut;
  taille_titre_graphique = taille_titre_graphique_defaut;
  couleur_titre_graphique = couleur_titre_graphique_defaut;
  legende1 = legende1_defaut;
  legende2 = legende2_defaut;
  legende3 = legende3_defaut;
  couleur_courbe1 = couleur_courbe1_defaut;
  couleur_courbe2 = couleur_courbe2_defaut;
  couleur_courbe3 = couleur_courbe3_defaut;
  taille_legende = taille_legende_defaut;
  epaisseur_trait = epaisseur_trait_defaut;
  croix = croix_defaut;

  // The cross thickness has no default counterpart and is set directly.
  epaisseur_croix = 1;
}

// The path is relative, so it resolves against the current working directory. On failure, the
// message carries both the path and the reader's own error text.
QImage App::charger_image(const QString& fichier) {
  const QString chemin = QStringLiteral("images/") + fichier;
  QImageReader lecteur(chemin);
  QImage image = lecteur.read();
  if (image.isNull())
    throw std::runtime_error(
        QStringLiteral("image introuvable ou illisible : %1 (%2)").arg(chemin, lecteur.errorString()).toStdString());
  return image;
}

void App::charger_images() {
  // Scales to exactly width by height, ignoring the aspect ratio, with smooth filtering.
  auto image_affichee = [](const QString& fichier, int largeur, int hauteur) {
    return QPixmap::fromImage(
        charger_image(fichier).scaled(largeur, hauteur, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  };
  // Decoded and resized once; reused for the whole run.
  auto icone_tableau = [&](const QString& fichier) { return image_affichee(fichier, 76, 76); };

  logo = image_affichee(QStringLiteral("logo.png"), 80, 80);
  // The start-up logo keeps its native size. The strip picture stays a full-size QImage because
  // on_resize rescales it to the window width on every redraw.
  logo_init = QPixmap::fromImage(charger_image(QStringLiteral("logo_init.png")));
  image_deco = charger_image(QStringLiteral("deco.png"));
  icone_acquisition_actif = icone_tableau(QStringLiteral("btn_acquisition_actif.png"));
  icone_acquisition_desactive = icone_tableau(QStringLiteral("btn_acquisition_desactive.png"));
  icone_stop_actif = icone_tableau(QStringLiteral("btn_stop_actif.png"));
  icone_options_actif = icone_tableau(QStringLiteral("btn_options_actif.png"));
  icone_options_desactive = icone_tableau(QStringLiteral("btn_options_desactive.png"));
  icone_effacer_actif = icone_tableau(QStringLiteral("btn_effacer_actif.png"));
  icone_effacer_desactive = icone_tableau(QStringLiteral("btn_effacer_desactive.png"));
  icone_exporter_actif = icone_tableau(QStringLiteral("btn_exporter_actif.png"));
  icone_exporter_desactive = icone_tableau(QStringLiteral("btn_exporter_desactive.png"));
  logo_point_exclamation = image_affichee(QStringLiteral("logo_info_fonce.png"), 32, 32);
  logo_options = image_affichee(QStringLiteral("logo_options.png"), 60, 58);
  logo_info = image_affichee(QStringLiteral("logo_info_clair.png"), 64, 64);
}

void App::closeEvent(QCloseEvent* event) {
  // The close button only asks; the answer decides whether the process ends.
  event->ignore();
  fermer_application();
}
