#pragma once
// Saving the live chart as a picture: laid out at a fixed size whatever the window's,
// rendered at 300 dots per inch, cropped to the drawn content plus a small margin. The
// chart is drawn off-screen; the live chart keeps its size, layout and look.
#include <QRect>
#include <QString>
#include <optional>

class QCustomPlot;
class QImage;

enum class FormatImage { png, jpg, svg, pdf };

// The format named by the file's extension, or nothing for any other extension.
std::optional<FormatImage> format_image(const QString& chemin);

// Smallest rectangle holding every pixel that differs from the top-left one (the
// background); empty when none does.
QRect cadre_contenu(const QImage& image);

struct MiseEnPageImage {
  int largeur = 1130;    // logical pixels at 100 per inch: 11.3 in
  int hauteur = 700;     // 7 in
  double echelle = 3.0;  // 300 dots per inch for PNG and JPEG
  int marge = 20;        // 0.2 in, in logical pixels
  // The widest a title may widen the picture to (100 in); a longer title is cut.
  int largeur_maxi = 10000;
};

// Writes the picture to `chemin` in the format of its extension; the target is replaced
// only when the file is complete. False when the extension is unknown or writing fails.
bool enregistrer_image_graphique(QCustomPlot* graphique, const QString& chemin,
                                 const MiseEnPageImage& mise_en_page = {});
