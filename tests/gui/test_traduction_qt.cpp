// Qt's own dialogs in French: the save dialog as the exports open it and the colour picker,
// with the translation the start-up loads (this program's main does the same start-up).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <functional>

#include "app/traduction_qt.h"
#include "settings/pastille_couleur.h"
#include "settings/selecteur_couleur.h"
#include "tests/gui/aide_options.h"

namespace {

// What the user reads in a dialog: its labels and button captions, without mnemonics.
QStringList textes(QWidget* dialogue) {
  QStringList vus;
  for (auto* l : dialogue->findChildren<QLabel*>()) vus << l->text().remove('&').trimmed();
  for (auto* b : dialogue->findChildren<QAbstractButton*>()) vus << b->text().remove('&').trimmed();
  return vus;
}

QAbstractButton* bouton_nomme(QWidget* dialogue, const QString& legende) {
  for (auto* b : dialogue->findChildren<QAbstractButton*>())
    if (b->text().remove('&').trimmed() == legende) return b;
  return nullptr;
}

// Plays the user on the first visible top-level dialog of type T once it shows; gives up
// (closing whatever is modal) rather than leave a modal dialog open, which would hang.
template <typename T>
void quand_visible(std::function<void(T*)> jouer) {
  auto* minuterie = new QTimer;
  auto essais = std::make_shared<int>(0);
  QObject::connect(minuterie, &QTimer::timeout, [minuterie, essais, jouer] {
    T* dialogue = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<T*>(w); d && d->isVisible()) dialogue = d;
    if (!dialogue && ++*essais < 1000) return;
    minuterie->stop();
    minuterie->deleteLater();
    if (!dialogue) {
      ADD_FAILURE() << "the dialog never showed";
      if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
      return;
    }
    jouer(dialogue);
    if (dialogue->isVisible()) dialogue->reject();
  });
  minuterie->start(10);
}

QColor pixel_haut(QWidget* bouton) {
  const QImage image = bouton->grab().toImage();
  return image.pixelColor(image.width() / 2, 3);
}

}  // namespace

TEST(TraductionQt, DialogueEnregistrementEtSelecteurEnFrancais) {
  EnvironnementTest env;
  Plateforme plateforme = env.plateforme();
  plateforme.dialogue_enregistrement = dialogue_enregistrement_systeme();
  App a(plateforme);

  // The CSV export's save dialog: Qt's own widgets here, with French captions.
  QStringList vus_enregistrement;
  QString titre_enregistrement;
  bool annule = false;
  quand_visible<QFileDialog>([&](QFileDialog* d) {
    titre_enregistrement = d->windowTitle();
    EXPECT_NE(d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), nullptr) << "not Qt's own dialog";
    vus_enregistrement = textes(d);
    if (QAbstractButton* annuler = bouton_nomme(d, QStringLiteral("Annuler"))) {
      annuler->click();
      annule = !d->isVisible();
    }
  });
  a.exporter_csv();
  EXPECT_EQ(titre_enregistrement, QStringLiteral("Sélectionner un fichier"));
  for (const char* attendu : {"Enregistrer", "Annuler", "Voir dans :", "Nom de fichier :", "Fichiers de type :"})
    EXPECT_TRUE(vus_enregistrement.contains(QString::fromUtf8(attendu)))
        << attendu << " not in: " << vus_enregistrement.join(" | ").toStdString();
  EXPECT_TRUE(annule) << "\"Annuler\" did not close the save dialog";

  // The colour picker: French captions, the program's buttons, and "Annuler" gives no colour.
  DialogueOptions* options = ouvrir_options(a);
  ASSERT_NE(options, nullptr);
  PastilleCouleur* pastille = options->btn_couleur_legende1;
  QStringList vus_selecteur;
  QString titre_selecteur;
  QColor face, survol;
  bool gras = false;
  quand_visible<SelecteurCouleur>([&](SelecteurCouleur* s) {
    titre_selecteur = s->windowTitle();
    vus_selecteur = textes(s);
    QAbstractButton* ok = bouton_nomme(s, QStringLiteral("OK"));
    if (!ok) return;
    ok->ensurePolished();
    gras = ok->font().bold() && ok->font().pixelSize() == 20 && ok->icon().isNull();
    face = pixel_haut(ok);
    // The pointer over the button, as Qt tells a button.
    ok->setAttribute(Qt::WA_UnderMouse, true);
    const QPointF centre = QRectF(ok->rect()).center();
    QMouseEvent dessus(QEvent::MouseMove, centre, ok->mapToGlobal(centre), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(ok, &dessus);
    survol = pixel_haut(ok);
    s->setCurrentColor(QColor(QStringLiteral("#123456")));
    if (QAbstractButton* annuler = bouton_nomme(s, QStringLiteral("Annuler"))) annuler->click();
  });
  a.choix_couleur(pastille);
  EXPECT_EQ(titre_selecteur, QStringLiteral("Choisir une couleur..."));
  for (const char* attendu : {"Couleurs de base", "Couleurs personnalisées", "Ajouter aux couleurs personnalisées",
                              "Sélectionner une couleur à l'écran", "Teinte :", "OK", "Annuler"})
    EXPECT_TRUE(vus_selecteur.contains(QString::fromUtf8(attendu)))
        << attendu << " not in: " << vus_selecteur.join(" | ").toStdString();
  EXPECT_TRUE(gras);
  EXPECT_EQ(face.name(), QStringLiteral("#00b0f0"));
  EXPECT_EQ(survol.name(), QStringLiteral("#0091c4"));
  EXPECT_EQ(pastille->couleur(), QStringLiteral("#f43d50"));
}

TEST(TraductionQt, DossierAbsentIllisibleOuDeploye) {
  QTemporaryDir vide, abime, deploye;
  // Nothing readable: no translation, no message, and Qt's English stays.
  EXPECT_EQ(charger_traduction_qt({vide.filePath(QStringLiteral("absent")), QString(), vide.path()}), nullptr);
  QFile faux(abime.filePath(QStringLiteral("qtbase_fr.qm")));
  ASSERT_TRUE(faux.open(QIODevice::WriteOnly));
  faux.write("ceci n'est pas un catalogue");
  faux.close();
  EXPECT_EQ(charger_traduction_qt({abime.path()}), nullptr);

  // The merged catalogue a deployment tool puts beside the program is found after a miss.
  const QString source = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_fr.qm");
  ASSERT_TRUE(QFile::copy(source, deploye.filePath(QStringLiteral("qt_fr.qm")))) << source.toStdString();
  QTranslator* traduction = charger_traduction_qt({vide.path(), abime.path(), deploye.path()});
  ASSERT_NE(traduction, nullptr);
  EXPECT_EQ(traduction->filePath(), deploye.filePath(QStringLiteral("qt_fr.qm")));
  EXPECT_EQ(traduction->translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
  // The file dialog's type column, missing from the catalogue's newer context.
  EXPECT_EQ(traduction->translate("QAbstractFileIconProvider", "Folder", "All other platforms"),
            QStringLiteral("Dossier"));
  QCoreApplication::removeTranslator(traduction);
  delete traduction;
}
