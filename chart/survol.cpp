// Hover annotations on the chart and the enlarged view.
#include <qcustomplot.h>

#include <QFrame>
#include <QGridLayout>
#include <QLabel>

#include "app/app.h"
#include "chart/axes.h"
#include "chart/curseur.h"
#include "chart/info_graphique.h"
#include "widgets/grille.h"

void App::affiche_curseur_tooltip() {
  // The previous cursor goes with its annotation; there is nothing here that may fail.
  const bool annotation_affichee = crs && crs->annotation_dessinee();
  delete crs;
  crs = new Curseur(canvas_graphique, ax->courbes(), [this](SelectionSurvol& sel) { info_graphique(sel); });
  if (annotation_affichee) crs->layer()->replot();
}

void App::info_graphique(SelectionSurvol& sel) {
  sel.texte = texte_info_graphique(sel.temps, sel.temperature, facteur_conversion, unite_saisie);
}

void App::agrandir_graphique(QMouseEvent*) {
  setWindowOpacity(0);
  if (!graphique_zoom) {
    retirer_grille(tableau_de_bord);
    placer_grille(grille_fenetre, frame_graphique, 0, 0, {20, 20, 20, 20});
    image_logo->move(30, 30);
    graphique_zoom = true;
  } else {
    placer_grille(grille_fenetre, tableau_de_bord, 1, 0, {50, 50, 0, 7}, Qt::AlignHCenter);
    placer_grille(grille_fenetre, frame_graphique, 0, 0, {30, 30, 30, 10});
    image_logo->move(40, 40);
    graphique_zoom = false;
  }
  setWindowOpacity(1);
}
