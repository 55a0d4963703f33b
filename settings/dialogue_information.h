#pragma once
// The information dialog of the settings dialog: why the interval is a multiple of 2
// with several probes. It changes nothing; its text is kept from the mouse.
#include <QDialog>

class App;
class QPushButton;
class QTextEdit;

class DialogueInformation : public QDialog {
  Q_OBJECT
 public:
  explicit DialogueInformation(App& application);

  static QString texte_information();

  QWidget* titre_logo_info = nullptr;
  QTextEdit* message_info = nullptr;
  QPushButton* btn_ok_info = nullptr;

 protected:
  // Swallows presses of the first button on the text: no cursor, selection or focus.
  bool eventFilter(QObject* objet, QEvent* evenement) override;
};
