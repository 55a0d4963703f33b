#pragma once
// The program's one message box, configured by family: the question family (close
// and clear questions), the main-window family (lost link, export failure) and the
// settings-dialog family (input errors of the settings dialog).
#include <QDialog>
#include <QString>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;

enum class FamilleBoite { question, fenetre_principale, dialogue_options };

class BoiteMessage : public QDialog {
  Q_OBJECT
 public:
  // `marge_laterale`: space left and right of the message (0 or 20).
  BoiteMessage(QWidget* master, FamilleBoite famille, const QString& titre, const QString& message,
               int marge_laterale = 0);

  // Waits for the answer: the caption of the clicked button, or nothing when closed
  // by the title bar.
  std::optional<QString> attendre_reponse();
  // Shows the box and returns at once; its button only closes it.
  void montrer();

  FamilleBoite famille() const { return famille_; }
  QString message() const;
  QString titre() const { return windowTitle(); }
  int largeur_retour_ligne() const { return retour_ligne_; }
  int marge_laterale() const { return marge_; }
  // Buttons from right to left: the first one is right-most.
  const QList<QPushButton*>& boutons() const { return boutons_; }
  std::optional<QString> reponse() const { return reponse_; }

  // Tests answer boxes through this hook instead of a nested event loop: when set,
  // every box calls it once shown; a waited box returns what it returns.
  static std::function<std::optional<QString>(BoiteMessage&)> intercepteur;

 protected:
  void showEvent(QShowEvent* evenement) override;

 private:
  FamilleBoite famille_;
  QLabel* texte_ = nullptr;
  QList<QPushButton*> boutons_;
  std::optional<QString> reponse_;
  int retour_ligne_ = 0;
  int marge_ = 0;
};
