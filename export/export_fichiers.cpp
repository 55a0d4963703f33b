// The three file exports: CSV, XLSX workbook and chart image. Each asks for a name, works
// on a copy of the series taken under the lock, and writes through a temporary file so a
// failure never harms the file it would have replaced.
#include <QIODevice>

#include "app/app.h"
#include "export/classeur_xlsx.h"
#include "export/copie_donnees.h"
#include "export/fichier_atomique.h"
#include "export/image_graphique.h"
#include "export/texte_csv.h"
#include "widgets/boite_message.h"

namespace {

const QString tous_les_fichiers = QStringLiteral("Tous les fichiers");

QString demander_nom(App& a, const QString& titre, const QList<TypeFichier>& types, const QString& extension) {
  if (!a.plateforme.dialogue_enregistrement) return {};
  return a.plateforme.dialogue_enregistrement->demander(&a, QStringLiteral("/"), titre, types, extension);
}

// Shown and left: nothing waits for its answer.
void montrer_echec_enregistrement(App& a) {
  auto* boite =
      new BoiteMessage(&a, FamilleBoite::fenetre_principale, QStringLiteral("Enregistrement impossible !"),
                       QStringLiteral("Le fichier est peut-être déjà ouvert ?\nAvez-vous les droits d'accès ?"), 20);
  boite->montrer();
}

}  // namespace

void App::exporter_csv() {
  const QString chemin = demander_nom(
      *this, QStringLiteral("Sélectionner un fichier"),
      {{QStringLiteral("Format CSV"), QStringLiteral("*.csv")}, {tous_les_fichiers, QStringLiteral("*.*")}},
      QStringLiteral(".csv"));
  if (chemin.isEmpty()) return;
  const DonneesExport donnees = copier_donnees_export(*this);
  const bool ecrit = ecrire_fichier_atomique(chemin, [&](QIODevice& fichier) {
    return ecrire_csv(donnees, [&](std::string_view morceau) {
      return fichier.write(morceau.data(), static_cast<qint64>(morceau.size())) == static_cast<qint64>(morceau.size());
    });
  });
  if (!ecrit) montrer_echec_enregistrement(*this);
}

void App::exporter_excel() {
  const QString chemin =
      demander_nom(*this, QStringLiteral("Enregistrer dans un fichier Excel"),
                   {{QStringLiteral("Excel"), QStringLiteral("*.xlsx")}, {tous_les_fichiers, QStringLiteral("*.*")}},
                   QStringLiteral(".xlsx"));
  if (chemin.isEmpty()) return;
  const DonneesExport donnees = copier_donnees_export(*this);
  // A chart without series is not written: no temporary file for it either.
  const bool ecrit = !donnees.colonnes.empty() && ecrire_par_fichier_temporaire(chemin, [&](const QString& temporaire) {
    return ecrire_classeur_xlsx(temporaire.toStdString(), donnees);
  });
  if (!ecrit) montrer_echec_enregistrement(*this);
}

void App::enregistrer_graphique() {
  const QString chemin = demander_nom(*this, QStringLiteral("Enregistrer le graphique sous"),
                                      {{QStringLiteral("Image au format PNG"), QStringLiteral("*.png")},
                                       {QStringLiteral("Image au format JPG"), QStringLiteral("*.jpg")},
                                       {QStringLiteral("Image au format SVG"), QStringLiteral("*.svg")},
                                       {QStringLiteral("Document au format PDF"), QStringLiteral("*.pdf")},
                                       {tous_les_fichiers, QStringLiteral("*.*")}},
                                      QStringLiteral(".png"));
  if (chemin.isEmpty()) return;
  // The figure is drawn off-screen at its export size: the live chart keeps its own.
  if (!enregistrer_image_graphique(canvas_graphique, chemin)) montrer_echec_enregistrement(*this);
}
