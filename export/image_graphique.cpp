#include "export/image_graphique.h"

#include <qcustomplot.h>

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <vector>

#include "chart/axes.h"
#include "export/fichier_atomique.h"
#include "export/texte_xml.h"

namespace {

constexpr double metres_par_pouce = 0.0254;

// Drawing off-screen leaves the layout at the export size until the next redraw; the
// hover reads that layout, so put it back at once for the widget's own size.
void restaurer_disposition(QCustomPlot* graphique) {
  // Drawing at the export size laid the chart out for that size: lay it out again for
  // the widget, with the same content, so the window and the hover see their own layout.
  graphique->replot(QCustomPlot::rpQueuedRefresh);
}

QImage recadrer(const QImage& rendu, const QRect& cadre, QRgb fond) {
  QImage image(cadre.size(), QImage::Format_RGB32);
  image.fill(fond);
  QPainter peintre(&image);
  peintre.drawImage(-cadre.topLeft(), rendu);
  peintre.end();
  return image;
}

// Draws the chart in logical pixels onto a vector device whose page is `cadre`.
bool dessiner_vectoriel(QCustomPlot* graphique, QPaintDevice& appareil, const QRect& cadre, QRgb fond,
                        const MiseEnPageImage& m) {
  QCPPainter peintre;
  if (!peintre.begin(&appareil)) return false;
  // Hairlines of a vector file would be as thin as the viewer likes: give them a width.
  peintre.setMode(QCPPainter::pmNonCosmetic);
  peintre.fillRect(QRect(QPoint(0, 0), cadre.size()), QColor::fromRgb(fond));
  peintre.translate(-cadre.topLeft());
  graphique->toPainter(&peintre, m.largeur, m.hauteur);
  return peintre.end();
}

// What the picture widens by for the title, within the widest picture allowed: past
// that, the title is cut evenly at both ends.
DebordTitre debord_a_montrer(DebordTitre debord, const MiseEnPageImage& m) {
  const int place = std::max(0, m.largeur_maxi - m.largeur);
  if (debord.gauche + debord.droite > place) {
    debord.gauche = std::clamp(debord.gauche - (debord.gauche + debord.droite - place) / 2, 0, place);
    debord.droite = place - debord.gauche;
  }
  return debord;
}

// The figure laid out at its export size as toPixmap draws it, on a canvas wider by
// `debord` on each side, filled with the background.
QImage rendre_elargi(QCustomPlot* graphique, const MiseEnPageImage& m, const DebordTitre& debord, QRgb fond) {
  // A pixmap, as toPixmap draws on: text is drawn the same way on it as there.
  QPixmap rendu(qRound(m.echelle * (m.largeur + debord.gauche + debord.droite)), qRound(m.echelle * m.hauteur));
  if (rendu.isNull()) return {};
  rendu.fill(QColor::fromRgb(fond));
  QCPPainter peintre;
  if (!peintre.begin(&rendu)) return {};
  if (m.echelle > 1.0) peintre.setMode(QCPPainter::pmNonCosmetic);
  peintre.scale(m.echelle, m.echelle);
  peintre.translate(debord.gauche, 0);
  graphique->toPainter(&peintre, m.largeur, m.hauteur);
  peintre.end();
  return rendu.toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

std::optional<FormatImage> format_image(const QString& chemin) {
  const QString extension = QFileInfo(chemin).suffix().toLower();
  if (extension == QLatin1String("png")) return FormatImage::png;
  if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg")) return FormatImage::jpg;
  if (extension == QLatin1String("svg")) return FormatImage::svg;
  if (extension == QLatin1String("pdf")) return FormatImage::pdf;
  return std::nullopt;
}

QRect cadre_contenu(const QImage& source) {
  if (source.isNull()) return {};
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  const QRgb fond = image.pixel(0, 0);
  int gauche = image.width(), droite = -1, haut = image.height(), bas = -1;
  for (int y = 0; y < image.height(); ++y) {
    const auto* ligne = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    int x = 0;
    while (x < image.width() && ligne[x] == fond) ++x;
    if (x == image.width()) continue;
    int x2 = image.width() - 1;
    while (ligne[x2] == fond) --x2;
    gauche = std::min(gauche, x);
    droite = std::max(droite, x2);
    haut = std::min(haut, y);
    bas = y;
  }
  if (droite < 0) return {};
  return QRect(QPoint(gauche, haut), QPoint(droite, bas));
}

bool enregistrer_image_graphique(QCustomPlot* graphique, const QString& chemin, const MiseEnPageImage& m) {
  const std::optional<FormatImage> format = format_image(chemin);
  if (!graphique || !format) return false;

  // The raster render serves as the picture and, for the vector files, to find the
  // content. The curves are clipped to the axes, inside their frame, so for the vector
  // files the frame alone is rendered: the curves are drawn once, into the file.
  const bool vectoriel = *format == FormatImage::svg || *format == FormatImage::pdf;
  std::vector<QCPAbstractPlottable*> caches;
  for (int i = 0; vectoriel && i < graphique->plottableCount(); ++i) {
    QCPAbstractPlottable* courbe = graphique->plottable(i);
    if (!courbe->visible()) continue;
    courbe->setVisible(false);
    caches.push_back(courbe);
  }
  QImage rendu = graphique->toPixmap(m.largeur, m.hauteur, m.echelle).toImage().convertToFormat(QImage::Format_RGB32);
  // A title wider than the figure is drawn past its sides, where the picture widens to
  // hold it; the figure keeps its layout.
  const DebordTitre debord = debord_a_montrer(debord_titre(graphique, m.largeur), m);
  if (!rendu.isNull() && (debord.gauche > 0 || debord.droite > 0))
    rendu = rendre_elargi(graphique, m, debord, rendu.pixel(0, 0));
  for (QCPAbstractPlottable* courbe : caches) courbe->setVisible(true);
  restaurer_disposition(graphique);
  if (rendu.isNull()) return false;
  const QRgb fond = rendu.pixel(0, 0);
  QRect contenu = cadre_contenu(rendu);
  if (contenu.isEmpty()) contenu = rendu.rect();

  if (*format == FormatImage::png || *format == FormatImage::jpg) {
    const int marge = qRound(m.marge * m.echelle);
    QImage image = recadrer(rendu, contenu.adjusted(-marge, -marge, marge, marge), fond);
    const int points_par_metre = qRound(100.0 * m.echelle / metres_par_pouce);
    image.setDotsPerMeterX(points_par_metre);
    image.setDotsPerMeterY(points_par_metre);
    const char* nom_format = *format == FormatImage::png ? "PNG" : "JPG";
    return ecrire_fichier_atomique(chemin, [&](QIODevice& fichier) { return image.save(&fichier, nom_format); });
  }

  // The same content in logical pixels, rounded outwards.
  const int gauche = static_cast<int>(std::floor(contenu.left() / m.echelle));
  const int haut = static_cast<int>(std::floor(contenu.top() / m.echelle));
  const int droite = static_cast<int>(std::ceil((contenu.right() + 1) / m.echelle));
  const int bas = static_cast<int>(std::ceil((contenu.bottom() + 1) / m.echelle));
  // In the figure's own pixels: the widened canvas had it `debord.gauche` from its left.
  const QRect cadre = QRect(QPoint(gauche, haut), QPoint(droite - 1, bas - 1))
                          .adjusted(-m.marge, -m.marge, m.marge, m.marge)
                          .translated(-debord.gauche, 0);
  bool ecrit = false;
  if (*format == FormatImage::svg) {
    // Qt's SVG writer copies texts as they are: the title or a legend can hold control
    // characters that make the file unreadable. It writes into memory, and what XML
    // forbids is left out on the way to the file (such bytes appear nowhere else).
    QBuffer tampon;
    tampon.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&tampon);
    svg.setResolution(100);
    svg.setSize(cadre.size());
    svg.setViewBox(QRect(QPoint(0, 0), cadre.size()));
    svg.setTitle(QStringLiteral("Calvimo"));
    if (dessiner_vectoriel(graphique, svg, cadre, fond, m)) {
      const std::string propre = sans_caracteres_interdits_xml(
          std::string_view(tampon.data().constData(), static_cast<size_t>(tampon.data().size())));
      ecrit =
          ecrire_octets_atomique(chemin, QByteArray::fromRawData(propre.data(), static_cast<qsizetype>(propre.size())));
    }
  } else {
    // Qt's PDF writer does not report a failed write to its device: the document is
    // made in memory and reaches the file only whole, through the same checked write.
    QBuffer tampon;
    tampon.open(QIODevice::WriteOnly);
    bool dessine = false;
    {
      QPdfWriter pdf(&tampon);
      pdf.setResolution(100);
      pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
      const QPageSize page(QSizeF(cadre.width() / 100.0, cadre.height() / 100.0), QPageSize::Inch, QString(),
                           QPageSize::ExactMatch);
      pdf.setPageSize(page);
      pdf.setCreator(QStringLiteral("Calvimo"));
      dessine = dessiner_vectoriel(graphique, pdf, cadre, fond, m);
    }
    if (dessine) ecrit = ecrire_octets_atomique(chemin, tampon.data());
  }
  restaurer_disposition(graphique);
  return ecrit;
}
