/*
 * After the base class paints the box, a white triangle pointing down, 10 pixels wide and about 6
 * high, is painted centred in the style's arrow rectangle.
 */
#include "settings/combobox_options.h"

#include <QPainter>
#include <QPolygonF>
#include <QStyleOptionComboBox>

void ComboboxOptions::paintEvent(QPaintEvent* evenement) {
  QComboBox::paintEvent(evenement);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  const QRect bouton = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
  // An invalid rectangle means the style gives no arrow area, so nothing extra is drawn.
  if (!bouton.isValid()) return;
  const QPointF centre = QRectF(bouton).center();
  const qreal demi = 5;
  QPainter peintre(this);
  peintre.setRenderHint(QPainter::Antialiasing);
  peintre.setPen(Qt::NoPen);
  peintre.setBrush(QColor(Qt::white));
  peintre.drawPolygon(QPolygonF(
      {centre + QPointF(-demi, -demi / 2), centre + QPointF(demi, -demi / 2), centre + QPointF(0, demi / 2 + 1)}));
}
