#include "chart/image_gardee.h"

#include <algorithm>
#include <cmath>

#include "chart/stylo_courbe.h"

bool image_possible(QCPPainter* painter) {
  return !painter->modes().testFlag(QCPPainter::pmVectorized) && !painter->modes().testFlag(QCPPainter::pmNoCaching) &&
         painter->device() &&
         (painter->device()->devType() == QInternal::Pixmap || painter->device()->devType() == QInternal::Image) &&
         painter->deviceTransform().type() <= QTransform::TxScale && painter->hasClipping();
}

void peindre_image(QCPPainter* painter, ImageGardee& image, const std::function<double()>& changement,
                   const std::function<void(QCPPainter*, double)>& dessiner) {
  const QTransform vers_appareil = painter->deviceTransform();
  const QRect zone = vers_appareil.mapRect(painter->clipBoundingRect()).toAlignedRect();
  if (zone.isEmpty()) return;
  const ImageGardee::Cle cle{zone, vers_appareil, painter->pen(), painter->testRenderHint(QPainter::Antialiasing)};
  double depuis = -infini;
  if (cle == image.cle && !image.pixels.isNull()) {
    depuis = changement();
  } else {
    image.pixels = QImage(zone.size(), QImage::Format_ARGB32_Premultiplied);
    image.pixels.fill(0);
    image.chemin.clear();
    image.debuts.clear();
    image.traits.clear();
    image.cle = cle;
  }
  if (depuis < infini) {
    int colonne = 0;
    if (depuis > -infini) {
      // Clamped before the cast: a change can lie far off the axes.
      const double x_appareil = std::floor(vers_appareil.map(QPointF(depuis, 0)).x()) - zone.x();
      colonne = static_cast<int>(std::clamp(x_appareil, 0.0, static_cast<double>(zone.width())));
    }
    if (colonne == 0) ++image.dessins_entiers;
    // Qt rasterizes a wide line a little differently when it crosses the clip's edge:
    // the part is drawn whole, under the axes' clip alone, on a draft, and only its
    // columns from `colonne` on are copied into the picture.
    if (colonne > 0 && !image.brouillon) image.brouillon = std::make_shared<QImage>();
    QImage& cible = colonne == 0 ? image.pixels : *image.brouillon;
    if (cible.size() != image.pixels.size()) cible = QImage(zone.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < cible.height(); ++y) {
      auto* ligne = reinterpret_cast<QRgb*>(cible.scanLine(y));
      std::fill(ligne + colonne, ligne + cible.width(), 0);
    }
    QCPPainter p(&cible);
    p.setRenderHint(QPainter::Antialiasing, cle.lisse);
    p.setTransform(vers_appareil * QTransform::fromTranslate(-zone.x(), -zone.y()));
    // The axes' clip as the chart sets it, so edge pixels come out as drawn directly.
    p.setClipRect(painter->clipBoundingRect());
    p.setPen(painter->pen());
    dessiner(&p, depuis);
    p.end();
    if (colonne > 0)
      for (int y = 0; y < cible.height(); ++y)
        std::copy_n(reinterpret_cast<const QRgb*>(cible.constScanLine(y)) + colonne, cible.width() - colonne,
                    reinterpret_cast<QRgb*>(image.pixels.scanLine(y)) + colonne);
  }
  painter->save();
  painter->resetTransform();
  const double echelle = painter->device()->devicePixelRatioF();
  image.pixels.setDevicePixelRatio(echelle);
  painter->drawImage(QPointF(zone.x() / echelle, zone.y() / echelle), image.pixels);
  image.pixels.setDevicePixelRatio(1);
  painter->restore();
}
