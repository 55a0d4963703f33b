#pragma once
// Every font of the program comes from here, by family of texts, so that each family's
// size is read in its own unit in one place.
#include <QFont>
#include <QString>

enum class FamillePolice {
  dialogue,         // dialogs' texts, fields, buttons and headers: Calibri, pixels
  boite_message,    // message boxes' text and buttons: Calibri, pixels like the dialogs
  menu_export,      // export menu: Calibri, points
  tableau_de_bord,  // dashboard buttons: Roboto, points
  bandeau,          // status strip: Roboto, points
  boutons_valeur,   // probe value buttons: Arial, pixels
  graphique,        // chart texts: Liberation Sans, points of the figure drawn at 100 pixels per inch
};

// The family's font at size `taille`, read in the family's unit.
QFont police(FamillePolice famille, double taille, bool gras = false);
// The same font as style-sheet declarations: "font-family: ...; font-size: ...; font-weight: ...;".
QString css_police(FamillePolice famille, double taille, bool gras = false);
// Points to pixels of a figure drawn at 100 dots per inch.
double points_en_pixels(double points);
