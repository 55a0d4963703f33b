/*
 * Gives the application the Fusion style and a blue accent on highlights and buttons with white
 * button text, then loads Qt's translations.
 */
#include "app/apparence.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

#include "app/traduction_qt.h"

void appliquer_apparence(QApplication& application) {
  application.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QPalette palette = application.palette();
  palette.setColor(QPalette::Highlight, QColor(QStringLiteral("#3B8ED0")));
  palette.setColor(QPalette::Button, QColor(QStringLiteral("#3B8ED0")));
  palette.setColor(QPalette::ButtonText, Qt::white);
  application.setPalette(palette);
  charger_traduction_qt();
}
