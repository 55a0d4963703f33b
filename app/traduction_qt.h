#pragma once
// Qt's own French captions (file dialog, colour picker, standard buttons).
#include <QStringList>

class QTranslator;

// Where Qt's French catalogue is looked for, in order: Qt's translations folder, then
// "translations" beside the executable and the executable's own folder (a deployed
// Windows program carries it there).
QStringList dossiers_traduction_qt();

// Installs the first readable "qtbase_fr" (or the merged "qt_fr" that deployment tools
// write) found in `dossiers` into the running application, which owns it. Returns it,
// or nullptr, silently, when none is readable: Qt's English captions then stay.
QTranslator* charger_traduction_qt(const QStringList& dossiers = dossiers_traduction_qt());
