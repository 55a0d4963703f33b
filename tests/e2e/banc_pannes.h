#pragma once
// A greeted one-probe board on a pseudo-terminal, with a save dialog the test answers,
// and what the fault scenarios measure: the process's memory and a sanitizer build.
#include <QDir>
#include <QFile>
#include <QStringList>
#include <cstring>
#include <functional>
#include <string>

#include "board/lecteur_carte.h"
#include "tests/e2e/banc_carte.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// Sanitizers keep freed memory aside and slow every call: memory and lateness bounds
// are checked only in ordinary builds (lateness with a wider margin under sanitizers).
inline constexpr bool sous_sanitizer = true;
#else
inline constexpr bool sous_sanitizer = false;
#endif

// Resident memory of this process, in bytes ("VmRSS"), or its peak since the last
// remise_a_zero_pic() ("VmHWM").
inline long long memoire_processus(const char* champ = "VmRSS:") {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& ligne : status.readAll().split('\n'))
    if (ligne.startsWith(champ))
      return ligne.mid(static_cast<qsizetype>(strlen(champ))).trimmed().split(' ')[0].toLongLong() * 1024;
  return -1;
}
inline void remise_a_zero_pic() {
  QFile effacer(QStringLiteral("/proc/self/clear_refs"));
  if (effacer.open(QIODevice::WriteOnly)) effacer.write("5");
}

struct DialogueScenario : DialogueEnregistrement {
  std::function<QString()> reponse;
  QString demander(QWidget*, const QString&, const QString&, const QList<TypeFichier>&, const QString&) override {
    return reponse ? reponse() : QString();
  }
};

struct BancPannes : BancCarte {
  SimulateurPty carte;
  std::shared_ptr<DialogueScenario> dialogue = std::make_shared<DialogueScenario>();

  // Started and greeted: the value button shows.
  bool saluer() {
    ports->definir({port_de(carte)});
    Plateforme p = plateforme();
    p.dialogue_enregistrement = dialogue;
    a = std::make_unique<App>(p);
    a->show();
    if (!attendre([this] { return a->text_deco_date != -1; })) return false;
    return carte.ecrire("Ok\r\n1\r\n") && attendre_boutons();
  }
  static QString texte_attendu(int dixiemes) { return QStringLiteral("T = %1 °C").arg(dixiemes / 10.0, 0, 'f', 1); }
  // One line of board time `t`; true once its value shows.
  bool envoyer(int64_t t, int dixiemes, int delai_ms = 10000) {
    if (!carte.ecrire_ligne(std::to_string(t) + " " + std::to_string(dixiemes))) return false;
    return attendre([&] { return texte(1) == texte_attendu(dixiemes); }, delai_ms);
  }
  // `n` samples stored, one second apart, from a recording started here.
  bool enregistrer(int n) {
    a->acquisition();
    for (int i = 0; i < n; ++i)
      if (!envoyer(1000 + i, 200 + i)) return false;
    return temps().size() == static_cast<size_t>(n);
  }
  size_t nombre_echantillons() {
    std::lock_guard<std::mutex> garde(a->verrou_mesures);
    return a->mesure_temps.size();
  }
};

// Names in a folder, the hidden ones included.
inline QStringList contenu(const QString& dossier) {
  return QDir(dossier).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}
