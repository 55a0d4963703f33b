// Window set-up and layout: the chart area, the dashboard, the logo and the status strip.
#include <qcustomplot.h>

#include <QFrame>
#include <QGridLayout>
#include <QLabel>

#include "app/app.h"
#include "chart/axes.h"
#include "chart/curseur.h"
#include "chart/figure.h"
#include "widgets/canevas.h"
#include "widgets/grille.h"
#include "widgets/mes_boutons.h"
#include "widgets/placement.h"

void App::configurer_fenetre() {
  // The object name makes the "#fond" selector style only this widget, not its children.
  auto* centre = new QWidget(this);
  centre->setObjectName(QStringLiteral("fond"));
  centre->setStyleSheet(QStringLiteral("#fond { background: %1; }").arg(couleur_fond));
  setCentralWidget(centre);
  // Row 0 (the chart) takes all spare height; row 1 (the dashboard) takes none. The strip later
  // goes in row 2.
  grille_fenetre = new QGridLayout(centre);
  grille_fenetre->setContentsMargins(0, 0, 0, 0);
  grille_fenetre->setSpacing(0);
  grille_fenetre->setColumnStretch(0, 1);
  grille_fenetre->setRowStretch(0, 1);
  grille_fenetre->setRowStretch(1, 0);

  setWindowTitle(QStringLiteral("Calvimo"));
  // 1024 by 768, or the screen's available area where it is smaller (a small laptop screen
  // at a display scaling above 1): the chart gives up the room and the window stays whole
  // on the screen, with its dashboard and strip.
  const QSize taille = taille_tenant_dans_ecran(this, QSize(1024, 768));
  // Example: on a screen with 1280 by 700 available, the size comes back smaller, so the window is
  // fitted into the screen instead of centred at 1024 by 768.
  if (taille == QSize(1024, 768)) {
    appliquer_geometrie(this, center_fenetre_ecran(this, 1024, 768, devicePixelRatioF()));
  } else {
    placer_dans_ecran(this, taille);
  }
  // Every window then keeps its frame on the screen, once the window manager has framed it.
  garder_fenetres_dans_ecran();
  // The chosen size is also the floor, so the window cannot shrink below it.
  setMinimumSize(taille);
  QPalette palette_fond = palette();
  palette_fond.setColor(QPalette::Window, QColor(couleur_fond));
  setPalette(palette_fond);
  // Decoding through charger_image makes a missing or unreadable icon throw, as with the other
  // pictures. The icon itself is then built from the same path.
  const QImage icone = charger_image(QStringLiteral("logo.ico"));
  setWindowIcon(QIcon(QStringLiteral("images/logo.ico")));
  Q_UNUSED(icone);
  // Holds the full-size picture until on_resize scales it to the window width.
  image_deco_resize = image_deco;
}

void App::construire_graphique() {
  frame_graphique = new QFrame(centralWidget());
  frame_graphique->setObjectName(QStringLiteral("frame_graphique"));
  // The ID selector keeps the white background and square corners on the frame alone.
  frame_graphique->setStyleSheet(QStringLiteral("#frame_graphique { background: white; border-radius: 0px; }"));
  auto* grille_graphique = new QGridLayout(frame_graphique);
  grille_graphique->setContentsMargins(0, 0, 0, 0);
  grille_graphique->setColumnStretch(0, 1);
  grille_graphique->setRowStretch(0, 1);
  placer_grille(grille_fenetre, frame_graphique, 0, 0, {30, 30, 30, 10});

  canvas_graphique = new QCustomPlot(frame_graphique);
  fig = new Figure(canvas_graphique);
  ax = new Axes(canvas_graphique);
  // The cursor layer is prepared before the chart is configured. An immediate replot then draws
  // the chart before the event loop runs.
  Curseur::preparer_couche(canvas_graphique);
  configuration_graphique();
  canvas_graphique->replot(QCustomPlot::rpImmediateRefresh);
  // Only a left press opens the enlarged view; other buttons are ignored here.
  connect(canvas_graphique, &QCustomPlot::mousePress, this, [this](QMouseEvent* evenement) {
    if (evenement->button() == Qt::LeftButton) agrandir_graphique(evenement);
  });
  placer_grille(grille_graphique, canvas_graphique, 0, 0, {45, 30, 30, 20});
}

