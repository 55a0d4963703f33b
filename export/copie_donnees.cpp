#include "export/copie_donnees.h"

#include <mutex>

#include "app/app.h"

DonneesExport copier_donnees_export(App& a) {
  // The probe count and the curve flags change only on the GUI thread: no lock for them.
  const std::array<bool, 3> affichage = {a.affichage_courbe1, a.affichage_courbe2, a.affichage_courbe3};
  DonneesExport d;
  {
    std::lock_guard<std::mutex> verrou(a.verrou_mesures);
    d = selectionner_colonnes(a.nbr_calvimo, a.mesure_temps,
                              {&a.mesure_temperature1, &a.mesure_temperature2, &a.mesure_temperature3}, affichage);
  }
  const QString* couleurs[] = {&a.couleur_courbe1, &a.couleur_courbe2, &a.couleur_courbe3};
  for (ColonneExport& c : d.colonnes) c.couleur = couleurs[c.numero - 1]->toStdString();
  d.titre = a.titre_graphique.toStdString();
  d.temperature_mini = a.temperature_mini.toStdString();
  d.temperature_maxi = a.temperature_maxi.toStdString();
  return d;
}
