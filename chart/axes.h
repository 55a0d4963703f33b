#pragma once
// The one axes of the live chart, over QCustomPlot, with the operations the chart
// configuration needs: title, labels, font sizes in points, grids, ranges, curves and
// legend. Sizes are given in points and drawn at 100 pixels per inch, like the figure.
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "chart/cache_courbe.h"
#include "chart/donnees_graphique.h"
#include "widgets/polices.h"

class QCustomPlot;
class QCPTextElement;
class QCPLegend;
class CourbeReduite;

struct StyleCourbe {
  QColor couleur;
  QString label;
  double largeur_pt = 2;
  bool croix = false;  // "+" markers and no line
  double taille_marqueur_pt = 3;
  double epaisseur_marqueur_pt = 1;
};

// How far the title's ink reaches past the left and the right edge of the figure as it was
// last drawn, `largeur` logical pixels wide, in logical pixels (0 where it stays inside).
// Wider than the figure, the title is cut there; a saved picture widens to hold it.
struct DebordTitre {
  int gauche = 0, droite = 0;
};
DebordTitre debord_titre(const QCustomPlot* plot, int largeur);

class Axes {
 public:
  explicit Axes(QCustomPlot* plot);

  void clear();
  void set_title(const QString& texte, const QColor& couleur, double taille_pt, bool gras, double pad_pt);
  void set_title_size(double taille_pt);
  void set_xlabel(const QString& texte, double taille_pt, double labelpad_pt);
  void set_ylabel(const QString& texte, double taille_pt, double labelpad_pt);
  void set_label_size(double taille_pt);
  // What lies over the chart's widget (in its pixels), which the value-axis label keeps
  // clear of: the label's font shrinks until the label lies below it and along the axes.
  void set_zone_couverte(std::function<QRect()> zone);
  void set_tick_size(double taille_pt);
  void grid_major(bool visible);
  void grid_minor(bool visible, const QColor& couleur, double opacite, double largeur_pt);
  void minorticks_on();
  void set_xlim(double mini, double maxi);
  void set_ylim(double mini, double maxi);
  // Curve `indice` (0 to 2) of the series, its first n samples; what is kept of it
  // between redraws stays with the axes.
  CourbeReduite* plot(const DonneesGraphique* donnees, int indice, size_t n, const StyleCourbe& style);
  // Forgets what is kept of the curves: the next draw folds and strokes them anew (from
  // the series' summaries, which stay).
  void oublier_courbes();
  // Times a curve's kept picture was drawn from nothing, all curves together (for tests).
  size_t dessins_entiers() const;
  // The full-size pictures held: one per shown curve, and the curves' shared draft.
  int images_gardees() const;
  // Legend inside the axes, upper right, listing the drawn curves whose label is not empty.
  void legend(double taille_pt);
  void supprimer_legende();
  // Draws the chart now. When nothing but the curves, the legend and the title's text
  // changed since the last full draw, only their layer is drawn again over the cached rest.
  void dessiner();

  // What is drawn, for tests and the hover.
  QString titre() const;
  QColor couleur_titre() const;
  double taille_titre_pt() const { return taille_titre_; }
  bool titre_gras() const;
  QString xlabel() const;
  QString ylabel() const;
  double taille_labels_pt() const { return taille_labels_; }
  double taille_graduations_pt() const { return taille_graduations_; }
  double taille_legende_pt() const { return taille_legende_; }
  bool grille_majeure() const;
  bool grille_mineure() const;
  bool graduations_mineures() const;
  double xmin() const;
  double xmax() const;
  double ymin() const;
  double ymax() const;
  const std::vector<CourbeReduite*>& courbes() const { return courbes_; }
  bool a_legende() const;
  // Labels of the legend's entries, in order.
  QStringList entrees_legende() const;
  QCustomPlot* canvas() const { return plot_; }

 private:
  QCustomPlot* plot_;
  QCPTextElement* titre_ = nullptr;
  std::vector<CourbeReduite*> courbes_;  // those drawn, in order
  CourbeReduite* reserve_[3] = {};       // owned by the plot
  bool legende_demandee_ = false;
  CacheCourbe caches_[3];
  std::shared_ptr<QImage> brouillon_ = std::make_shared<QImage>();
  double taille_titre_ = 0, taille_labels_ = 0, taille_graduations_ = 0, taille_legende_ = 0;
  bool grille_mineure_ = false, graduations_mineures_ = false;
  double xmin_ = 0, xmax_ = 1, ymin_ = 0, ymax_ = 1;
  QString signature_dessinee_;
  // What the curves' layer shows besides the curves' pictures, as last drawn.
  QString contenu_dessine_;
  QString contenu_couche() const;
  QFont police_ylabel_;  // as asked; the label may be drawn smaller
  std::function<QRect()> zone_couverte_;
  QString signature() const;
  void ajuster_ylabel();
};
