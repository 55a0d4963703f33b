#pragma once
// The dashboard's image button: picture above caption, transparent, hand pointer,
// pointer only (no keyboard focus), and it places itself in its grid cell of the dashboard.
#include <QPixmap>
#include <QToolButton>
#include <functional>

class QGridLayout;

class Mes_Boutons : public QToolButton {
  Q_OBJECT
 public:
  Mes_Boutons(QWidget* master, const QString& text, const QPixmap& image, int row, int col,
              std::function<void()> command = {}, const QString& text_color = QStringLiteral("black"));

  // Places it again in its own cell with the given padding.
  void grid(int padx_gauche, int padx_droite, int pady_haut, int pady_bas);
  void grid_remove();

  QString text;
  int row;
  int column;
  std::function<void()> command;
  QString text_color;
  QPixmap image;

 protected:
  // No key presses it, even if something hands it the focus.
  void keyPressEvent(QKeyEvent* evenement) override;
  void keyReleaseEvent(QKeyEvent* evenement) override;
};
