// The file exports when the disk fails them: a full disk (from the first byte or part-way
// through the file), a read-only folder, a target that cannot be replaced. Each time the
// failure box shows, the file that was there keeps every byte (or none appears where
// there was none), and no temporary file is left beside it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <csignal>
#include <map>
#include <optional>

#include "tests/e2e/banc_pannes.h"

namespace {

enum class Panne { disque_plein, lecture_seule, cible_irremplacable };

// A folder for one failure: a small tmpfs of its own when mounting is allowed (root),
// otherwise a plain temporary folder with what an ordinary user can do.
class DossierEnPanne {
 public:
  // `libre`: the bytes a full disk still takes before it refuses.
  DossierEnPanne(Panne panne, const QString& nom_cible, const std::optional<QByteArray>& ancien, qint64 libre = 0)
      : nom_cible_(nom_cible) {
    const QByteArray chemin = QFile::encodeName(dossier_.path());
    monte_ = ::mount("tmpfs", chemin.constData(), "tmpfs", 0, "size=256k") == 0;
    // The immutable flag needs a file to hold it.
    if (ancien || panne == Panne::cible_irremplacable) ecrire(cible(), ancien.value_or(QByteArray()));
    switch (panne) {
      case Panne::disque_plein:
        if (monte_) {
          // Fill what is left of the tmpfs, then give back `libre` bytes.
          QFile bourrage(dossier_.filePath(QStringLiteral("bourrage")));
          bourrage.open(QIODevice::WriteOnly);
          const QByteArray bloc(4096, 'b');
          while (bourrage.write(bloc) == bloc.size() && bourrage.flush()) {
          }
          // Closed first: the size of a file whose last write failed counts what it kept.
          bourrage.close();
          const qint64 plein = QFileInfo(bourrage.fileName()).size();
          if (libre > 0) QFile::resize(bourrage.fileName(), std::max<qint64>(0, plein - libre));
        } else {
          // No tmpfs: a file-size limit that the export's file passes at once.
          std::signal(SIGXFSZ, SIG_IGN);
          ::getrlimit(RLIMIT_FSIZE, &limite_avant_);
          rlimit petite = limite_avant_;
          petite.rlim_cur = static_cast<rlim_t>(64 + libre);
          limite_posee_ = ::setrlimit(RLIMIT_FSIZE, &petite) == 0;
        }
        possible_ = monte_ || limite_posee_;
        break;
      case Panne::lecture_seule:
        possible_ = monte_ ? ::mount(nullptr, chemin.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0
                           : ::chmod(chemin.constData(), 0555) == 0 && ::access(chemin.constData(), W_OK) != 0;
        break;
      case Panne::cible_irremplacable: {
        // Immutable: not even root may rename over it.
        const int fd = ::open(QFile::encodeName(cible()).constData(), O_RDONLY);
        int drapeaux = 0;
        possible_ = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &drapeaux) == 0 &&
                    (drapeaux |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &drapeaux) == 0);
        if (fd >= 0) ::close(fd);
        break;
      }
    }
    avant_ = contenu(dossier_.path());
  }
  ~DossierEnPanne() {
    if (limite_posee_) ::setrlimit(RLIMIT_FSIZE, &limite_avant_);
    const QByteArray chemin = QFile::encodeName(dossier_.path());
    const int fd = ::open(QFile::encodeName(cible()).constData(), O_RDONLY);
    int aucun = 0;
    if (fd >= 0) {
      ::ioctl(fd, FS_IOC_SETFLAGS, &aucun);
      ::close(fd);
    }
    ::chmod(chemin.constData(), 0755);
    if (monte_) ::umount2(chemin.constData(), MNT_DETACH);
  }
  void lever_limite() {
    if (limite_posee_) ::setrlimit(RLIMIT_FSIZE, &limite_avant_);
    limite_posee_ = false;
  }

  bool possible() const { return possible_; }
  QString cible() const { return dossier_.filePath(nom_cible_); }
  QStringList fichiers_avant() const { return avant_; }
  QString dossier() const { return dossier_.path(); }

 private:
  static void ecrire(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    f.open(QIODevice::WriteOnly);
    f.write(octets);
  }

