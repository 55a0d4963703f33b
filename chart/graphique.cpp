// The live chart: its configuration from the settings and the full redraw from the series.
#include <qcustomplot.h>

#include "app/app.h"
#include "chart/axes.h"
#include "chart/courbe_reduite.h"
#include "export/texte_xml.h"

namespace {

// The title and legends as every drawing shows them, on screen and in each image format:
// without what XML forbids (the SVG cannot hold it, so no format draws it), and with tabs
// and line ends as blanks, since each paint device would space a tab its own way.
QString texte_dessine(const QString& texte) {
  // The XML filter works on UTF-8 bytes, and fromStdString reads its result back as UTF-8.
  const QByteArray utf8 = texte.toUtf8();
  QString propre = QString::fromStdString(
      sans_caracteres_interdits_xml(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size()))));
  // Each of these characters becomes exactly one blank, so the text keeps its length.
  for (QChar& c : propre)
    if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) c = QLatin1Char(' ');
  return propre;
}

}  // namespace

void App::configuration_graphique() {
  ax->set_title(texte_dessine(titre_graphique), QColor(couleur_titre_graphique), taille_titre_graphique + font_factor,
                true, 30);
  // Only the exact setting "seconde(s)" gives seconds; every other value labels the axis in
  // minutes.
  const QString unite = unite_saisie == QStringLiteral("seconde(s)") ? QStringLiteral("s") : QStringLiteral("min");
  ax->set_xlabel(QStringLiteral("Temps (") + unite + QStringLiteral(")"), 16 + font_factor, 15);
  ax->set_ylabel(QStringLiteral("Température (°C)"), 16 + font_factor, 30);
  ax->set_tick_size(10 + font_factor);
  ax->grid_major(true);
  ax->grid_minor(true, QColor(QStringLiteral("#333333")), 0.6, 0.5);
  ax->minorticks_on();
  ax->set_ylim(temperature_mini.toDouble(), temperature_maxi.toDouble());
  // The range is divided by the same factor as the times in mettre_a_jour_donnees, so the axis and
  // the curves share one unit: a duration of 3600 with a factor of 60 gives a range up to 60.
  ax->set_xlim(0, static_cast<double>(duree_totale) / facteur_conversion);
  // The chart shows either solid lines without markers or "+" markers without lines. The markers'
  // thickness (2 above a line width of 3, 1 otherwise) is set only in the second case; otherwise
  // it keeps its last value.
  if (croix == QStringLiteral("off")) {
    ligne = QStringLiteral("solid");
    point = QString();
  } else {
    ligne = QString();
    point = QStringLiteral("+");
    epaisseur_croix = epaisseur_trait > 3 ? 2 : 1;
  }
}

namespace {

StyleCourbe style_courbe(const App& a, const QString& couleur, const QString& label) {
  StyleCourbe style;
  style.couleur = QColor(couleur);
  style.label = texte_dessine(label);
  style.largeur_pt = a.epaisseur_trait;
  // This is true only when configuration_graphique chose markers, which is why
  // mise_a_jour_graphique calls it before any curve is plotted.
  style.croix = a.point == QStringLiteral("+");
  // Markers are 1.5 times the line width: 3 pt for a 2 pt line.
  style.taille_marqueur_pt = a.epaisseur_trait * 1.5;
  style.epaisseur_marqueur_pt = a.epaisseur_croix;
  return style;
}

}  // namespace

void App::afficher_points_courbe_1(const std::vector<double>& liste_temps) {
  // The count is bounded by both the times and this series, so the curve never uses a sample that
  // one of them lacks.
  const size_t n = std::min(liste_temps.size(), donnees_graphique.temperatures[0].size());
  ax->plot(&donnees_graphique, 0, n, style_courbe(*this, couleur_courbe1, legende1));
}

void App::afficher_points_courbe_2(const std::vector<double>& liste_temps) {
  const size_t n = std::min(liste_temps.size(), donnees_graphique.temperatures[1].size());
  ax->plot(&donnees_graphique, 1, n, style_courbe(*this, couleur_courbe2, legende2));
}

void App::afficher_points_courbe_3(const std::vector<double>& liste_temps) {
  const size_t n = std::min(liste_temps.size(), donnees_graphique.temperatures[2].size());
  ax->plot(&donnees_graphique, 2, n, style_courbe(*this, couleur_courbe3, legende3));
}

namespace {

// Brings the chart's copy of the series up to date: only new samples are converted,
// unless the series were emptied or the time unit changed.
void mettre_a_jour_donnees(DonneesGraphique& d, const App& a) {
  // The copy is rebuilt when the series were reset, the unit changed, or it holds more times than
  // the measurements. Bumping version tells what the chart keeps of the curves that it is stale.
  if (d.generation != a.generation_series || d.facteur != a.facteur_conversion ||
      d.liste_temps.size() > a.mesure_temps.size()) {
    d.liste_temps.clear();
    for (auto& serie : d.temperatures) serie.clear();
    d.generation = a.generation_series;
    d.facteur = a.facteur_conversion;
    ++d.version;
  }
  const double facteur = a.facteur_conversion;
  // Conversion starts after the last time already converted, so each redraw converts only the new
  // times.
  for (size_t i = d.liste_temps.size(); i < a.mesure_temps.size(); ++i)
    d.liste_temps.push_back(static_cast<double>(a.mesure_temps[i]) / facteur);
  const std::vector<double>* sources[3] = {&a.mesure_temperature1, &a.mesure_temperature2, &a.mesure_temperature3};
  for (int k = 0; k < 3; ++k) {
    // A series is copied no further than the times, so each temperature has a time. With 10 times,
    // 8 source values and 5 already copied, values 5 to 7 are appended.
    const size_t fin = std::min(sources[k]->size(), d.liste_temps.size());
    // The min keeps the range from running backward when the copy already reaches fin.
    d.temperatures[k].insert(d.temperatures[k].end(), sources[k]->begin() + std::min(d.temperatures[k].size(), fin),
                             sources[k]->begin() + fin);
  }
}

}  // namespace

void App::mise_a_jour_graphique() {
  bool enregistrement_en_cours = false;
  {
    // The lock covers reading the measurements and the recording flag; the draw itself runs after
    // it is released, on the chart's own copy.
    std::lock_guard<std::mutex> verrou(verrou_mesures);
    ax->clear();
    configuration_graphique();
    mettre_a_jour_donnees(donnees_graphique, *this);
    const std::vector<double>& liste_temps = donnees_graphique.liste_temps;
    // With one unit, its curve always shows; with two or three, each curve follows its display
    // flag; any other count plots nothing.
    switch (nbr_calvimo) {
      case 1:
        afficher_points_courbe_1(liste_temps);
        break;
      case 2:
        if (affichage_courbe1) afficher_points_courbe_1(liste_temps);
        if (affichage_courbe2) afficher_points_courbe_2(liste_temps);
        break;
      case 3:
        if (affichage_courbe1) afficher_points_courbe_1(liste_temps);
        if (affichage_courbe2) afficher_points_courbe_2(liste_temps);
        if (affichage_courbe3) afficher_points_courbe_3(liste_temps);
        break;
      default:
        break;
    }
    enregistrement_en_cours = enregistrement;
  }
  // The legend is added only when at least one label is set.
  if (!legende1.isEmpty() || !legende2.isEmpty() || !legende3.isEmpty()) ax->legend(taille_legende + font_factor);
  ax->dessiner();
  // The cursor tooltip is left out while a recording runs.
  if (!enregistrement_en_cours) affiche_curseur_tooltip();
}
