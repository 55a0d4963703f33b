#include "app/traduction_qt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// Qt 6 asks for the file dialog's type column ("Folder", "Drive"...) under a context that
// its French catalogue does not have yet; the same texts are there under the file dialog's.
class TraductionQt : public QTranslator {
 public:
  using QTranslator::QTranslator;
  QString translate(const char* contexte, const char* source, const char* precision, int n) const override {
    QString texte = QTranslator::translate(contexte, source, precision, n);
    if (texte.isEmpty() && qstrcmp(contexte, "QAbstractFileIconProvider") == 0)
      texte = QTranslator::translate("QFileDialog", source, precision, n);
    return texte;
  }
};

}  // namespace

QStringList dossiers_traduction_qt() {
  const QString ici = QCoreApplication::applicationDirPath();
  return {QLibraryInfo::path(QLibraryInfo::TranslationsPath), ici + QStringLiteral("/translations"), ici};
}

QTranslator* charger_traduction_qt(const QStringList& dossiers) {
  auto* application = QCoreApplication::instance();
  if (!application) return nullptr;
  for (const QString& dossier : dossiers) {
    if (dossier.isEmpty()) continue;
    for (const QString& nom : {QStringLiteral("qtbase_fr"), QStringLiteral("qt_fr")}) {
      auto* traduction = new TraductionQt(application);
      if (traduction->load(nom, dossier) && !traduction->isEmpty() && QCoreApplication::installTranslator(traduction))
        return traduction;
      delete traduction;
    }
  }
  return nullptr;
}
