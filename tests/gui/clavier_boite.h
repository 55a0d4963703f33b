#pragma once
// Answers the next message box from the keyboard, as a user would: each key goes to the
// widget that holds the box's focus. The box runs for real (no interceptor).
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <vector>

#include "widgets/boite_message.h"

struct ClavierBoite {
  QString premier_focus;  // caption of the button that had the focus when the box opened
  bool restee_ouverte = false;
  bool vue = false;

  explicit ClavierBoite(std::vector<Qt::Key> touches) {
    minuterie_.setInterval(5);
    QObject::connect(&minuterie_, &QTimer::timeout, [this, touches] {
      BoiteMessage* boite = nullptr;
      for (QWidget* fenetre : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<BoiteMessage*>(fenetre); b && b->isVisible()) boite = b;
      if (!boite) return;
      minuterie_.stop();
      vue = true;
      if (auto* bouton = qobject_cast<QPushButton*>(boite->focusWidget())) premier_focus = bouton->text();
      QPointer<BoiteMessage> garde(boite);
      for (Qt::Key touche : touches) {
        if (!garde || !garde->isVisible()) break;
        QWidget* cible = garde->focusWidget();
        QTest::keyClick(cible ? cible : garde.data(), touche);
      }
      // A box the keys left open would hold the test forever: closed without an answer.
      if (garde && garde->isVisible()) {
        restee_ouverte = true;
        garde->reject();
      }
    });
    minuterie_.start();
  }

 private:
  QTimer minuterie_;
};
