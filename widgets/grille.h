#pragma once
// Grid placement with outer padding per widget, as the dashboard needs it: each placed
// widget sits in a transparent cell holder whose margins are its padding. Widgets placed
// in the same cell overlap; the one placed first stays beneath the ones placed after it.
#include <QMargins>
#include <Qt>

class QGridLayout;
class QWidget;

struct Marges {
  int gauche = 0, droite = 0, haut = 0, bas = 0;
};

// Places `widget` in (row, col) of `grille` with the padding `marges`. Placing a widget
// again moves it, changes its padding and shows it, without changing its stacking rank.
void placer_grille(QGridLayout* grille, QWidget* widget, int row, int col, Marges marges, Qt::Alignment alignement = {},
                   int rowspan = 1, int colspan = 1);
// Takes the widget out of the layout (hidden; a later placement shows it again).
void retirer_grille(QWidget* widget);
// True while the widget is placed (not removed from the layout).
bool est_place(const QWidget* widget);
// The padding the widget was last placed with (none when never placed).
Marges marges_grille(const QWidget* widget);
// The holder that carries the widget's padding (the widget itself when never placed).
QWidget* cellule_de(QWidget* widget);
