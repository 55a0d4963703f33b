// Texts typed into the settings dialog: the two temperature fields, the interval and
// duration fields, and the size boxes.
#include <QString>
#include <cmath>
#include <string>

#include "fuzz/fuzz_commun.h"
#include "settings/regles_options.h"

namespace {

bool chiffre(QChar c) { return c >= u'0' && c <= u'9'; }

bool que_des_chiffres(const QString& t) {
  for (QChar c : t)
    if (!chiffre(c)) return false;
  return true;
}

// Optional '-', digits, at most one '.', at least one digit.
bool forme_temperature(const QString& t) {
  int i = t.startsWith(u'-') ? 1 : 0, chiffres = 0, points = 0;
  for (; i < t.size(); ++i) {
    if (chiffre(t[i]))
      ++chiffres;
    else if (t[i] == u'.')
      ++points;
    else
      return false;
  }
  return chiffres > 0 && points <= 1;
}

void verifier_temperature(const QString& t) {
  const std::optional<double> lue = lire_temperature(t);
  if (!forme_temperature(t)) {
    VERIFIER(!lue);
    return;
  }
  // The C library's reading of the same text; beyond the doubles it is refused.
  const double attendue = std::strtod(t.toLatin1().constData(), nullptr);
  VERIFIER(lue.has_value() == std::isfinite(attendue));
  if (lue) VERIFIER(*lue == attendue);
}

void verifier_champs_nombres(const QString& t) {
  const bool filtre = filtre_chiffres(t);
  VERIFIER(filtre == (t.size() <= chiffres_maxi_saisie && que_des_chiffres(t)));

  for (int nbr = 1; nbr <= 3; ++nbr) {
    const int dt = intervalle_corrige(t, nbr);
    VERIFIER(dt >= 1 && dt <= 999999);
    if (nbr > 1) VERIFIER(dt >= 2 && dt % 2 == 0);
    if (!filtre) continue;
    const int n = t.isEmpty() ? 0 : t.toInt();
    const int attendu = nbr == 1 ? std::max(n, 1) : std::max(n == 999999 ? n - 1 : n + n % 2, 2);
    VERIFIER(dt == attendu);
  }

  for (int facteur : {1, 60}) {
    const std::optional<int64_t> duree = duree_en_secondes(t, facteur);
    if (!filtre) continue;
    VERIFIER(duree.has_value() == !t.isEmpty());
    if (!duree) continue;
    VERIFIER(*duree == static_cast<int64_t>(t.toInt()) * facteur);
    // Shown again in the field, it reads back the same.
    const QString affichee = texte_duree(*duree, facteur);
    VERIFIER(*duree == 0 ? affichee.isEmpty() : duree_en_secondes(affichee, facteur) == duree);
  }

  const std::optional<int> police = lire_taille(t);
  if (police) {
    VERIFIER(*police >= 1 && *police <= taille_police_maxi);
    VERIFIER(que_des_chiffres(t.trimmed()) && t.trimmed().toInt() == *police);
  }
}

// The chart's axis takes a range on these terms (those of its plotting library).
bool axe_accepte(double bas, double haut) {
  return bas > -1e250 && haut < 1e250 && std::abs(bas - haut) > 1e-280 && std::abs(bas - haut) < 1e250 &&
         !(bas > 0 && std::isinf(haut / bas)) && !(haut < 0 && std::isinf(bas / haut));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  Octets octets(donnees, taille);
  const std::string_view a = octets.jusqua('\n');
  const std::string_view b = octets.tout();
  const QString mini = QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size()));
  const QString maxi = QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size()));

  verifier_temperature(mini);
  verifier_temperature(maxi);
  verifier_champs_nombres(mini);

  // The checks in their order: minimum, maximum, then the range.
  const RefusTemperature refus = verifier_temperatures(mini, maxi);
  const std::optional<double> t_mini = lire_temperature(mini), t_maxi = lire_temperature(maxi);
  RefusTemperature attendu = RefusTemperature::aucun;
  if (mini.isEmpty())
    attendu = RefusTemperature::mini_vide;
  else if (!t_mini || std::abs(*t_mini) >= temperature_limite)
    attendu = RefusTemperature::mini_invalide;
  else if (maxi.isEmpty())
    attendu = RefusTemperature::maxi_vide;
  else if (!t_maxi || std::abs(*t_maxi) >= temperature_limite)
    attendu = RefusTemperature::maxi_invalide;
  else if (!(*t_maxi > *t_mini) || !axe_accepte(*t_mini, *t_maxi))
    attendu = RefusTemperature::plage;
  VERIFIER(refus == attendu);
  // An accepted pair is drawn as the chart reads it: the same two numbers.
  if (refus == RefusTemperature::aucun) VERIFIER(mini.toDouble() == *t_mini && maxi.toDouble() == *t_maxi);
  VERIFIER(message_refus(refus).isEmpty() == (refus == RefusTemperature::aucun));
  return 0;
}
