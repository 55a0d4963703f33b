/*
 * Shows a shaped label near the pointer for one widget: the filter on the widget restarts a
 * single-shot timer on entry and at each motion, and the timeout builds the label on first use,
 * then fills, shapes, places and shows it. Leaving, hiding or pressing stops the timer and hides
 * the label. The Tooltip is the widget's child; the label is a parentless window that it deletes
 * itself.
 */
#include "widgets/tooltip.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainterPath>
#include <QScreen>

namespace {
// Restarted at each motion, so the tip appears only once the pointer has rested this long.
constexpr int delai_ms = 200;
constexpr int decalage_x = 20;
constexpr int decalage_y = 10;
constexpr int rayon = 7;

// Sizes the tip to its text and rounds its corners by a window shape: a translucent
// window shows black where no compositing manager runs, a shaped opaque one shows everywhere.
void ajuster(QLabel* bulle) {
  bulle->adjustSize();
  QPainterPath contour;
  contour.addRoundedRect(QRectF(bulle->rect()), rayon, rayon);
  bulle->setMask(QRegion(contour.toFillPolygon().toPolygon()));
}
}  // namespace

Tooltip::Tooltip(QWidget* widget, const QString& text) : QObject(widget), cible(widget), texte(text) {
  minuterie.setSingleShot(true);
  minuterie.setInterval(delai_ms);
  connect(&minuterie, &QTimer::timeout, this, &Tooltip::afficher);
  // Without tracking, the widget gets mouse moves only while a button is held.
  widget->setMouseTracking(true);
  widget->installEventFilter(this);
}

Tooltip::Tooltip(QWidget* widget, int nombre) : Tooltip(widget, QString::number(nombre)) {}

Tooltip::~Tooltip() {
  delete bulle;
}

void Tooltip::configure(const QString& message) {
  texte = message;
  if (bulle) {
    bulle->setText(texte);
    ajuster(bulle);
  }
}

void Tooltip::configure(int nombre) {
  configure(QString::number(nombre));
}

bool Tooltip::eventFilter(QObject* objet, QEvent* evenement) {
  if (objet == cible) {
    switch (evenement->type()) {
      case QEvent::Enter:
      case QEvent::MouseMove:
      case QEvent::HoverMove: {
        derniere_position = QCursor::pos();
        if (bulle && bulle->isVisible())
          placer(derniere_position);
        else
          minuterie.start();
        break;
      }
      case QEvent::Leave:
      case QEvent::Hide:
      case QEvent::MouseButtonPress:
        minuterie.stop();
        if (bulle) bulle->hide();
        break;
      default:
        break;
    }
  }
  // The base filter returns false, so the widget still gets every event.
  return QObject::eventFilter(objet, evenement);
}

void Tooltip::afficher() {
  if (!cible || !cible->isVisible()) return;
  if (!bulle) {
    // With no parent it is a top-level window, which the destructor deletes.
    bulle = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
    bulle->setAttribute(Qt::WA_ShowWithoutActivating);
    bulle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    bulle->setStyleSheet(
        QStringLiteral("QLabel { background: #FFFF7F; border: 2px solid #555555; border-radius: %1px; color: black;"
                       " padding: 2px 10px 2px 10px; }")
            .arg(rayon));
  }
  bulle->setText(texte);
  ajuster(bulle);
  placer(derniere_position);
  bulle->show();
  bulle->raise();
}

void Tooltip::placer(const QPoint& position_globale) {
  if (!bulle) return;
  QPoint coin = position_globale + QPoint(decalage_x, decalage_y);
  if (QScreen* ecran = QApplication::screenAt(position_globale)) {
    // Flip to the left of the pointer when the tip would leave the screen.
    if (ecran->geometry().right() - position_globale.x() < bulle->width() + decalage_x)
      coin.setX(position_globale.x() - decalage_x - bulle->width());
  }
  bulle->move(coin);
}
