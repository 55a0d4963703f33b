/*
 * Gives the program its real operating-system side: serial ports listed through QSerialPortInfo, a
 * save dialog through QFileDialog, an immediate process exit, and the primary display's scale
 * factor. Plateforme::systeme bundles the three factory results into one value, each behind its
 * abstract interface, so callers only go through those interfaces. texte_hwid formats the USB
 * identity of each listed port.
 */
#include "platform/plateforme.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QSerialPortInfo>
#include <cstdlib>

#ifdef Q_OS_WIN
#include <windows.h>
#include <shellscalingapi.h>
#endif

namespace {

class ListePortsSysteme : public ListePorts {
 public:
  std::vector<InfoPort> lister() override {
    std::vector<InfoPort> ports;
    // Ports come out in the order Qt reports them; a port lacking either the vendor or the product
    // id gets the hwid "n/a".
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
      ports.push_back({info.portName(), info.description(),
                       texte_hwid(info.hasVendorIdentifier() && info.hasProductIdentifier(),
                                  info.vendorIdentifier(), info.productIdentifier(),
                                  info.serialNumber(), info.systemLocation())});
    }
    return ports;
  }
};

class DialogueEnregistrementSysteme : public DialogueEnregistrement {
 public:
  QString demander(QWidget* parent, const QString& dossier, const QString& titre,
                   const QList<TypeFichier>& types, const QString& extension_defaut) override {
    QFileDialog dialogue(parent, titre, dossier);
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    QStringList filtres;
    for (const TypeFichier& t : types) filtres << QStringLiteral("%1 (%2)").arg(t.legende, t.motif);
    dialogue.setNameFilters(filtres);
    QString ext = extension_defaut;
    // QFileDialog takes the suffix without its dot, so ".csv" becomes "csv"; a suffix given
    // without a dot passes unchanged.
    if (ext.startsWith('.')) ext.remove(0, 1);
    dialogue.setDefaultSuffix(ext);
    // A cancel, and an accepted dialog with no selected file, both give the empty text.
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) return {};
    return dialogue.selectedFiles().first();
  }
};

}  // namespace

QString texte_hwid(bool a_vid_pid, quint16 vid, quint16 pid, const QString& serie, const QString& emplacement) {
  if (!a_vid_pid) return QStringLiteral("n/a");
  // Ids are written as four zero-padded hex digits and then upper-cased: vid 0x2341 and pid 0x43
  // give "USB VID:PID=2341:0043". Serial and location are appended after toUpper, so they keep
  // their case.
  QString texte = QStringLiteral("USB VID:PID=%1:%2")
                      .arg(vid, 4, 16, QLatin1Char('0'))
                      .arg(pid, 4, 16, QLatin1Char('0'))
                      .toUpper();
  if (!serie.isEmpty()) texte += QStringLiteral(" SER=") + serie;
  if (!emplacement.isEmpty()) texte += QStringLiteral(" LOCATION=") + emplacement;
  return texte;
}

std::shared_ptr<ListePorts> liste_ports_systeme() { return std::make_shared<ListePortsSysteme>(); }

std::shared_ptr<DialogueEnregistrement> dialogue_enregistrement_systeme() {
  return std::make_shared<DialogueEnregistrementSysteme>();
}

SortieProcessus sortie_processus_systeme() {
  // std::_Exit ends the process without running atexit handlers or static destructors.
  return [](int statut) { std::_Exit(statut); };
}

double lire_facteur_echelle() {
#ifdef Q_OS_WIN
  DEVICE_SCALE_FACTOR facteur{};
  // The Windows value is a percentage, e.g. 125 gives 1.25; on failure or on other systems the
  // primary screen's device pixel ratio is used, and 1.0 when there is no screen.
  if (SUCCEEDED(GetScaleFactorForDevice(DEVICE_PRIMARY, &facteur))) return static_cast<int>(facteur) / 100.0;
#endif
  if (QScreen* ecran = QGuiApplication::primaryScreen()) return ecran->devicePixelRatio();
  return 1.0;
}

Plateforme Plateforme::systeme() {
  return {liste_ports_systeme(), dialogue_enregistrement_systeme(), sortie_processus_systeme()};
}
