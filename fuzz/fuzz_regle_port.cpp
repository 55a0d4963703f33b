// The port texts the system gives (description, hardware id), and the hardware-id text
// built from a USB port's ids, serial number and location, tested for the board.
#include <QString>

#include "board/regle_port.h"
#include "fuzz/fuzz_commun.h"

namespace {

QString texte(std::string_view octets) {
  return QString::fromUtf8(octets.data(), static_cast<qsizetype>(octets.size()));
}

// Plain, case-sensitive substring tests over the whole texts.
bool correspond_attendu(const QString& description, const QString& hwid) {
  const QByteArray h = hwid.toUtf8();
  return h.contains("2341") || h.contains("0043") || description.toUtf8().contains("Arduino");
}

bool hex_majuscule(QChar c) {
  return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  Octets octets(donnees, taille);
  const quint16 vid = static_cast<quint16>(octets.octet() << 8 | octets.octet());
  const quint16 pid = static_cast<quint16>(octets.octet() << 8 | octets.octet());
  const QString description = texte(octets.jusqua('\n'));
  const QString hwid = texte(octets.jusqua('\n'));
  const QString serie = texte(octets.jusqua('\n'));
  const QString emplacement = texte(octets.tout());

  VERIFIER(port_correspond({QStringLiteral("/dev/ttyACM0"), description, hwid}) ==
           correspond_attendu(description, hwid));

  // The text made for a USB port: "USB VID:PID=" then both ids in four upper-case hex
  // digits; the board's vendor or product id always matches.
  const QString construit = texte_hwid(true, vid, pid, serie, emplacement);
  VERIFIER(construit.startsWith(QStringLiteral("USB VID:PID=")) && construit.size() >= 21);
  for (int i : {12, 13, 14, 15, 17, 18, 19, 20}) VERIFIER(hex_majuscule(construit[i]));
  VERIFIER(construit[16] == u':');
  VERIFIER(construit.mid(12, 4).toUInt(nullptr, 16) == vid && construit.mid(17, 4).toUInt(nullptr, 16) == pid);
  const bool correspond = port_correspond({QString(), description, construit});
  VERIFIER(correspond == correspond_attendu(description, construit));
  if (vid == 0x2341 || pid == 0x0043) VERIFIER(correspond);
  VERIFIER(!port_correspond({QString(), QString(), texte_hwid(false, vid, pid, serie, emplacement)}));
  return 0;
}
