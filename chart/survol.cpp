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
  // The annotation shown goes; there is nothing here that may fail.
  if (crs)
    crs->suivre(ax->courbes());
  else
    crs = new Curseur(canvas_graphique, ax->courbes(), [this](SelectionSurvol& sel) { info_graphique(sel); });
}

void App::info_graphique(SelectionSurvol& sel) {
  sel.texte = texte_info_graphique(sel.temps, sel.temperature, facteur_conversion, unite_saisie);
}

namespace {

// Holds the chart's own redraw on resize while the layout moves it in several steps
// (new padding in the old cell, then the new cell): it is drawn once, at its last size.
class RedessinRetenu : public QObject {
 public:
  explicit RedessinRetenu(QCustomPlot* plot) : plot_(plot), taille_(plot->size()) { plot_->installEventFilter(this); }
  ~RedessinRetenu() override {
    plot_->removeEventFilter(this);
    if (plot_->size() == taille_) return;
    plot_->setViewport(plot_->rect());
    plot_->replot(QCustomPlot::rpQueuedRefresh);
  }
  bool eventFilter(QObject* objet, QEvent* evenement) override {
    return objet == plot_ && evenement->type() == QEvent::Resize;
  }

 private:
  QCustomPlot* plot_;
  QSize taille_;
};

}  // namespace

void App::agrandir_graphique(QMouseEvent*) {
  setWindowOpacity(0);
  {
    RedessinRetenu retenu(canvas_graphique);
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
    // The new layout now, not at the next idle moment.
    grille_fenetre->activate();
  }
  setWindowOpacity(1);
}
