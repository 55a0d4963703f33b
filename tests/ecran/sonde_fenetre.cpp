// Shows the main window on the X server of $DISPLAY and prints where the server put it,
// one rectangle a line, "name x y width height" in screen pixels:
//   fenetre   the main window's client area
//   cadre     the main window with the window manager's frame and its X border (the client
//             area without one)
//   minimum   the main window's minimum size (as "minimum 0 0 width height")
//   tableau   the dashboard, valeurs  its value frame, bandeau  the status strip
//   bouton    each dashboard button shown, followed by the width and height it asks for
// With --boite BOITE (quitter, effacer, echec, perdue or saisie) it then shows that message
// box and adds "maitre" (its master's client area) and "boite" (the box's).
// With --fenetres it then shows, one after the other, every other window of the program and
// prints for each "fen NAME" and eight numbers: its client area, then its frame:
//   attente (the connection-wait dialog, no board being found), agrandi (the main window
//   in the enlarged view), options (the settings dialog, three probes), information,
//   couleur (the colour picker over the settings dialog), enregistrer (the save dialog),
//   and the boxes quitter, effacer, echec, perdue, saisie;
// and "bouton_options" for each of the settings dialog's bottom buttons.
// With --menu X Y it opens the export menu as a press at (X, Y) on the screen (in screen
// pixels) would, and prints "menu" (where it shows) and "separateurs N", the number of
// separator lines seen on the screen between its entries; with --image FILE it also saves
// what the screen shows of it.
// With --wm it first starts openbox on the display and waits until it manages windows.
// The placement tests run it under Xvfb at several screen sizes and display scalings.
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFrame>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QtMath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "app/app.h"
#include "app/apparence.h"
#include "platform/plateforme.h"
#include "settings/selecteur_couleur.h"
#include "tests/gui/fixture_app.h"
#include "widgets/boite_message.h"
#include "widgets/canevas.h"
#include "widgets/mes_boutons.h"

