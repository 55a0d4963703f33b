#include "export/classeur_xlsx.h"

#include <xlsxwriter.h>

#include <QDir>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>

#include "export/texte_xml.h"

namespace {

constexpr const char* nom_feuille = "Calvimo";
constexpr lxw_row_t premiere_ligne_donnees = 6;  // row 7
constexpr lxw_col_t colonne_temps = 1;           // column B
// The writer's chart is 480 x 288 pixels before scaling.
constexpr double largeur_graphique = 600, hauteur_graphique = 500;

lxw_color_t couleur_lxw(const std::string& texte, lxw_color_t defaut) {
  if (texte.size() != 7 || texte[0] != '#') return defaut;
  unsigned valeur = 0;
  auto [fin, erreur] = std::from_chars(texte.data() + 1, texte.data() + 7, valeur, 16);
  if (erreur != std::errc() || fin != texte.data() + 7) return defaut;
  // 0 means "no colour" to the writer; black has its own code.
  return valeur == 0 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : valeur;
}

std::string lettre_colonne(lxw_col_t colonne) {
  return std::string(1, static_cast<char>('A' + colonne));
}

std::string plage(lxw_col_t colonne, size_t nombre) {
  const std::string lettre = lettre_colonne(colonne);
  return std::string("=") + nom_feuille + "!$" + lettre + "$7:$" + lettre + "$" + std::to_string(nombre + 6);
}

// Sets a row's height before its cells are written. In constant-memory mode the writer
// keeps that height only in the streamed sheet, and at close lays the pictures out as if
// every row had the default height: the logo would stretch over row 3. So the height also
// goes into the row table the writer fills when it is not streaming, where that layout
// looks; a streaming sheet never writes that table out.
bool regler_hauteur_ligne(lxw_worksheet* feuille, lxw_row_t ligne, double hauteur) {
  if (worksheet_set_row(feuille, ligne, hauteur, nullptr) != LXW_NO_ERROR) return false;
  const uint8_t en_flux = feuille->optimize;
  feuille->optimize = LXW_FALSE;
  const lxw_error erreur = worksheet_set_row(feuille, ligne, hauteur, nullptr);
  feuille->optimize = en_flux;
  return erreur == LXW_NO_ERROR;
}

// The title is the user's text, shown as typed. The writer reads a name that starts with
// "=" as a cell reference: such a title is handed over with a blank in place of its "=",
// which is put back in the writer's own copy. XML has no place for control characters
// other than tab and line ends: they are left out.
void regler_titre(lxw_chart* graphique, const std::string& titre) {
  std::string texte = sans_caracteres_interdits_xml(titre);
  const bool egal = !texte.empty() && texte[0] == '=';
  if (egal) texte[0] = ' ';
  chart_title_set_name(graphique, texte.c_str());
  if (egal && graphique->title.name) graphique->title.name[0] = '=';
}

// The writer prints a warning of its own on a missing or foreign picture: look first.
bool est_une_image(const std::string& chemin) {
  std::ifstream fichier(chemin, std::ios::binary);
  unsigned char debut[8] = {};
  if (!fichier.read(reinterpret_cast<char*>(debut), sizeof debut)) return false;
  const bool png = debut[0] == 0x89 && debut[1] == 'P' && debut[2] == 'N' && debut[3] == 'G';
  const bool jpeg = debut[0] == 0xFF && debut[1] == 0xD8;
  const bool gif = debut[0] == 'G' && debut[1] == 'I' && debut[2] == 'F';
  const bool bmp = debut[0] == 'B' && debut[1] == 'M';
  return png || jpeg || gif || bmp;
}

bool construire(lxw_workbook* classeur, const DonneesExport& d, const std::string& chemin_logo) {
  lxw_worksheet* feuille = workbook_add_worksheet(classeur, nom_feuille);
  if (!feuille) return false;

  lxw_format* fusion_format = workbook_add_format(classeur);
  format_set_bold(fusion_format);
  format_set_border(fusion_format, LXW_BORDER_MEDIUM);
  format_set_border_color(fusion_format, 0x969696);
  format_set_align(fusion_format, LXW_ALIGN_CENTER);
  format_set_align(fusion_format, LXW_ALIGN_VERTICAL_CENTER);
  format_set_font_size(fusion_format, 22);
  format_set_font_color(fusion_format, 0xFFAE00);

  lxw_chart* graphique = workbook_add_chart(classeur, LXW_CHART_SCATTER_SMOOTH);
  if (!graphique) return false;

  // Row sizes before the row's cells: rows are final once written.
  if (!regler_hauteur_ligne(feuille, 2, 30)) return false;
  const lxw_col_t derniere_large = static_cast<lxw_col_t>(colonne_temps + std::clamp(d.nbr_calvimo, 1, 3));
  if (worksheet_set_column(feuille, colonne_temps, derniere_large, 18, nullptr) != LXW_NO_ERROR) return false;
  if (worksheet_merge_range(feuille, 2, 1, 2, 15, nom_feuille, fusion_format) != LXW_NO_ERROR) return false;

  if (!est_une_image(chemin_logo)) return false;
  lxw_image_options logo = {};
  logo.x_offset = 10;
  logo.y_offset = 2;
  if (worksheet_insert_image_opt(feuille, 1, 1, chemin_logo.c_str(), &logo) != LXW_NO_ERROR) return false;

  lxw_format* style_titre = workbook_add_format(classeur);
  format_set_align(style_titre, LXW_ALIGN_CENTER);
  format_set_bold(style_titre);
  lxw_format* style_cellule = workbook_add_format(classeur);
  format_set_align(style_cellule, LXW_ALIGN_CENTER);

  if (worksheet_write_string(feuille, 5, colonne_temps, "Temps (s)", style_titre) != LXW_NO_ERROR) return false;
  for (size_t j = 0; j < d.colonnes.size(); ++j) {
    const std::string entete = d.nbr_calvimo > 1 ? "Température " + std::to_string(d.colonnes[j].numero) + " (°C)"
                                                 : std::string("Température (°C)");
    const auto colonne = static_cast<lxw_col_t>(colonne_temps + 1 + j);
    if (worksheet_write_string(feuille, 5, colonne, entete.c_str(), style_titre) != LXW_NO_ERROR) return false;
  }

  // One row at a time: the writer streams each finished row to its temporary file.
  const size_t n = d.nombre_echantillons();
  for (size_t i = 0; i < n; ++i) {
    const auto ligne = static_cast<lxw_row_t>(premiere_ligne_donnees + i);
    if (ligne < premiere_ligne_donnees) return false;  // beyond what a row number holds
    if (worksheet_write_number(feuille, ligne, colonne_temps, static_cast<double>(d.temps[i]), style_cellule) !=
        LXW_NO_ERROR)
      return false;
    for (size_t j = 0; j < d.colonnes.size(); ++j) {
      const auto colonne = static_cast<lxw_col_t>(colonne_temps + 1 + j);
      if (worksheet_write_number(feuille, ligne, colonne, d.colonnes[j].valeurs[i], style_cellule) != LXW_NO_ERROR)
        return false;
    }
  }

  regler_titre(graphique, d.titre);
  chart_axis_set_name(graphique->x_axis, "Temps (s)");
  chart_axis_major_gridlines_set_visible(graphique->x_axis, LXW_TRUE);
  chart_axis_set_min(graphique->x_axis, 0);
  chart_axis_set_name(graphique->y_axis, "Température (°C)");
  double borne = 0;
  if (lire_borne(d.temperature_mini, borne)) chart_axis_set_min(graphique->y_axis, borne);
  if (lire_borne(d.temperature_maxi, borne)) chart_axis_set_max(graphique->y_axis, borne);

  const std::string x = plage(colonne_temps, n);
  for (size_t j = 0; j < d.colonnes.size(); ++j) {
    const std::string y = plage(static_cast<lxw_col_t>(colonne_temps + 1 + j), n);
    lxw_chart_series* serie = chart_add_series(graphique, x.c_str(), y.c_str());
    if (!serie) return false;
    if (d.nbr_calvimo > 1) {
      const std::string nom = "Température " + std::to_string(d.colonnes[j].numero);
      chart_series_set_name(serie, nom.c_str());
    }
    lxw_chart_line trait = {};
    trait.color = couleur_lxw(d.colonnes[j].couleur, LXW_COLOR_BLACK);
    chart_series_set_line(serie, &trait);
  }

  lxw_chart_options place = {};
  place.x_offset = 20;
  place.y_offset = 10;
  place.x_scale = largeur_graphique / 480.0;
  place.y_scale = hauteur_graphique / 288.0;
  return worksheet_insert_chart_opt(feuille, 5, 6, graphique, &place) == LXW_NO_ERROR;
}

}  // namespace

