#pragma once
// Hover help with the program's fixed look: pale yellow, rounded, grey border, left-
// justified lines; shows 0.2 s after the pointer rests on the widget and follows it.
#include <QLabel>
#include <QPointer>
#include <QTimer>

class Tooltip : public QObject {
  Q_OBJECT
 public:
  Tooltip(QWidget* widget, const QString& text);
  Tooltip(QWidget* widget, int nombre);
  ~Tooltip() override;

  void configure(const QString& message);
  void configure(int nombre);
  QString message() const { return texte; }
  // The tip window, for tests (exists once the widget is hovered).
  QLabel* fenetre() const { return bulle; }

 protected:
  bool eventFilter(QObject* objet, QEvent* evenement) override;

 private:
  void afficher();
  void placer(const QPoint& position_globale);
  QPointer<QWidget> cible;
  QString texte;
  QLabel* bulle = nullptr;
  QTimer minuterie;
  QPoint derniere_position;
};
