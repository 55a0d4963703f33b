#include "widgets/placement.h"

#include <QEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

QString texte_centrer_toplevel(int fenetre_x, int fenetre_y, int fenetre_largeur, int fenetre_hauteur, int largeur,
                               int hauteur, double facteur_echelle) {
  const int x = fenetre_x + static_cast<int>(std::floor((fenetre_largeur - largeur * facteur_echelle) / 2.0));
  const int y = fenetre_y + static_cast<int>(std::floor((fenetre_hauteur - hauteur * facteur_echelle) / 2.0));
  return QString::asprintf("%dx%d%+d%+d", largeur, hauteur, x, y);
}

QString texte_center_fenetre_ecran(int ecran_largeur, int ecran_hauteur, int largeur, int hauteur,
                                   double scale_factor) {
  const auto x = static_cast<long long>((ecran_largeur / 2.0 - largeur / 2.0) * scale_factor);
  const auto y = static_cast<long long>((ecran_hauteur / 2.0 - hauteur / 2.0) * scale_factor);
  return QStringLiteral("%1x%2+%3+%4").arg(largeur).arg(hauteur).arg(x).arg(y);
}

bool lire_geometrie(const QString& texte, QRect& resultat) {
  static const QRegularExpression forme(QStringLiteral("^(\\d+)x(\\d+)([+-]-?\\d+)([+-]-?\\d+)$"));
  const QRegularExpressionMatch m = forme.match(texte);
  if (!m.hasMatch()) return false;
  auto position = [](QString t) {
    if (t.startsWith(QLatin1String("+-"))) t.remove(0, 1);
    return t.toInt();
  };
  resultat = QRect(position(m.captured(3)), position(m.captured(4)), m.captured(1).toInt(), m.captured(2).toInt());
  return true;
}

QPoint position_centree(const QRect& disponible, const QSize& fenetre) {
  const int x = disponible.x() + (disponible.width() - fenetre.width()) / 2;
  const int y = disponible.y() + std::max(0, (disponible.height() - fenetre.height()) / 2);
  return {x, y};
}

int longueur_tenant(int voulue, int disponible, qreal ratio, int cadre) {
  if (cadre <= 0 && voulue <= disponible) return voulue;
  // The toolkit rounds screen pixels to logical ones, the area's length and each side of the
  // frame to half a logical pixel: fit the shortest area and the widest frame they can be.
  int pixels = static_cast<int>(std::ceil((disponible - 0.5) * ratio - 1e-9));
  if (cadre > 0) pixels -= static_cast<int>(std::floor((cadre + 1) * ratio + 1e-9));
  int longueur = std::min(voulue, disponible - std::max(0, cadre));
  while (longueur > 0 && qRound(longueur * ratio) > pixels) --longueur;
  return std::max(0, longueur);
}

QSize taille_tenant_dans_ecran(const QWidget* fenetre, const QSize& voulue) {
  const QScreen* ecran = fenetre->screen();
  if (!ecran) return voulue;
  const QSize disponible = ecran->availableGeometry().size();
  const qreal ratio = ecran->devicePixelRatio();
  return {longueur_tenant(voulue.width(), disponible.width(), ratio),
          longueur_tenant(voulue.height(), disponible.height(), ratio)};
}

namespace {

// Waits for the window manager's frame, then fits the framed window on the screen once.
class GardeCadre : public QObject {
 public:
  explicit GardeCadre(QWidget* fenetre) : QObject(fenetre), fenetre_(fenetre) { fenetre->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* objet, QEvent* evenement) override {
    if (objet != fenetre_ || (evenement->type() != QEvent::Move && evenement->type() != QEvent::Resize)) return false;
    const QRect client = fenetre_->geometry();
    const QRect cadre = fenetre_->frameGeometry();
    // No frame yet, or none at all without a window manager.
    if (cadre == client) return false;
    fenetre_->removeEventFilter(this);
    deleteLater();
    QScreen* ecran = fenetre_->screen();
    if (!ecran) return false;
    const QRect zone = ecran->availableGeometry();
    const qreal ratio = ecran->devicePixelRatio();
    const int cadre_l = cadre.width() - client.width();
    const int cadre_h = cadre.height() - client.height();
    const QSize taille(longueur_tenant(client.width(), zone.width(), ratio, cadre_l),
                       longueur_tenant(client.height(), zone.height(), ratio, cadre_h));
    if (taille != client.size()) {
      fenetre_->setMinimumSize(fenetre_->minimumSize().boundedTo(taille));
      fenetre_->resize(taille);
    }
    const QSize tout = taille + QSize(cadre_l, cadre_h);
    fenetre_->move(zone.x() + std::max(0, (zone.width() - tout.width()) / 2),
                   zone.y() + std::max(0, (zone.height() - tout.height()) / 2));
    return false;
  }

