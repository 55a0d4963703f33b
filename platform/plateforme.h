#pragma once
// What the program asks of the operating system, behind small interfaces so that
// tests and the demo can stand in for the real serial ports, save dialog and exit.
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

struct InfoPort {
  QString nom;          // device name, the name under which it is opened
  QString description;  // description given by the system
  QString hwid;         // "USB VID:PID=2341:0043 SER=... LOCATION=..." for USB ports
};

class ListePorts {
 public:
  virtual ~ListePorts() = default;
  virtual std::vector<InfoPort> lister() = 0;
};

// Lists the real serial ports through QSerialPortInfo.
std::shared_ptr<ListePorts> liste_ports_systeme();
// Hardware-id text of a USB port, as the board detection expects it.
QString texte_hwid(bool a_vid_pid, quint16 vid, quint16 pid, const QString& serie, const QString& emplacement);

struct TypeFichier {
  QString legende;  // "Format CSV"
  QString motif;    // "*.csv"
};

class DialogueEnregistrement {
 public:
  virtual ~DialogueEnregistrement() = default;
  // Returns the chosen path, or an empty text when cancelled.
  virtual QString demander(QWidget* parent, const QString& dossier, const QString& titre,
                           const QList<TypeFichier>& types, const QString& extension_defaut) = 0;
};

std::shared_ptr<DialogueEnregistrement> dialogue_enregistrement_systeme();

// Ends the process at once with the given status; never returns in the real program.
using SortieProcessus = std::function<void(int)>;
SortieProcessus sortie_processus_systeme();

// Scale factor of the primary display (1.0, 1.25, 1.5...).
double lire_facteur_echelle();

struct Plateforme {
  std::shared_ptr<ListePorts> ports;
  std::shared_ptr<DialogueEnregistrement> dialogue_enregistrement;
  SortieProcessus sortie;
  static Plateforme systeme();
};
