// The status strip at the bottom of the window, the resize of the chart's fonts, and
// the program's two exits.
#include <QFont>
#include <QFrame>

#include "app/app.h"
#include "app/regles_bandeau.h"
#include "chart/axes.h"
#include "chart/figure.h"
#include "widgets/boite_message.h"
#include "widgets/canevas.h"
#include "widgets/polices.h"

void App::on_resize() {
  const int Wf = frame_graphique->width() - 20;
  // Before the first layout the chart frame is still 1 pixel wide: leave the chart alone.
  if (Wf > 0) {
    const int Hf = frame_graphique->height();
    fig->set_size_inches(Wf / 100.0, Hf / 100.0);
    // The factor follows the height in screen pixels, not in logical ones.
    font_factor = ::font_factor(qRound(height() * devicePixelRatioF()));
    ax->set_tick_size(10 + font_factor);
    ax->set_label_size(16 + font_factor);
    // Counted twice here; the next redraw sets the title back to size + factor.
    ax->set_title_size(taille_titre_graphique + 2 * font_factor);
    if (!legende1.isEmpty() || !legende2.isEmpty() || !legende3.isEmpty()) ax->legend(taille_legende + font_factor);
  }

  // A redraw keeps what the clock and the dot show: resizing during or after a recording
  // must not reset the elapsed time on screen.
  QString horloge = QStringLiteral("00:00:00");
  bool point_cache = true;
  if (const Canevas::Item* item = canvas_deco->item(text_deco_date)) horloge = item->texte;
  if (const Canevas::Item* item = canvas_deco->item(btn_rouge)) point_cache = item->cache;

  const int W = width();
  const PositionsBandeau positions = positions_bandeau(W);
  const QFont police_bandeau = police(FamillePolice::bandeau, 14, true);
  const QColor noir(Qt::black);
  canvas_deco->delete_all();
  image_deco_resize = image_deco.scaled(W, 40, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  canvas_deco->create_image(QPointF(0, 0), image_deco_resize);
  canvas_deco->create_text(positions.credit, QStringLiteral("KERVADEC Joran - Lycée Morvelle (17)"), police_bandeau,
                           noir);
  text_deco_date = canvas_deco->create_text(positions.horloge, horloge, police_bandeau, noir);
  text_deco_gauche = canvas_deco->create_text(positions.etat, message_etat_acquisition, police_bandeau, noir);
  btn_rouge = canvas_deco->create_oval(positions.point_rouge, QColor(QStringLiteral("red")));
  canvas_deco->set_hidden(btn_rouge, point_cache);
}

void App::fermer_application() {
  BoiteMessage boite(this, FamilleBoite::question, QStringLiteral("Calvimo"),
                     QStringLiteral("Souhaitez-vous quitter cette application ?"));
  const std::optional<QString> reponse = boite.attendre_reponse();
  if (reponse != QStringLiteral("Oui")) return;
  // The port belongs to the reader thread and the GUI thread never touches it: the
  // immediate exit ends that thread and the system releases the port with the process.
  plateforme.sortie(0);
}

void App::fermer_application_sans_message() {
  // Only the connection-wait dialog calls this: no port is open then.
  plateforme.sortie(0);
}