void App::construire_tableau_de_bord() {
  tableau_de_bord = new QFrame(centralWidget());
  tableau_de_bord->setObjectName(QStringLiteral("tableau_de_bord"));
  QPalette palette_tableau = tableau_de_bord->palette();
  palette_tableau.setColor(QPalette::Window, QColor(couleur_fond));
  tableau_de_bord->setPalette(palette_tableau);
  tableau_de_bord->setAutoFillBackground(true);
  auto* grille = new QGridLayout(tableau_de_bord);
  grille->setContentsMargins(0, 0, 0, 0);
  grille->setSpacing(0);
  // Columns 0, 1, 4 and 5 share the spare width equally. Column 2, which holds the temperature
  // frame, takes none.
  for (int colonne : {0, 1, 4, 5}) grille->setColumnStretch(colonne, 1);
  placer_grille(grille_fenetre, tableau_de_bord, 1, 0, {50, 50, 0, 7}, Qt::AlignHCenter);

  const QString gris = QStringLiteral("#525252");
  // Each active button shares its cell with its grey, inactive twin. Which one shows is switched
  // with grid and grid_remove.
  btn_stop_actif = new Mes_Boutons(tableau_de_bord, QStringLiteral("Stop"), icone_stop_actif, 0, 0,
                                   [this] { stop_enregistrement(); });
  btn_acquisition_actif = new Mes_Boutons(tableau_de_bord, QStringLiteral("Acquisition"), icone_acquisition_actif, 0, 0,
                                          [this] { acquisition(); });
  btn_acquisition_desactive =
      new Mes_Boutons(tableau_de_bord, QStringLiteral("Acquisition"), icone_acquisition_desactive, 0, 0, {}, gris);
  btn_options_actif = new Mes_Boutons(tableau_de_bord, QStringLiteral("Options"), icone_options_actif, 0, 1,
                                      [this] { toplevel_options(); });
  btn_options_desactive =
      new Mes_Boutons(tableau_de_bord, QStringLiteral("Options"), icone_options_desactive, 0, 1, {}, gris);
  btn_effacer_desactive =
      new Mes_Boutons(tableau_de_bord, QStringLiteral("Effacer"), icone_effacer_desactive, 0, 4, {}, gris);
  btn_effacer_actif = new Mes_Boutons(tableau_de_bord, QStringLiteral("Effacer"), icone_effacer_actif, 0, 4,
                                      [this] { effacer_mesures(); });
  // Nothing is recorded yet, so clearing starts hidden behind its grey twin.
  btn_effacer_actif->grid_remove();
  btn_exporter_desactive =
      new Mes_Boutons(tableau_de_bord, QStringLiteral("Exporter"), icone_exporter_desactive, 0, 5, {}, gris);
  // No callback is given; its left presses are caught by the window's event filter instead.
  btn_exporter_actif = new Mes_Boutons(tableau_de_bord, QStringLiteral("Exporter"), icone_exporter_actif, 0, 5);
  // The export menu opens at the pointer of the press itself.
  btn_exporter_actif->installEventFilter(this);
  btn_exporter_actif->grid_remove();

  frame_temperatures = new QFrame(tableau_de_bord);
  frame_temperatures->setObjectName(QStringLiteral("frame_temperatures"));
  frame_temperatures->setStyleSheet(QStringLiteral("#frame_temperatures { background: %1; }").arg(couleur_fond));
  // The fixed 366 by 100 area holds the value buttons for one, two or three probes.
  frame_temperatures->setFixedSize(366, 100);
  placer_grille(grille, frame_temperatures, 0, 2, {});

  // The logo sits outside the grid, on the central widget at (40, 40), raised above the chart
  // frame.
  image_logo = new QLabel(centralWidget());
  image_logo->setPixmap(logo);
  image_logo->setStyleSheet(QStringLiteral("background: white;"));
  image_logo->setFixedSize(logo.size());
  image_logo->move(40, 40);
  image_logo->raise();
  // The value-axis label stays clear of the logo, wherever the view puts it.
  ax->set_zone_couverte(
      [this] { return QRect(canvas_graphique->mapFrom(centralWidget(), image_logo->pos()), image_logo->size()); });

  canvas_deco = new Canevas(centralWidget());
  canvas_deco->setFixedHeight(30);
  placer_grille(grille_fenetre, canvas_deco, 2, 0, {}, Qt::AlignBottom);
}

bool App::eventFilter(QObject* objet, QEvent* evenement) {
  if (canvas_deco && objet == cellule_de(canvas_deco) && evenement->type() == QEvent::Move) on_resize();
  // The left press opens the export menu and is consumed, so the button does not also handle it.
  // Other events pass on.
  if (objet == btn_exporter_actif && evenement->type() == QEvent::MouseButtonPress) {
    auto* clic = static_cast<QMouseEvent*>(evenement);
    if (clic->button() == Qt::LeftButton) {
      menu_contextuel_exporter(clic);
      return true;
    }
  }
  return QMainWindow::eventFilter(objet, evenement);
}

// Relies on the global `app`, which is set only when the App constructor returns.
void centrer_toplevel(QWidget* toplevel_a_centrer, int width_toplevel, int height_toplevel) {
  centrer_sur(toplevel_a_centrer, app, width_toplevel, height_toplevel, scaleFactor);
}
