#pragma once
// Geometry texts of the windows, as "WxH+X+Y", and the calls that apply them.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;
class QScreen;

// Dialog of width x height logical pixels centred over the main window at (x, y), of
// fenetre_largeur x fenetre_hauteur screen pixels; "%dx%d%+d%+d".
QString texte_centrer_toplevel(int fenetre_x, int fenetre_y, int fenetre_largeur, int fenetre_hauteur, int largeur,
                               int hauteur, double facteur_echelle);
// Main window of width x height on a screen of ecran_largeur x ecran_hauteur pixels.
QString texte_center_fenetre_ecran(int ecran_largeur, int ecran_hauteur, int largeur, int hauteur, double scale_factor);
// Parses a geometry text; false when it is not of the form WxH+X+Y.
bool lire_geometrie(const QString& texte, QRect& resultat);
// Top-left corner, in screen pixels, of a window of `fenetre` screen pixels centred on the
// screen's available area `disponible`; a window taller than the area keeps its top edge
// on it, and stays centred across.
QPoint position_centree(const QRect& disponible, const QSize& fenetre);
// Longest length of at most `voulue` logical pixels that stays, once scaled by `ratio` and
// with a frame of `cadre` logical pixels beside it, within an area that the toolkit reports
// as `disponible` logical pixels long. Without a frame, `voulue` when the area holds it.
int longueur_tenant(int voulue, int disponible, qreal ratio, int cadre = 0);
// The main window's size on its screen: `voulue`, or less on an axis where the screen's
// available area is shorter, so that the window lies fully on it.
QSize taille_tenant_dans_ecran(const QWidget* fenetre, const QSize& voulue);
// Sizes a window to `taille` logical pixels, at most its screen's available area, and
// centres it there with no edge past the area, whatever the display scaling.
void placer_dans_ecran(QWidget* fenetre, const QSize& taille);
// Where a window goes so that its frame lies on the area `zone` (all in logical pixels, the
// screen scaled by `ratio`): unchanged when it does; else moved by the least that brings it
// there, and shrunk only on an axis where the frame is longer than the area. At a fractional
// scaling a pixel is kept on each side for the toolkit's rounding.
struct CadreTenant {
  QSize taille;  // the client area's size
  QPoint coin;   // the frame's top-left corner
  bool change;
};
CadreTenant cadre_tenant(const QRect& client, const QRect& cadre, const QRect& zone, qreal ratio);
// Watches every window of the program as it shows: once the window manager has framed it
// (and at once when none does), a window whose frame passes its screen's available area is
// moved, and shrunk if moving is not enough, so that it lies wholly on it.
void garder_fenetres_dans_ecran();
// Sizes the main window by the geometry text and centres it on its screen's available
// area, in screen pixels, whatever the display scaling.
void appliquer_geometrie(QWidget* fenetre, const QString& texte);

// Top-left corner of a box of `boite` centred over the client area `maitre`, moved back
// within `zone` (the screen's available area) where it would leave it.
QPoint coin_boite_centree(const QRect& maitre, const QSize& boite, const QRect& zone);
// Centres the client area of `boite`, at its current size, over the client area of `maitre`.
void centrer_boite(QWidget* boite, const QWidget* maitre);

// Places a dialog of width x height logical pixels centred over `fenetre`.
void centrer_sur(QWidget* toplevel_a_centrer, const QWidget* fenetre, int width_toplevel, int height_toplevel,
                 double facteur_echelle);
QString center_fenetre_ecran(QWidget* Screen, int width, int height, double scale_factor);
