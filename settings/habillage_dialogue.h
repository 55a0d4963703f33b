#pragma once
// What the settings, information and colour dialogs share: their fonts, their header
// (a picture left of a large title) and the window icon set a moment after creation.
#include <QString>

class QDialog;
class QPixmap;
class QWidget;

// Dialog fonts (widgets/polices.h): Calibri 20 for texts, bold for fields and buttons.
inline constexpr int taille_police_toplevel = 20;
inline constexpr int taille_police_entete = 40;
QString css_police_toplevel();       // "font-family: ...; font-size: 20px; font-weight: normal;"
QString css_police_toplevel_bold();  // the same, bold

// Header of a dialog: `image` shown left of `texte` in Calibri 40 bold, on #efefef.
QWidget* creer_entete_logo(QWidget* parent, const QString& nom, const QPixmap& image, const QString& texte);

// Sets the window icon images/logo.ico 250 ms from now, after the toolkit has given the
// new window its own; nothing happens if the window is gone or the file is unreadable.
void poser_icone_differee(QWidget* fenetre);

// The window of a settings-side dialog: deleted when closed, fixed size, centred over the
// main window, titled "Calvimo", without minimise or maximise, icon set a moment later.
void preparer_fenetre_dialogue(QDialog* dialogue, const QString& nom, int largeur, int hauteur);