  QTemporaryDir dossier_;
  QString nom_cible_;
  bool monte_ = false;
  bool possible_ = false;
  bool limite_posee_ = false;
  rlimit limite_avant_{};
  QStringList avant_;
};

QByteArray lire(const QString& chemin) {
  QFile f(chemin);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(PannesExport, LeFichierPrecedentResteIntactEtRienNeTraine) {
  BancPannes banc;
  ASSERT_TRUE(banc.saluer());
  ASSERT_TRUE(banc.enregistrer(30));
  banc.a->stop_enregistrement();

  struct Export {
    const char* extension;
    void (App::*lancer)();
  };
  const Export exports[] = {{"csv", &App::exporter_csv},          {"xlsx", &App::exporter_excel},
                            {"png", &App::enregistrer_graphique}, {"jpg", &App::enregistrer_graphique},
                            {"svg", &App::enregistrer_graphique}, {"pdf", &App::enregistrer_graphique}};
  // Each file's size where the disk takes it whole.
  std::map<std::string, qint64> tailles;
  {
    QTemporaryDir bon;
    for (const Export& e : exports) {
      const QString chemin = bon.filePath(QStringLiteral("mesures.") + QString::fromLatin1(e.extension));
      banc.dialogue->reponse = [&] { return chemin; };
      (banc.a.get()->*e.lancer)();
      tailles[e.extension] = QFileInfo(chemin).size();
      ASSERT_GT(tailles[e.extension], 0) << e.extension;
    }
  }
  const struct {
    Panne panne;
    const char* nom;
    bool a_moitie;  // the disk takes half of the file, in whole pages
  } pannes[] = {{Panne::disque_plein, "disque plein", false},
                {Panne::disque_plein, "disque plein en cours d'ecriture", true},
                {Panne::lecture_seule, "dossier en lecture seule", false},
                {Panne::cible_irremplacable, "cible irremplacable", false}};
  const QByteArray ancien("ancien contenu, à garder\n");
  for (const auto& p : pannes) {
    for (const Export& e : exports) {
      const qint64 libre = p.a_moitie ? tailles[e.extension] / 2 / 4096 * 4096 : 0;
      // A file of less than two pages fails at its first byte, as on the full disk.
      if (p.a_moitie && libre == 0) continue;
      for (const bool existant : {true, false}) {
        // An immutable target is one that exists.
        if (!existant && p.panne == Panne::cible_irremplacable) continue;
        SCOPED_TRACE(std::string(p.nom) + ", " + e.extension + (existant ? ", fichier existant" : ", nouveau fichier"));
        DossierEnPanne dossier(p.panne, QStringLiteral("mesures.") + QString::fromLatin1(e.extension),
                               existant ? std::optional(ancien) : std::nullopt, libre);
        if (!dossier.possible()) {
          // An immutable file needs root; the other two have a way for any user.
          EXPECT_EQ(p.panne, Panne::cible_irremplacable);
          continue;
        }
        const QString cible = dossier.cible();
        banc.dialogue->reponse = [&] { return cible; };
        const QStringList avant = dossier.fichiers_avant();

        Repondeur repondeur(QStringLiteral("Ok"));
        (banc.a.get()->*e.lancer)();
        dossier.lever_limite();
        laisser_passer(20);

        EXPECT_EQ(repondeur.boites.size(), 1u);
        if (!repondeur.boites.empty()) {
          EXPECT_EQ(repondeur.boites[0].titre, QStringLiteral("Enregistrement impossible !"));
        }
        if (existant) {
          EXPECT_EQ(lire(cible), ancien);
        }
        EXPECT_EQ(contenu(dossier.dossier()), avant);
      }
    }
  }
  // The program goes on: a good folder takes the file.
  QTemporaryDir bon;
  banc.dialogue->reponse = [&] { return bon.filePath(QStringLiteral("mesures.csv")); };
  Repondeur repondeur(QStringLiteral("Ok"));
  banc.a->exporter_csv();
  EXPECT_TRUE(repondeur.boites.empty());
  EXPECT_EQ(lire(bon.filePath(QStringLiteral("mesures.csv"))).count("\r\n"), 32);
}
