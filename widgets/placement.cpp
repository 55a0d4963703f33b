#include "widgets/placement.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMargins>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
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

// One axis of `cadre_tenant`: the client's new length and the frame's new start.
std::pair<int, int> axe_tenant(int longueur_client, int debut_cadre, int longueur_cadre, int zone_debut,
                               int zone_longueur, qreal ratio, int jeu) {
  const int bords = longueur_cadre - longueur_client;
  const int zone_fin = zone_debut + zone_longueur;
  if (debut_cadre - jeu >= zone_debut && debut_cadre + longueur_cadre + jeu <= zone_fin)
    return {longueur_client, debut_cadre};
  const int longueur = bords + jeu * 2 + longueur_client <= zone_longueur
                           ? longueur_client
                           : longueur_tenant(longueur_client, zone_longueur, ratio, bords);
  const int tout = longueur + bords;
  // Too long even shrunk (no room at all): it starts on the area.
  if (tout + 2 * jeu > zone_longueur) return {longueur, zone_debut};
  return {longueur, std::clamp(debut_cadre, zone_debut + jeu, zone_fin - tout - jeu)};
}

}  // namespace

CadreTenant cadre_tenant(const QRect& client, const QRect& cadre, const QRect& zone, qreal ratio) {
  const int jeu = std::abs(ratio - std::round(ratio)) < 1e-9 ? 0 : 1;
  const auto [largeur, x] = axe_tenant(client.width(), cadre.x(), cadre.width(), zone.x(), zone.width(), ratio, jeu);
  const auto [hauteur, y] = axe_tenant(client.height(), cadre.y(), cadre.height(), zone.y(), zone.height(), ratio, jeu);
  CadreTenant r{{largeur, hauteur}, {x, y}, false};
  r.change = r.taille != client.size() || r.coin != cadre.topLeft();
  return r;
}

namespace {

const QString nom_suivi = QStringLiteral("suivi_cadre");
const QString nom_garde = QStringLiteral("garde_fenetres");

bool fenetre_suivie(const QWidget* w) {
  if (!w->isWindow()) return false;
  const Qt::WindowType type = w->windowType();
  return type == Qt::Window || type == Qt::Dialog;
}

// Follows one window from its showing until its frame is known and fitted on its screen.
class SuiviCadre : public QObject {
 public:
  explicit SuiviCadre(QWidget* fenetre) : QObject(fenetre), fenetre_(fenetre) {
    setObjectName(nom_suivi);
    fenetre->installEventFilter(this);
    // Qt learns the frame only once the window manager has framed the window, and may send
    // no event then: asked again a while, besides at every move and resize.
    minuterie_.setInterval(40);
    connect(&minuterie_, &QTimer::timeout, this, [this] { verifier(); });
    minuterie_.start();
    chrono_.start();
    // Once the window has shown, at the place its own show handler may have chosen.
    QTimer::singleShot(0, this, [this] { verifier(); });
  }

 protected:
  bool eventFilter(QObject* objet, QEvent* evenement) override {
    if (objet == fenetre_) {
      if (evenement->type() == QEvent::Hide) {
        finir();
      } else if (evenement->type() == QEvent::Move || evenement->type() == QEvent::Resize) {
        verifier();
      }
    }
    return false;
  }

 private:
  void verifier() {
    if (!fenetre_->isVisible()) return finir();
    const QRect client = fenetre_->geometry();
    const QRect cadre = fenetre_->frameGeometry();
    const QMargins bords(client.left() - cadre.left(), client.top() - cadre.top(), cadre.right() - client.right(),
                         cadre.bottom() - client.bottom());
    // Fitted once shown, then once its frame has settled after each change: never for a move
    // or a resize of the user's or of the program's own. A request sent while the window
    // manager is still framing the window may be lost.
    if (premiere_) {
      premiere_ = false;
      bords_ = bords;
      ajuster(client, bords);
    } else if (bords != bords_) {
      bords_ = bords;
      pose_.start();
    } else if (pose_.isValid() && pose_.elapsed() >= 100) {
      pose_.invalidate();
      ajuster(client, bords);
      cadre_vu_.start();
    }
    // Followed a little after its frame is fitted, for the last changes of the window
    // manager; with none after this long, no window manager will frame it.
    if ((cadre_vu_.isValid() && cadre_vu_.elapsed() > 500) || chrono_.elapsed() > 3000) finir();
  }

  void ajuster(const QRect& client, const QMargins& bords) {
    QScreen* ecran = fenetre_->screen();
    if (!ecran) return;
    const QRect cadre = client.marginsAdded(bords);
    const CadreTenant r = cadre_tenant(client, cadre, ecran->availableGeometry(), ecran->devicePixelRatio());
    if (!r.change) return;
    // The minimum yields where the screen cannot hold the window with its frame.
    if (r.taille != client.size()) fenetre_->setMinimumSize(fenetre_->minimumSize().boundedTo(r.taille));
    // Place and size in one request.
    fenetre_->setGeometry(QRect(r.coin + QPoint(bords.left(), bords.top()), r.taille));
  }

  void finir() {
    // A window shown again gets a new follower.
    setObjectName(QString());
    minuterie_.stop();
    fenetre_->removeEventFilter(this);
    deleteLater();
  }

  QWidget* fenetre_;
  QTimer minuterie_;
  QElapsedTimer chrono_;
  QElapsedTimer cadre_vu_;
  QElapsedTimer pose_;
  QMargins bords_;
  bool premiere_ = true;
};

// Starts a follower for every window of the program that shows.
class GardeFenetres : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* objet, QEvent* evenement) override {
    if (evenement->type() == QEvent::Show && objet->isWidgetType()) {
      auto* fenetre = static_cast<QWidget*>(objet);
      if (fenetre_suivie(fenetre) && !fenetre->findChild<QObject*>(nom_suivi, Qt::FindDirectChildrenOnly))
        new SuiviCadre(fenetre);
    }
    return false;
  }
};

}  // namespace

void garder_fenetres_dans_ecran() {
  if (!qApp || qApp->findChild<QObject*>(nom_garde, Qt::FindDirectChildrenOnly)) return;
  auto* garde = new GardeFenetres(qApp);
  garde->setObjectName(nom_garde);
  qApp->installEventFilter(garde);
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
