// The export menu of the "Exporter" button and the clipboard export.
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <cmath>

#include "app/app.h"
#include "export/copie_donnees.h"
#include "export/texte_presse_papiers.h"
#include "widgets/polices.h"

namespace {

// The style's separator is a one-pixel line drawn at a logical position: at a fractional
// scaling it may fall outside the device pixels its entry is given, and not show. Each is
// drawn anew here, one whole device pixel high, in the style's place, colour and margins.
class MenuExport : public QMenu {
 public:
  using QMenu::QMenu;

 protected:
  void paintEvent(QPaintEvent* evenement) override {
    QMenu::paintEvent(evenement);
    QPainter peintre(this);
    peintre.setRenderHint(QPainter::Antialiasing, false);
    const qreal ratio = devicePixelRatioF();
    const int marge = 5;
    for (QAction* action : actions()) {
      if (!action->isSeparator()) continue;
      const QRect r = actionGeometry(action);
      peintre.fillRect(r, Qt::white);
      // Where the style puts it, on the first whole device pixel there.
      const double ligne = std::ceil(r.center().y() * ratio - 1e-9);
      const double gauche = std::round((r.left() + marge) * ratio);
      const double droite = std::round((r.right() + 1 - marge) * ratio);
      peintre.fillRect(QRectF(gauche / ratio, ligne / ratio, (droite - gauche) / ratio, 1 / ratio),
                       QColor(0xaa, 0xaa, 0xaa));
    }
  }
};

// Where the menu goes for a press at `pointeur`: there, or moved back onto the screen as
// the toolkit would, with a pixel kept at a fractional scaling for its rounding.
QPoint coin_menu(const QPoint& pointeur, const QSize& taille, const QScreen* ecran) {
  if (!ecran) return pointeur;
  const QRect zone = ecran->availableGeometry();
  const qreal ratio = ecran->devicePixelRatio();
  const int jeu = std::abs(ratio - std::round(ratio)) < 1e-9 ? 0 : 1;
  QPoint coin = pointeur;
  if (coin.x() + taille.width() + jeu > zone.right() + 1)
    coin.setX(std::max(zone.left(), zone.right() + 1 - taille.width() - jeu));
  if (coin.y() + taille.height() + jeu > zone.bottom() + 1)
    coin.setY(std::max(zone.top(), zone.bottom() + 1 - taille.height() - jeu));
  return coin;
}

}  // namespace

void App::menu_contextuel_exporter(QMouseEvent* e) {
  // Built anew at every click; it deletes itself once closed.
  auto* menu = new MenuExport(this);
  menu->setObjectName(QStringLiteral("menu_exporter"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->setTearOffEnabled(false);
  menu->setStyleSheet(QStringLiteral("QMenu { %1 background: white; border: 3px outset white; }"
                                     "QMenu::item { color: black; padding: 2px 16px; }"
                                     "QMenu::item:selected { background: #00b0f0; }")
                          .arg(css_police(FamillePolice::menu_export, 14, true)));
  menu->addAction(QStringLiteral("Mettre les mesures dans le presse-papiers"), this, &App::exporter_presse_papiers);
  menu->addSeparator();
  menu->addAction(QStringLiteral("Créer un fichier Excel..."), this, &App::exporter_excel);
  menu->addSeparator();
  menu->addAction(QStringLiteral("Enregistrer au format CSV..."), this, &App::exporter_csv);
  menu->addSeparator();
  menu->addAction(QStringLiteral("Enregistrer le graphique sous..."), this, &App::enregistrer_graphique);
  const QPoint pointeur = e ? e->globalPosition().toPoint() : QCursor::pos();
  menu->ensurePolished();
  menu->popup(coin_menu(pointeur, menu->sizeHint(), QGuiApplication::screenAt(pointeur)));
}

void App::exporter_presse_papiers() {
  const std::string texte = texte_presse_papiers(copier_donnees_export(*this));
  // No message either way: a clipboard that cannot be written is simply left as it was.
  if (QClipboard* presse_papiers = QGuiApplication::clipboard())
    presse_papiers->setText(QString::fromUtf8(texte.data(), static_cast<qsizetype>(texte.size())));
}