bool lire_borne(const std::string& texte, double& valeur) {
  const size_t debut = texte.find_first_not_of(" \t");
  const size_t fin = texte.find_last_not_of(" \t");
  if (debut == std::string::npos) return false;
  const char* premier = texte.data() + debut;
  if (*premier == '+') ++premier;  // from_chars takes no plus sign
  const char* dernier = texte.data() + fin + 1;
  double lu = 0;
  auto [arret, erreur] = std::from_chars(premier, dernier, lu);
  if (erreur != std::errc() || arret != dernier || !std::isfinite(lu)) return false;
  valeur = lu;
  return true;
}

bool ecrire_classeur_xlsx(const std::string& chemin, const DonneesExport& d, const std::string& chemin_logo) {
  if (d.colonnes.empty()) return false;

  // The writer's row files go to the system's temporary folder, not beside the target.
  const QByteArray dossier_temporaire = QDir::tempPath().toUtf8();
  lxw_workbook_options options = {};
  options.constant_memory = LXW_TRUE;
  options.tmpdir = const_cast<char*>(dossier_temporaire.constData());
  lxw_workbook* classeur = workbook_new_opt(chemin.c_str(), &options);
  if (!classeur) return false;

  const bool construit = construire(classeur, d, chemin_logo);
  // Closing writes the file and frees the workbook, also after a failed step.
  const bool ferme = workbook_close(classeur) == LXW_NO_ERROR;
  return construit && ferme;
}
