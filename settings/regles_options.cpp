/*
 * Holds the widget-free rules for the settings fields: digit filtering, interval correction,
 * duration conversion both ways, temperature parsing and range checks, and font sizes. Numbers are
 * read by hand from digit-only text with a cap, so no input length can overflow. Temperatures are
 * parsed without the locale through convertir_decimal. verifier_temperatures returns only the
 * first fault, for the caller to map to a field and to message_refus.
 */
#include "settings/regles_options.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "board/regles_ligne.h"

namespace {

bool est_chiffre(QChar c) {
  return c >= u'0' && c <= u'9';
}

bool que_des_chiffres(const QString& texte) {
  for (QChar c : texte)
    if (!est_chiffre(c)) return false;
  return true;
}

// Whole number of a digit-only text, saturated so that a long text cannot overflow.
int64_t lire_chiffres(const QString& texte, int64_t plafond) {
  int64_t n = 0;
  for (QChar c : texte) {
    // Callers check for digits first, so each step adds a value from 0 to 9.
    n = n * 10 + (c.unicode() - u'0');
    // The cap is checked after each digit, so n never grows far past it; "1234567" with a cap of
    // 999999 gives 999999.
    if (n > plafond) return plafond;
  }
  return n;
}

constexpr int64_t plus_grand_nombre_saisi = 999999;

}  // namespace

bool filtre_chiffres(const QString& texte) {
  // Empty text passes, so the field can be cleared.
  return texte.size() <= chiffres_maxi_saisie && que_des_chiffres(texte);
}

int intervalle_corrige(const QString& texte, int nbr_calvimo) {
  const bool plusieurs_sondes = nbr_calvimo >= 2;
  // The field only ever holds digits; anything else counts as empty.
  int64_t n = que_des_chiffres(texte) ? lire_chiffres(texte, plus_grand_nombre_saisi) : 0;
  // With one probe the interval is at least 1, so empty text gives 1.
  if (!plusieurs_sondes) return static_cast<int>(std::max<int64_t>(n, 1));
  // With several probes the interval is made even: 3 becomes 4, while the cap 999999 goes down to
  // 999998 so it stays under the cap.
  if (n % 2 == 1) n = (n == plus_grand_nombre_saisi) ? n - 1 : n + 1;
  // The floor is then 2, so 0 becomes 2.
  return static_cast<int>(std::max<int64_t>(n, 2));
}

int facteur_conversion_unite(const QString& unite) {
  // Any unit other than "minute(s)" counts as seconds.
  return unite == QStringLiteral("minute(s)") ? 60 : 1;
}

std::optional<int64_t> duree_en_secondes(const QString& texte, int facteur_conversion) {
  if (texte.isEmpty() || !que_des_chiffres(texte)) return std::nullopt;
  // At most 999999 units, so at most 59,999,940 seconds when the unit is minutes.
  return lire_chiffres(texte, plus_grand_nombre_saisi) * facteur_conversion;
}

QString texte_duree(int64_t valeur_duree_saisie, int facteur_conversion) {
  // Zero means no duration and gives an empty field; the division is whole, so 300 with factor 60
  // gives "5".
  if (valeur_duree_saisie == 0 || facteur_conversion == 0) return {};
  return QString::number(valeur_duree_saisie / facteur_conversion);
}

std::optional<double> lire_temperature(const QString& texte) {
  int i = 0;
  // One leading minus is allowed, then digits and at most one point. "-.5" and "3." pass this
  // scan, while "." and "-" fail for lack of digits.
  if (i < texte.size() && texte[i] == u'-') ++i;
  int chiffres = 0, points = 0;
  for (; i < texte.size(); ++i) {
    if (est_chiffre(texte[i]))
      ++chiffres;
    else if (texte[i] == u'.' && points == 0)
      ++points;
    else
      return std::nullopt;
  }
  if (chiffres == 0) return std::nullopt;
  // Only ASCII is left: read it without the locale, which may want a decimal comma.
  const QByteArray octets = texte.toLatin1();
  const bool negatif = octets.startsWith('-');
  const std::optional<double> valeur =
      convertir_decimal(std::string_view(octets.data() + negatif, static_cast<size_t>(octets.size() - negatif)));
  if (!valeur) return std::nullopt;
  return negatif ? -*valeur : *valeur;
}

bool temperature_affichable(double t) {
  // The bound is strict, so temperature_limite itself is refused.
  return std::abs(t) < temperature_limite;
}

bool plage_affichable(double mini, double maxi) {
  const double ecart = maxi - mini;
  // Both ends must lie within ±ecart_temperatures_maxi, and the width must lie strictly between
  // the two bounds. Ranges whose maxi/mini or mini/maxi ratio overflows to infinity are refused
  // too.
  return mini > -ecart_temperatures_maxi && maxi < ecart_temperatures_maxi && ecart > ecart_temperatures_mini &&
         ecart < ecart_temperatures_maxi && !(mini > 0 && std::isinf(maxi / mini)) &&
         !(maxi < 0 && std::isinf(mini / maxi));
}

RefusTemperature verifier_temperatures(const QString& mini, const QString& maxi) {
  // The minimum is checked fully before the maximum is looked at.
  if (mini.isEmpty()) return RefusTemperature::mini_vide;
  const std::optional<double> t_mini = lire_temperature(mini);
  if (!t_mini || !temperature_affichable(*t_mini)) return RefusTemperature::mini_invalide;
  if (maxi.isEmpty()) return RefusTemperature::maxi_vide;
  const std::optional<double> t_maxi = lire_temperature(maxi);
  if (!t_maxi || !temperature_affichable(*t_maxi)) return RefusTemperature::maxi_invalide;
  if (!plage_affichable(*t_mini, *t_maxi)) return RefusTemperature::plage;
  return RefusTemperature::aucun;
}

QString message_refus(RefusTemperature refus) {
  switch (refus) {
    case RefusTemperature::aucun:
      return {};
    case RefusTemperature::mini_vide:
      return QStringLiteral("Vous devez indiquer une température minimale !");
    case RefusTemperature::maxi_vide:
      return QStringLiteral("Vous devez indiquer une température maximale !");
    case RefusTemperature::mini_invalide:
    case RefusTemperature::maxi_invalide:
      return QStringLiteral("Seuls les caractères ( - . 0123456789) sont autorisés.");
    case RefusTemperature::plage:
      return QStringLiteral("La température maximale saisie doit être supérieure à la température minimale !");
  }
  return {};
}

std::optional<int> lire_taille(const QString& texte) {
  // Spaces around the text of an editable combo box are ignored.
  const QString t = texte.trimmed();
  if (t.isEmpty() || !que_des_chiffres(t)) return std::nullopt;
  // The cap is one above the maximum, so an over-long number reads as too large and is refused;
  // "999" gives taille_police_maxi + 1.
  const int64_t n = lire_chiffres(t, taille_police_maxi + 1);
  // 0 is refused as well.
  if (n < 1 || n > taille_police_maxi) return std::nullopt;
  return static_cast<int>(n);
}

QString message_taille_invalide() {
  return QStringLiteral("La taille doit être un nombre entier entre 1 et 200 !");
}