namespace {

xcb_connection_t* connexion = nullptr;
xcb_window_t racine = 0;

// Client area of a native window, in root coordinates; with `bordure`, its X border too.
std::optional<QRect> client(xcb_window_t fenetre, bool bordure = false) {
  xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(connexion, xcb_get_geometry(connexion, fenetre), nullptr);
  if (!g) return std::nullopt;
  xcb_translate_coordinates_reply_t* coin =
      xcb_translate_coordinates_reply(connexion, xcb_translate_coordinates(connexion, fenetre, racine, 0, 0), nullptr);
  std::optional<QRect> r;
  if (coin) r = QRect(coin->dst_x, coin->dst_y, g->width, g->height);
  if (r && bordure) r = r->adjusted(-g->border_width, -g->border_width, g->border_width, g->border_width);
  std::free(coin);
  std::free(g);
  return r;
}

// The child of the root that holds `fenetre`: the window manager's frame, or the window.
xcb_window_t ancetre(xcb_window_t fenetre) {
  for (;;) {
    xcb_query_tree_reply_t* arbre = xcb_query_tree_reply(connexion, xcb_query_tree(connexion, fenetre), nullptr);
    if (!arbre) return fenetre;
    const xcb_window_t parent = arbre->parent;
    std::free(arbre);
    if (parent == racine || parent == XCB_NONE) return fenetre;
    fenetre = parent;
  }
}

bool wm_present() {
  xcb_intern_atom_reply_t* atome =
      xcb_intern_atom_reply(connexion, xcb_intern_atom(connexion, 1, 24, "_NET_SUPPORTING_WM_CHECK"), nullptr);
  if (!atome) return false;
  const xcb_atom_t a = atome->atom;
  std::free(atome);
  if (a == XCB_NONE) return false;
  xcb_get_property_reply_t* p =
      xcb_get_property_reply(connexion, xcb_get_property(connexion, 0, racine, a, XCB_ATOM_WINDOW, 0, 1), nullptr);
  const bool present = p && xcb_get_property_value_length(p) > 0;
  std::free(p);
  return present;
}

// Waits until the window manager has framed the window and the frame stops moving.
bool attendre_pose(xcb_window_t fenetre, bool avec_wm) {
  if (avec_wm && !QTest::qWaitFor([&] { return ancetre(fenetre) != fenetre; }, 10000)) return false;
  std::optional<QRect> avant_client;
  std::optional<QRect> avant;
  int stables = 0;
  QElapsedTimer chrono;
  chrono.start();
  while (stables < 5 && chrono.elapsed() < 10000) {
    QTest::qWait(50);
    const std::optional<QRect> c = client(fenetre);
    const std::optional<QRect> maintenant = c ? client(ancetre(fenetre), true) : std::nullopt;
    stables = (c && maintenant && c == avant_client && maintenant == avant) ? stables + 1 : 0;
    avant_client = c;
    avant = maintenant;
  }
  return stables >= 5;
}

void imprimer(const char* nom, const QRect& r) {
  std::printf("%s %d %d %d %d\n", nom, r.x(), r.y(), r.width(), r.height());
}

// `widget`'s rectangle in screen pixels, from its window's client area.
QRect dans_ecran(const QRect& client_fenetre, const QWidget* fenetre, const QWidget* widget) {
  const qreal ratio = fenetre->devicePixelRatioF();
  const QPoint haut = widget->mapTo(fenetre, QPoint(0, 0));
  const QPoint bas = widget->mapTo(fenetre, QPoint(widget->width(), widget->height()));
  return {client_fenetre.topLeft() + QPoint(qRound(haut.x() * ratio), qRound(haut.y() * ratio)),
          client_fenetre.topLeft() + QPoint(qRound(bas.x() * ratio) - 1, qRound(bas.y() * ratio) - 1)};
}

// Waits until `w` is shown and posed, then prints "fen NAME" with its client area and frame.
bool mesurer(const char* nom, QWidget* w, bool avec_wm) {
  if (!w || !QTest::qWaitForWindowExposed(w, 10000)) return false;
  const auto id = static_cast<xcb_window_t>(w->winId());
  if (!attendre_pose(id, avec_wm)) return false;
  const std::optional<QRect> c = client(id);
  const std::optional<QRect> f = client(ancetre(id), true);
  if (!c || !f) return false;
  std::printf("fen %s %d %d %d %d %d %d %d %d\n", nom, c->x(), c->y(), c->width(), c->height(), f->x(), f->y(),
              f->width(), f->height());
  return true;
}

// The boxes of the program, with the texts and side space of the places that show them.
BoiteMessage* creer_boite(const QString& f, QWidget* fenetre, QWidget* options) {
  if (f == QLatin1String("quitter"))
    return new BoiteMessage(fenetre, FamilleBoite::question, QStringLiteral("Calvimo"),
                            QStringLiteral("Souhaitez-vous quitter cette application ?"));
  if (f == QLatin1String("effacer"))
    return new BoiteMessage(fenetre, FamilleBoite::question, QStringLiteral("Calvimo"),
                            QStringLiteral("Êtes-vous sûrs de vouloir tout effacer ?"), 20);
  if (f == QLatin1String("echec"))
    return new BoiteMessage(fenetre, FamilleBoite::fenetre_principale, QStringLiteral("Enregistrement impossible !"),
                            QStringLiteral("Le fichier est peut-être déjà ouvert ?\nAvez-vous les droits d'accès ?"),
                            20);
  if (f == QLatin1String("perdue"))
    return new BoiteMessage(fenetre, FamilleBoite::fenetre_principale, QStringLiteral("Problème de connexion"),
                            QStringLiteral("La connexion avec le calvimo a été rompue.\n"
                                           "L'application va fermer !"),
                            20);
  // The settings dialog is the master of this family.
  if (f == QLatin1String("saisie") && options)
    return new BoiteMessage(options, FamilleBoite::dialogue_options, QStringLiteral("Erreur de saisie !"),
                            QStringLiteral("La taille doit être un nombre entier entre 1 et 200 !"));
  return nullptr;
}

// Runs `ouvrir`, which opens a modal dialog of type T and waits for it; measures that
// dialog from within its loop, then cancels it.
template <typename T, typename F>
bool mesurer_modal(const char* nom, bool avec_wm, F ouvrir) {
  bool mesure = false;
  QTimer::singleShot(0, [&] {
    T* dialogue = nullptr;
    if (!QTest::qWaitFor([&] { return (dialogue = qobject_cast<T*>(QApplication::activeModalWidget())) != nullptr; },
                         10000))
      return;
    mesure = mesurer(nom, dialogue, avec_wm);
    dialogue->reject();
  });
  ouvrir();
  return mesure;
}

// Every window but the main one, one after the other, over the main window `a`.
bool mesurer_fenetres(App& a, bool avec_wm) {
  // No board in the port list: the connection-wait dialog is up.
  QWidget* attente = nullptr;
  if (!QTest::qWaitFor([&] { return (attente = a.findChild<QDialog*>(QStringLiteral("pb_connexion"))) != nullptr; },
                       10000) ||
      !mesurer("attente", attente, false))
    return false;

  a.agrandir_graphique(nullptr);
  if (!mesurer("agrandi", &a, avec_wm)) return false;
  a.agrandir_graphique(nullptr);

  for (const char* nom : {"quitter", "effacer", "echec", "perdue"}) {
    BoiteMessage* boite = creer_boite(QString::fromLatin1(nom), &a, nullptr);
    boite->montrer();
    if (!mesurer(nom, boite, avec_wm)) return false;
    boite->close();
  }

  a.nbr_calvimo = 3;
  a.toplevel_options();
  QWidget* options = a.options_toplevel;
  if (!mesurer("options", options, avec_wm)) return false;
  const std::optional<QRect> client_options = client(static_cast<xcb_window_t>(options->winId()));
  for (const char* bouton : {"btn_defaut_option", "btn_valider_option", "btn_annuler_option"}) {
    const auto* b = options->findChild<QWidget*>(QString::fromLatin1(bouton));
    if (!b) return false;
    imprimer("bouton_options", dans_ecran(*client_options, options, b));
  }

  BoiteMessage* saisie = creer_boite(QStringLiteral("saisie"), &a, options);
  saisie->montrer();
  if (!mesurer("saisie", saisie, avec_wm)) return false;
  saisie->close();

  a.toplevel_information();
  if (!mesurer("information", a.information_toplevel, avec_wm)) return false;
  a.fermer_information_toplevel();

  if (!mesurer_modal<QColorDialog>("couleur", avec_wm, [&] {
        SelecteurCouleur selecteur(QStringLiteral("#f43d50"), options);
        selecteur.demander();
      }))
    return false;
  if (!mesurer_modal<QFileDialog>("enregistrer", avec_wm, [&] {
        dialogue_enregistrement_systeme()->demander(&a, QStringLiteral("/"),
                                                    QStringLiteral("Enregistrer le graphique sous"),
                                                    {{QStringLiteral("Image au format PNG"), QStringLiteral("*.png")},
                                                     {QStringLiteral("Tous les fichiers"), QStringLiteral("*.*")}},
                                                    QStringLiteral(".png"));
      }))
    return false;
  options->close();
  return true;
}

// Rows of `image` inside `zone` that are one colour, not white, across the whole width of
// `zone`, in runs: one run per separator line.
int lignes_separatrices(const QImage& image, const QRect& zone) {
  int lignes = 0;
  bool dans_ligne = false;
  for (int y = zone.top(); y <= zone.bottom(); ++y) {
    const QRgb premier = image.pixel(zone.left(), y);
    bool uni = qGray(premier) < 250;
    for (int x = zone.left(); uni && x <= zone.right(); ++x) uni = image.pixel(x, y) == premier;
    if (uni && !dans_ligne) ++lignes;
    dans_ligne = uni;
  }
  return lignes;
}

bool mesurer_menu(App& a, const QPoint& clic, const char* fichier) {
  // The press's own position, as the button's handler gets it.
  const qreal ratio = a.devicePixelRatioF();
  const QPointF logique(clic.x() / ratio, clic.y() / ratio);
  QMouseEvent appui(QEvent::MouseButtonPress, QPointF(0, 0), logique, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  a.menu_contextuel_exporter(&appui);
  auto* menu = a.findChild<QMenu*>(QStringLiteral("menu_exporter"));
  if (!menu || !QTest::qWaitForWindowExposed(menu, 10000)) return false;
  const auto id = static_cast<xcb_window_t>(menu->winId());
  if (!attendre_pose(id, false)) return false;
  QTest::qWait(200);
  const std::optional<QRect> r = client(id, true);
  if (!r) return false;
  imprimer("menu", *r);
  const QImage ecran = menu->screen()->grabWindow(0).toImage();
  const QImage image = ecran.copy(*r);
  if (fichier) image.save(QString::fromLocal8Bit(fichier));
  // Inside its border and the entries' side padding.
  const int bord = qCeil(3 * ratio) + 1;
  const int cote = qCeil(16 * ratio);
  std::printf("separateurs %d\n",
              lignes_separatrices(image, QRect(cote, bord, image.width() - 2 * cote, image.height() - 2 * bord)));
  menu->close();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  bool avec_wm = false;
  bool fenetres = false;
  const char* nom_boite = nullptr;
  std::optional<QPoint> clic_menu;
  const char* image_menu = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--wm") == 0) {
      avec_wm = true;
    } else if (std::strcmp(argv[i], "--menu") == 0 && i + 2 < argc) {
      clic_menu = QPoint(std::atoi(argv[i + 1]), std::atoi(argv[i + 2]));
      i += 2;
    } else if (std::strcmp(argv[i], "--image") == 0 && i + 1 < argc) {
      image_menu = argv[++i];
    } else if (std::strcmp(argv[i], "--fenetres") == 0) {
      fenetres = true;
    } else if (std::strcmp(argv[i], "--boite") == 0 && i + 1 < argc) {
      nom_boite = argv[++i];
    } else {
      std::fprintf(stderr,
                   "usage : %s [--wm] [--fenetres] [--menu X Y [--image FICHIER]] [--boite "
                   "quitter|effacer|echec|perdue|saisie]\n",
                   argv[0]);
      return 2;
    }
  }
  QApplication application(argc, argv);
  appliquer_apparence(application);
  auto* x11 = application.nativeInterface<QNativeInterface::QX11Application>();
  if (!x11) {
    std::fprintf(stderr, "sonde_fenetre : pas de serveur X\n");
    return 2;
  }
  connexion = x11->connection();
  racine = xcb_setup_roots_iterator(xcb_get_setup(connexion)).data->root;

