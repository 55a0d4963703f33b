/*
 * Keeps a curve's drawing as a device-pixel picture and redraws only the columns from where the
 * data changed. `etat_peintre` copies the painter's transform, clip, pen and antialiasing, and
 * `cle_image` turns that copy into the key the picture is kept for. `mettre_a_jour_image` redraws
 * the picture whole when the key changes, or else only from the column `changement()` gives.
 * `peindre_image` chains these for one painter, and `montrer_image` draws the result with the
 * transform reset. A new key also clears the picture's kept path and bars.
 */
#include "chart/image_gardee.h"

#include <algorithm>
#include <cmath>

#include "chart/stylo_courbe.h"

bool image_possible(QCPPainter* painter) {
  // Only pixmap or image devices that are clipped and only translated or scaled qualify, so the
  // clip's device rectangle stays axis-aligned; vectorized or no-caching painters always draw
  // directly.
  return !painter->modes().testFlag(QCPPainter::pmVectorized) && !painter->modes().testFlag(QCPPainter::pmNoCaching) &&
         painter->device() &&
         (painter->device()->devType() == QInternal::Pixmap || painter->device()->devType() == QInternal::Image) &&
         painter->deviceTransform().type() <= QTransform::TxScale && painter->hasClipping();
}

EtatPeintre etat_peintre(QCPPainter* painter) {
  return {painter->deviceTransform(), painter->clipBoundingRect(), painter->pen(),
          painter->testRenderHint(QPainter::Antialiasing)};
}

ImageGardee::Cle cle_image(const EtatPeintre& etat) {
  return {etat.vers_appareil.mapRect(etat.clip).toAlignedRect(), etat.vers_appareil, etat.stylo, etat.lisse};
}

bool mettre_a_jour_image(const EtatPeintre& etat, ImageGardee& image, const std::function<double()>& changement,
                         const std::function<void(QCPPainter*, double)>& dessiner, bool entiere_seulement) {
  const QTransform& vers_appareil = etat.vers_appareil;
  const ImageGardee::Cle cle = cle_image(etat);
  const QRect zone = cle.zone;
  if (zone.isEmpty()) return true;
  // A new key or a missing picture means a whole redraw: `changement` is then not called and
  // `depuis` is -infinity.
  const bool neuve = !(cle == image.cle) || image.pixels.isNull();
  const double depuis = neuve ? -infini : changement();
  // +infinity means nothing differs and the kept picture stands.
  if (depuis == infini) return true;
  int colonne = 0;
  if (depuis > -infini) {
    // Clamped before the cast: a change can lie far off the axes.
    const double x_appareil = std::floor(vers_appareil.map(QPointF(depuis, 0)).x()) - zone.x();
    // Example: zone.x() 100 and width 400, with the change at device x 350.7, gives floor 350 -
    // 100 = 250, the first column redrawn; a change left of the zone clamps to 0, a whole redraw.
    colonne = static_cast<int>(std::clamp(x_appareil, 0.0, static_cast<double>(zone.width())));
  }
  if (colonne > 0 && entiere_seulement) return false;
  if (neuve) {
    // The new image starts uninitialized, but `colonne` is always 0 here, so the loop below clears
    // all of it.
    image.pixels = QImage(zone.size(), QImage::Format_ARGB32_Premultiplied);
    image.chemin.clear();
    image.debuts.clear();
    image.traits.clear();
    image.appel_traits = 0;
    image.cle = cle;
  }
  if (colonne == 0) ++image.dessins_entiers;
  // Adds the redrawn strip, from `colonne` to the right edge, to the area the owner collects until
  // it clears `change`.
  image.change |= QRect(zone.x() + colonne, zone.y(), zone.width() - colonne, zone.height());
  // Qt rasterizes a wide line a little differently when it crosses the clip's edge:
  // the part is drawn whole, under the axes' clip alone, on a draft, and only its
  // columns from `colonne` on are copied into the picture.
  if (colonne > 0 && !image.brouillon) image.brouillon = std::make_shared<QImage>();
  QImage& cible = colonne == 0 ? image.pixels : *image.brouillon;
  // The shared draft may be sized for another curve's picture, so it is reallocated to this zone's
  // size.
  if (cible.size() != image.pixels.size()) cible = QImage(zone.size(), QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < cible.height(); ++y) {
    auto* ligne = reinterpret_cast<QRgb*>(cible.scanLine(y));
    // Only columns from `colonne` on are cleared to transparent; the draft's columns left of it
    // keep old pixels, which are never copied.
    std::fill(ligne + colonne, ligne + cible.width(), 0);
  }
  QCPPainter p(&cible);
  p.setRenderHint(QPainter::Antialiasing, cle.lisse);
  // Logical to device, then shifted so the zone's top-left corner lands on the image's origin.
  p.setTransform(vers_appareil * QTransform::fromTranslate(-zone.x(), -zone.y()));
  // The axes' clip as the chart sets it, so edge pixels come out as drawn directly.
  p.setClipRect(etat.clip);
  p.setPen(etat.stylo);
  dessiner(&p, depuis);
  p.end();
  if (colonne > 0)
    for (int y = 0; y < cible.height(); ++y)
      std::copy_n(reinterpret_cast<const QRgb*>(cible.constScanLine(y)) + colonne, cible.width() - colonne,
                  reinterpret_cast<QRgb*>(image.pixels.scanLine(y)) + colonne);
  return true;
}

bool peindre_image(QCPPainter* painter, ImageGardee& image, const std::function<double()>& changement,
                   const std::function<void(QCPPainter*, double)>& dessiner, bool montrer) {
  const EtatPeintre etat = etat_peintre(painter);
  mettre_a_jour_image(etat, image, changement, dessiner, false);
  // The update may draw nothing (empty zone or no change), so the picture counts as the painter's
  // only if one exists for this device rectangle.
  if (image.pixels.isNull() || !(image.cle.zone == etat.vers_appareil.mapRect(etat.clip).toAlignedRect())) return false;
  if (montrer) montrer_image(painter, image);
  return true;
}

void montrer_image(QCPPainter* painter, ImageGardee& image) {
  const QRect zone = image.cle.zone;
  painter->save();
  painter->resetTransform();
  const double echelle = painter->device()->devicePixelRatioF();
  // drawImage sizes an image by its device pixel ratio, so this ratio makes it cover the zone
  // pixel for pixel, and the origin is divided the same way; the ratio is put back to 1
  // afterwards.
  image.pixels.setDevicePixelRatio(echelle);
  painter->drawImage(QPointF(zone.x() / echelle, zone.y() / echelle), image.pixels);
  image.pixels.setDevicePixelRatio(1);
  painter->restore();
}
