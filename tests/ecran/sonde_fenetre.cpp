// Shows the main window on the X server of $DISPLAY and prints where the server put it:
// "x y width height" of its client area, in screen pixels. The placement test runs it
// under Xvfb at several display scalings.
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QTest>
#include <cstdio>
#include <cstdlib>

#include "app/apparence.h"
#include "tests/gui/fixture_app.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  appliquer_apparence(application);
  auto* x11 = application.nativeInterface<QNativeInterface::QX11Application>();
  if (!x11) {
    std::fprintf(stderr, "sonde_fenetre : pas de serveur X\n");
    return 2;
  }
  EnvironnementTest env;
  auto a = creer_app(env);
  a->show();
  if (!QTest::qWaitForWindowExposed(a.get(), 10000)) {
    std::fprintf(stderr, "sonde_fenetre : fenêtre jamais affichée\n");
    return 3;
  }
  xcb_connection_t* connexion = x11->connection();
  const auto fenetre = static_cast<xcb_window_t>(a->winId());
  xcb_get_geometry_reply_t* geometrie =
      xcb_get_geometry_reply(connexion, xcb_get_geometry(connexion, fenetre), nullptr);
  if (!geometrie) return 4;
  xcb_translate_coordinates_reply_t* coin = xcb_translate_coordinates_reply(
      connexion, xcb_translate_coordinates(connexion, fenetre, geometrie->root, 0, 0), nullptr);
  if (!coin) {
    std::free(geometrie);
    return 4;
  }
  std::printf("%d %d %d %d\n", coin->dst_x, coin->dst_y, geometrie->width, geometrie->height);
  std::free(coin);
  std::free(geometrie);
  return 0;
}