  QProcess wm;
  if (avec_wm) {
    wm.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!wm.waitForStarted(10000) || !QTest::qWaitFor(wm_present, 10000)) {
      std::fprintf(stderr, "sonde_fenetre : openbox ne démarre pas\n");
      return 5;
    }
  }
  const auto fin = [&](int statut) {
    if (avec_wm) {
      wm.terminate();
      wm.waitForFinished(5000);
    }
    return statut;
  };

  // As the program reads it at start.
  scaleFactor = lire_facteur_echelle();
  EnvironnementTest env;
  auto a = creer_app(env);
  a->show();
  const auto id_fenetre = static_cast<xcb_window_t>(a->winId());
  if (!QTest::qWaitForWindowExposed(a.get(), 10000) || !attendre_pose(id_fenetre, avec_wm)) {
    std::fprintf(stderr, "sonde_fenetre : fenêtre jamais affichée\n");
    return fin(3);
  }
  const std::optional<QRect> fenetre = client(id_fenetre);
  const std::optional<QRect> cadre = client(ancetre(id_fenetre), true);
  if (!fenetre || !cadre) return fin(4);
  imprimer("fenetre", *fenetre);
  imprimer("cadre", *cadre);
  const qreal ratio = a->devicePixelRatioF();
  const auto pixels = [ratio](int logique) { return qRound(logique * ratio); };
  imprimer("minimum", QRect(0, 0, pixels(a->minimumWidth()), pixels(a->minimumHeight())));
  imprimer("tableau", dans_ecran(*fenetre, a.get(), a->tableau_de_bord));
  imprimer("valeurs", dans_ecran(*fenetre, a.get(), a->frame_temperatures));
  imprimer("bandeau", dans_ecran(*fenetre, a.get(), a->canvas_deco));
  for (const QWidget* bouton : a->tableau_de_bord->findChildren<Mes_Boutons*>()) {
    if (!bouton->isVisibleTo(a.get())) continue;
    const QRect r = dans_ecran(*fenetre, a.get(), bouton);
    const QSize voulu = bouton->sizeHint().expandedTo(bouton->minimumSize());
    std::printf("bouton %d %d %d %d %d %d\n", r.x(), r.y(), r.width(), r.height(), pixels(voulu.width()),
                pixels(voulu.height()));
  }

  if (nom_boite) {
    QWidget* maitre = a.get();
    const QString f = QString::fromLatin1(nom_boite);
    if (f == QLatin1String("saisie")) {
      a->toplevel_options();
      maitre = a->options_toplevel;
      if (!maitre || !QTest::qWaitForWindowExposed(maitre, 10000) ||
          !attendre_pose(static_cast<xcb_window_t>(maitre->winId()), avec_wm))
        return fin(3);
    }
    BoiteMessage* boite = creer_boite(f, a.get(), maitre);
    if (!boite) {
      std::fprintf(stderr, "sonde_fenetre : boîte inconnue %s\n", nom_boite);
      return fin(2);
    }
    boite->montrer();
    const auto id_boite = static_cast<xcb_window_t>(boite->winId());
    if (!QTest::qWaitForWindowExposed(boite, 10000) || !attendre_pose(id_boite, avec_wm)) {
      std::fprintf(stderr, "sonde_fenetre : boîte jamais affichée\n");
      return fin(3);
    }
    const std::optional<QRect> r_maitre = client(static_cast<xcb_window_t>(maitre->winId()));
    const std::optional<QRect> r_boite = client(id_boite);
    if (!r_maitre || !r_boite) return fin(4);
    imprimer("maitre", *r_maitre);
    imprimer("boite", *r_boite);
  }
  if (clic_menu && !mesurer_menu(*a, *clic_menu, image_menu)) {
    std::fprintf(stderr, "sonde_fenetre : le menu n'a pu être mesuré\n");
    return fin(3);
  }
  if (fenetres && !mesurer_fenetres(*a, avec_wm)) {
    std::fprintf(stderr, "sonde_fenetre : une fenêtre n'a pu être mesurée\n");
    return fin(3);
  }
  return fin(0);
}
