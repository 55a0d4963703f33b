// Finding the board, waiting for it, and its greeting, through pseudo-terminals read by
// the real serial port.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QSerialPort>
#include <QTest>

#include "tests/e2e/banc_carte.h"
#include "tools/simulateur_carte.h"

namespace {

// Text of the QLabel named "texte" inside the dialog's child `nom`; empty when either is missing,
// so a missing label fails the comparison instead of crashing.
QString texte_label(QDialog* d, const char* nom) {
  QWidget* label = d->findChild<QWidget*>(QString::fromLatin1(nom));
  if (!label) return {};
  auto* texte = label->findChild<QLabel*>(QStringLiteral("texte"));
  return texte ? texte->text() : QString();
}

}  // namespace

TEST(SalutationCarte, UneDeuxOuTroisSondes) {
  struct Cas {
    int sondes;
    bool courbe2, courbe3;
    int delta_t;
    const char* ligne;
    std::vector<QString> textes;
  };
  // Each case gives a probe count, which extra curves show, the delta_t the App must settle on,
  // and a measurement line whose values the buttons must show. Three probes give delta_t 2, while
  // one or two give 1.
  const Cas cas[] = {
      {1, false, false, 1, "12 235", {QStringLiteral("T = 23.5 °C")}},
      {2, true, false, 1, "12 235 198", {QStringLiteral("T₁ = 23.5 °C"), QStringLiteral("T₂ = 19.8 °C")}},
      {3,
       true,
       true,
       2,
       "40 231 198 2054",
       {QStringLiteral("T₁ = 23.1 °C"), QStringLiteral("T₂ = 19.8 °C"), QStringLiteral("T₃ = 205.4 °C")}},
  };
  // Each case gets its own pseudo-terminal and bench, so an App is built and torn down for each
  // probe count.
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.sondes);
    SimulateurPty carte;
    BancCarte banc;
    banc.ports->definir({port_de(carte)});
    App& a = banc.demarrer();
    // The constructor's first attempt already finds and opens the listed port, so the wait dialog
    // never appears.
    ASSERT_TRUE(a.connexion);
    EXPECT_EQ(banc.dialogue("pb_connexion"), nullptr);
    ASSERT_TRUE(attendre([&] { return banc.dialogue("dial_init") != nullptr; }));
    QDialog* init = banc.dialogue("dial_init");
    EXPECT_EQ(init->size(), QSize(500, 120));
    EXPECT_FALSE(init->isModal());
    EXPECT_TRUE(init->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(texte_label(init, "label_dial_init"),
              QStringLiteral("Initialisation du calvimo en cours, \n\nveuillez patienter..."));

    // Anything before "Ok" is dropped; the line sent with the count is not lost.
    ASSERT_TRUE(carte.ecrire(std::string("Calvimo v2\r\n\xff\xfe\r\n3\r\nOK\r\n  Ok \r\n") + std::to_string(c.sondes) +
                             "\r\n" + c.ligne + "\r\n"));
    // The stream holds decoys. The "3" comes before any Ok and is ignored, or the one-probe case
    // would read 3. "OK" does not count. "  Ok " counts once its blanks are trimmed, so the count
    // that follows it is taken.
    ASSERT_TRUE(banc.attendre_boutons());
    banc.sous_verrou([&](App& app) {
      EXPECT_EQ(app.nbr_calvimo, c.sondes);
      EXPECT_TRUE(app.affichage_courbe1);
      EXPECT_EQ(app.affichage_courbe2, c.courbe2);
      EXPECT_EQ(app.affichage_courbe3, c.courbe3);
      EXPECT_EQ(app.delta_t, c.delta_t);
    });
    EXPECT_EQ(a.valeur_mesure_2 != nullptr, c.sondes >= 2);
    EXPECT_EQ(a.valeur_mesure_3 != nullptr, c.sondes >= 3);
    // Waits until the last probe's button shows its value, then checks every button against the
    // case.
    ASSERT_TRUE(attendre([&] { return banc.texte(c.sondes) == c.textes.back(); }));
    for (int i = 0; i < c.sondes; ++i) EXPECT_EQ(banc.texte(i + 1), c.textes[i]);
  }
}

