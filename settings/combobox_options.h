#pragma once
// Combo box of the settings dialog. Its arrow button is coloured by the style sheet,
// which drops the style's own arrow, so the arrow is drawn here over it.
#include <QComboBox>

class ComboboxOptions : public QComboBox {
  Q_OBJECT
 public:
  using QComboBox::QComboBox;

 protected:
  void paintEvent(QPaintEvent* evenement) override;
};