 private:
  QWidget* fenetre_;
};

}  // namespace

void garder_cadre_dans_ecran(QWidget* fenetre) {
  new GardeCadre(fenetre);
}

namespace {

// A screen's available area in logical and in screen pixels. Qt keeps a screen's top-left
// corner in both units and scales what lies within the screen.
struct Zone {
  qreal ratio;
  QPoint origine;
  QRect logique;
  QRect pixels;
};

Zone zone_disponible(const QWidget* fenetre) {
  const QScreen* ecran = fenetre->screen();
  Zone z;
  z.ratio = ecran->devicePixelRatio();
  z.origine = ecran->geometry().topLeft();
  z.logique = ecran->availableGeometry();
  z.pixels = QRect(z.origine + (z.logique.topLeft() - z.origine) * z.ratio, z.logique.size() * z.ratio);
  return z;
}

}  // namespace

void appliquer_geometrie(QWidget* fenetre, const QString& texte) {
  QRect geometrie;
  if (!lire_geometrie(texte, geometrie)) return;
  fenetre->resize(geometrie.size());
  // The text's offsets centre the window only at a scaling of 1 (they are the unscaled
  // offsets times the factor), and move() takes logical pixels: the window is centred
  // here in screen pixels instead.
  const Zone z = zone_disponible(fenetre);
  const QSize taille_pixels(qRound(geometrie.width() * z.ratio), qRound(geometrie.height() * z.ratio));
  const QPoint coin = position_centree(z.pixels, taille_pixels);
  fenetre->move(z.origine + (coin - z.origine) / z.ratio);
}

void placer_dans_ecran(QWidget* fenetre, const QSize& taille) {
  fenetre->resize(taille);
  const Zone z = zone_disponible(fenetre);
  const QSize taille_pixels(qRound(taille.width() * z.ratio), qRound(taille.height() * z.ratio));
  const QPoint decalage = position_centree(z.pixels, taille_pixels) - z.pixels.topLeft();
  // Rounded toward the area's corner: the other way, a window that spans the area would
  // pass its far edge by a pixel.
  fenetre->move(z.logique.topLeft() + QPoint(static_cast<int>(std::floor(decalage.x() / z.ratio + 1e-9)),
                                             static_cast<int>(std::floor(decalage.y() / z.ratio + 1e-9))));
}

QPoint coin_boite_centree(const QRect& maitre, const QSize& boite, const QRect& zone) {
  const QPoint centre = position_centree(maitre, boite);
  auto dans_zone = [](int debut, int longueur, int zone_debut, int zone_longueur) {
    return std::max(zone_debut, std::min(debut, zone_debut + zone_longueur - longueur));
  };
  return {dans_zone(centre.x(), boite.width(), zone.x(), zone.width()),
          dans_zone(centre.y(), boite.height(), zone.y(), zone.height())};
}

void centrer_boite(QWidget* boite, const QWidget* maitre) {
  const QRect client_maitre(maitre->mapToGlobal(QPoint(0, 0)), maitre->size());
  const QScreen* ecran = maitre->screen();
  const QRect zone = ecran ? ecran->availableGeometry() : client_maitre;
  // The client area, not the frame: the box's frame is not known before the window
  // manager has framed it.
  boite->setGeometry(QRect(coin_boite_centree(client_maitre, boite->size(), zone), boite->size()));
}

void centrer_sur(QWidget* toplevel_a_centrer, const QWidget* fenetre, int width_toplevel, int height_toplevel,
                 double facteur_echelle) {
  // Position and size of the main window's frame in screen pixels.
  const qreal ratio = fenetre->devicePixelRatioF();
  const QRect cadre = fenetre->frameGeometry();
  const QString texte =
      texte_centrer_toplevel(qRound(cadre.x() * ratio), qRound(cadre.y() * ratio), qRound(fenetre->width() * ratio),
                             qRound(fenetre->height() * ratio), width_toplevel, height_toplevel, facteur_echelle);
  QRect geometrie;
  lire_geometrie(texte, geometrie);
  toplevel_a_centrer->resize(geometrie.size());
  toplevel_a_centrer->move(qRound(geometrie.x() / ratio), qRound(geometrie.y() / ratio));
}

QString center_fenetre_ecran(QWidget* Screen, int width, int height, double scale_factor) {
  QScreen* ecran = Screen->screen();
  const qreal ratio = ecran->devicePixelRatio();
  const QSize taille = ecran->geometry().size() * ratio;
  return texte_center_fenetre_ecran(taille.width(), taille.height(), width, height, scale_factor);
}