TEST(SalutationCarte, ValeursAvantLaFinDuDialogueEtBoutonsUtilisables3sPlusTard) {
  SimulateurPty carte;
  BancCarte banc;
  banc.ports->definir({port_de(carte)});
  App& a = banc.demarrer();
  ASSERT_TRUE(carte.ecrire("Ok\n1\n"));
  ASSERT_TRUE(banc.attendre_boutons());
  // Before any measurement line, the button shows the placeholder.
  EXPECT_EQ(banc.texte(1), QStringLiteral("T = ..... °C"));
  EXPECT_TRUE(est_place(a.btn_acquisition_desactive));
  EXPECT_TRUE(est_place(a.btn_options_desactive));
  // Live values arrive while both commands still wear their disabled look.
  ASSERT_TRUE(carte.ecrire("5 201\n"));
  ASSERT_TRUE(attendre([&] { return banc.texte(1) == QStringLiteral("T = 20.1 °C"); }));
  // The initialisation dialog is still up while live values show.
  EXPECT_NE(banc.dialogue("dial_init"), nullptr);
  EXPECT_TRUE(est_place(a.btn_acquisition_desactive));
  // The dialog closes and both commands become usable together.
  ASSERT_TRUE(attendre([&] { return banc.dialogue("dial_init") == nullptr; }));
  // Once the dialog is gone, both disabled looks must leave within one second.
  EXPECT_TRUE(
      attendre([&] { return !est_place(a.btn_acquisition_desactive) && !est_place(a.btn_options_desactive); }, 1000));
  EXPECT_TRUE(est_place(a.btn_acquisition_actif));
  // Clearing and exporting stay unusable because nothing has been recorded yet.
  EXPECT_FALSE(est_place(a.btn_effacer_actif));
  EXPECT_FALSE(est_place(a.btn_exporter_actif));
}

TEST(SalutationCarte, CeQuiPrecedeLOuvertureEstOublie) {
  // Sent before the port was opened: not the board's answer to this opening.
  SimulateurPty carte;
  // Written before the App exists, so it waits in the pseudo-terminal for the port's opening.
  ASSERT_TRUE(carte.ecrire("Ok\r\n3\r\n"));
  BancCarte banc;
  banc.ports->definir({port_de(carte)});
  App& a = banc.demarrer();
  // Leaves time for that stale greeting to be read if it were kept; no button afterwards means it
  // was discarded.
  laisser_passer(300);
  EXPECT_EQ(a.valeur_mesure_1, nullptr);
  ASSERT_TRUE(carte.ecrire("Ok\r\n1\r\n"));
  ASSERT_TRUE(banc.attendre_boutons());
  // The fresh greeting counts, with one probe rather than the stale three.
  EXPECT_EQ(banc.nbr_calvimo(), 1);
}

TEST(SalutationCarte, SansOkRienNeSeConstruit) {
  SimulateurPty carte;
  BancCarte banc;
  banc.ports->definir({port_de(carte)});
  App& a = banc.demarrer();
  // "ok" and "OK" are not the word. After the real "Ok", the count 7 is refused, and the following
  // "2" no longer follows an Ok. So the measurement line finds no buttons.
  ASSERT_TRUE(carte.ecrire("ok\n2\nOK\n2\nOk\n7\n2\n12 235 198\n"));
  laisser_passer(300);
  EXPECT_EQ(a.valeur_mesure_1, nullptr);
  // While no greeting has been accepted, nbr_calvimo stays at 1.
  EXPECT_EQ(banc.nbr_calvimo(), 1);
  EXPECT_NE(banc.dialogue("dial_init"), nullptr);
  // A board that restarts greets again.
  ASSERT_TRUE(carte.ecrire("Ok\n2\n"));
  ASSERT_TRUE(banc.attendre_boutons());
  EXPECT_EQ(banc.nbr_calvimo(), 2);
}

