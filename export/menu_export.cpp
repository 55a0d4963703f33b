// The export menu of the "Exporter" button and the clipboard export.
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>

#include "app/app.h"
#include "export/copie_donnees.h"
#include "export/texte_presse_papiers.h"
#include "widgets/polices.h"

void App::menu_contextuel_exporter(QMouseEvent* e) {
  // Built anew at every click; it deletes itself once closed.
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("menu_exporter"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->setTearOffEnabled(false);
  menu->setStyleSheet(QStringLiteral("QMenu { %1 background: white; border: 3px outset white; }"
                                     "QMenu::item { color: black; padding: 2px 16px; }"
                                     "QMenu::item:selected { background: #00b0f0; }")
                          .arg(css_police(FamillePolice::menu_export, 14, true)));
  menu->addAction(QStringLiteral("Mettre les mesures dans le presse-papiers"), this, &App::exporter_presse_papiers);
  menu->addSeparator();
  menu->addAction(QStringLiteral("Créer un fichier Excel..."), this, &App::exporter_excel);
  menu->addSeparator();
  menu->addAction(QStringLiteral("Enregistrer au format CSV..."), this, &App::exporter_csv);
  menu->addSeparator();
  menu->addAction(QStringLiteral("Enregistrer le graphique sous..."), this, &App::enregistrer_graphique);
  menu->popup(e ? e->globalPosition().toPoint() : QCursor::pos());
}

void App::exporter_presse_papiers() {
  const std::string texte = texte_presse_papiers(copier_donnees_export(*this));
  // No message either way: a clipboard that cannot be written is simply left as it was.
  if (QClipboard* presse_papiers = QGuiApplication::clipboard())
    presse_papiers->setText(QString::fromUtf8(texte.data(), static_cast<qsizetype>(texte.size())));
}