TEST(Connexion, AttenteJusquAuBranchement) {
  SimulateurPty carte;
  BancCarte banc;
  // A port that is not the board is passed over.
  SimulateurPty autre;
  // This port's description and hardware id do not match the board's, so it must never be opened,
  // as checked after the wait below.
  banc.ports->definir({port_de(autre, QStringLiteral("Bluetooth"), QStringLiteral("n/a"))});
  App& a = banc.demarrer();
  EXPECT_FALSE(a.connexion);
  // With no matching port, the first attempt fails and the wait dialog appears.
  ASSERT_TRUE(attendre([&] { return banc.dialogue("pb_connexion") != nullptr; }));
  QDialog* attente = banc.dialogue("pb_connexion");
  EXPECT_EQ(attente->size(), QSize(750, 240));
  EXPECT_EQ(attente->windowModality(), Qt::ApplicationModal);
  EXPECT_TRUE(attente->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(texte_label(attente, "label_pb_connexion"),
            QStringLiteral("La connexion avec le calvimo a échoué, assurez-vous \nde l'avoir branché correctement.\n\n"
                           " Patienter, tentative de reconnexion en cours..."));
  auto* quitter = attente->findChild<QPushButton*>(QStringLiteral("btn_Quitter"));
  ASSERT_NE(quitter, nullptr);
  EXPECT_EQ(quitter->text(), QStringLiteral("Quitter"));
  // Gives the reader thread time to walk the list again without touching the foreign port.
  laisser_passer(400);
  EXPECT_FALSE(autre.port_ouvert());
  EXPECT_EQ(banc.dialogue("dial_init"), nullptr);

  // Plugged in: the wait dialog gives way to the initialisation.
  banc.ports->definir({port_de(autre, QStringLiteral("Bluetooth"), QStringLiteral("n/a")), port_de(carte)});
  // The reader thread picks up the changed list on its own; the test makes no call.
  ASSERT_TRUE(attendre([&] { return banc.dialogue("dial_init") != nullptr; }));
  EXPECT_EQ(banc.dialogue("pb_connexion"), nullptr);
  EXPECT_TRUE(a.connexion);
  EXPECT_TRUE(carte.port_ouvert());
  ASSERT_TRUE(carte.ecrire("Ok\n1\n"));
  EXPECT_TRUE(banc.attendre_boutons());
  // No exit was recorded during the whole wait.
  EXPECT_TRUE(banc.sorties->empty());
}

TEST(Connexion, QuitterPendantLAttente) {
  BancCarte banc;
  banc.demarrer();
  ASSERT_TRUE(attendre([&] { return banc.dialogue("pb_connexion") != nullptr; }));
  // Any box would be answered "Non". The recorded 0 together with no boxes shows that "Quitter"
  // exits without asking.
  Repondeur repondeur(QStringLiteral("Non"));
  QTest::mouseClick(banc.dialogue("pb_connexion")->findChild<QPushButton*>(QStringLiteral("btn_Quitter")),
                    Qt::LeftButton);
  EXPECT_EQ(*banc.sorties, std::vector<int>{0});
  EXPECT_TRUE(repondeur.boites.empty());  // no question asked
}

TEST(Connexion, AucuneToucheNeFermeLAttente) {
  BancCarte banc;
  banc.demarrer();
  ASSERT_TRUE(attendre([&] { return banc.dialogue("pb_connexion") != nullptr; }));
  QDialog* attente = banc.dialogue("pb_connexion");
  auto* quitter = attente->findChild<QPushButton*>(QStringLiteral("btn_Quitter"));
  ASSERT_NE(quitter, nullptr);
  // Every key but the two that press "Quitter", to the dialog and to the button, and a
  // close request as a window manager sends it.
  for (QWidget* cible : {static_cast<QWidget*>(attente), static_cast<QWidget*>(quitter)}) {
    // Escape, Alt+F4 and Shift+Escape are the usual keyboard ways to close a dialog; none of them
    // may close this one.
    for (Qt::Key touche : {Qt::Key_Escape, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Left, Qt::Key_Down, Qt::Key_Q,
                           Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_F4, Qt::Key_Menu})
      QTest::keyClick(cible, touche);
    QTest::keyClick(cible, Qt::Key_F4, Qt::AltModifier);
    QTest::keyClick(cible, Qt::Key_Escape, Qt::ShiftModifier);
  }
  // close() sends the same close event a window manager's button does; the dialog must refuse it.
  attente->close();
  laisser_passer(100);
  // The same object is still found under its name, so it was neither deleted nor replaced.
  ASSERT_EQ(banc.dialogue("pb_connexion"), attente);
  EXPECT_TRUE(attente->isVisible());
  // It stays the active modal widget, so the main window remains blocked.
  EXPECT_EQ(QApplication::activeModalWidget(), attente);
  EXPECT_TRUE(banc.sorties->empty());

  // Space on "Quitter" ends the program, with no question.
  Repondeur repondeur(QStringLiteral("Non"));
  // Space presses a focused QPushButton, which acts as a click on "Quitter".
  QTest::keyClick(quitter, Qt::Key_Space);
  EXPECT_EQ(*banc.sorties, std::vector<int>{0});
  EXPECT_TRUE(repondeur.boites.empty());
}

TEST(Connexion, ParcoursDesPortsQuiCorrespondent) {
  // Each case lists ports; the boards of `ouvertes` must end open, the others closed.
  SimulateurPty c1, c2;
  // Listed as a matching board but with no device behind it, so opening it fails.
  const InfoPort disparu{QStringLiteral("/dev/pts/calvimo-absent"), QStringLiteral("Arduino Uno"),
                         QStringLiteral("USB VID:PID=2341:0043")};
  {
    SCOPED_TRACE("deux cartes : la seconde est gardee, la premiere refermee");
    BancCarte banc;
    // With two matching boards, the later one in the list is kept and the earlier one is closed
    // again.
    banc.ports->definir({port_de(c1), port_de(c2)});
    EXPECT_TRUE(banc.demarrer().connexion);
    EXPECT_FALSE(c1.port_ouvert());
    EXPECT_TRUE(c2.port_ouvert());
    ASSERT_TRUE(c2.ecrire("Ok\n2\n"));
    EXPECT_TRUE(banc.attendre_boutons());
  }
  {
    SCOPED_TRACE("un port disparu puis une carte");
    BancCarte banc;
    // A failed open does not stop the walk; the next matching port is tried.
    banc.ports->definir({disparu, port_de(c1)});
    EXPECT_TRUE(banc.demarrer().connexion);
    EXPECT_TRUE(c1.port_ouvert());
  }
  {
    SCOPED_TRACE("une carte puis un port disparu : la carte reste");
    BancCarte banc;
    // A later port that fails to open does not undo the earlier connection.
    banc.ports->definir({port_de(c1), disparu});
    EXPECT_TRUE(banc.demarrer().connexion);
    EXPECT_TRUE(c1.port_ouvert());
    ASSERT_TRUE(c1.ecrire("Ok\n1\n"));
    EXPECT_TRUE(banc.attendre_boutons());
  }
  {
    SCOPED_TRACE("description en minuscules : pas la carte");
    BancCarte banc;
    // Both the lower-case description and the hardware id differ from the board's, and this port
    // is never opened.
    banc.ports->definir({port_de(c1, QStringLiteral("arduino uno"), QStringLiteral("USB VID:PID=1A86:7523"))});
    EXPECT_FALSE(banc.demarrer().connexion);
    EXPECT_FALSE(c1.port_ouvert());
  }
}

TEST(CarteSimulee, SalueALOuvertureEtEnvoieSesMesures) {
  SimulateurPty pty;
  ReglagesCarte reglages;
  reglages.nbr_sondes = 2;
  reglages.periode = std::chrono::milliseconds(50);
  reglages.demarrage = std::chrono::milliseconds(50);
  CarteSimulee carte(pty, reglages);
  // Three periods pass with the port closed, and the simulated board must send nothing during
  // them.
  laisser_passer(150);
  EXPECT_EQ(carte.lignes_envoyees(), 0);  // silent until the port opens
  BancCarte banc;
  banc.ports->definir({port_de(pty)});
  banc.demarrer();
  // Once the App opens the port, the simulated board greets by itself; the test writes nothing.
  ASSERT_TRUE(banc.attendre_boutons());
  EXPECT_EQ(banc.nbr_calvimo(), 2);
  // Room temperatures, one decimal.
  const QRegularExpression forme(QStringLiteral("^T₂ = (1[5-9]|2[0-9])\\.[0-9] °C$"));
  EXPECT_TRUE(attendre([&] { return forme.match(banc.texte(2)).hasMatch(); })) << banc.texte(2).toStdString();
  // ligne_mesure joins the board time and the tenths with single spaces, which is the line form
  // the App reads.
  EXPECT_EQ(ligne_mesure(125, {235, 198}), "125 235 198");
}
