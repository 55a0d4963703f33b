// Handling one board line on the reader thread: reading its fields, the sampling rule
// under the lock, the stored sample, and the post of what to show. Every line here is
// stored (equal board times) and posts again, the costliest case.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QObject>

#include "board/affichages_en_attente.h"
#include "board/traitement_ligne.h"

static void BM_handle_line(benchmark::State& state) {
  std::mutex verrou;
  bool enregistrement = true;
  const uint64_t generation = 0;
  int64_t date = 0, init = -1, precedent = 0, duree = 300, duree_saisie = 0;
  int delta_t = 2;
  std::vector<int64_t> temps;
  std::vector<double> t1, t2, t3;
  DonneesAcquisition donnees{verrou,       enregistrement, generation, date, init, precedent, duree,
                             duree_saisie, delta_t,        temps,      t1,   t2,   t3};
  QObject gui;
  AffichagesEnAttente* affichages_ptr = nullptr;
  AffichagesEnAttente affichages([&] {
    QMetaObject::invokeMethod(
        &gui, [&] { affichages_ptr->prendre(); }, Qt::QueuedConnection);
  });
  affichages_ptr = &affichages;
  const QByteArray ligne("86400 231 198 2054\r\n");
  size_t n = 0;
  for (auto _ : state) {
    traiter_ligne(donnees, 3, ligne, affichages);
    // The GUI thread takes each batch at once, so that every line posts.
    affichages.prendre();
    if (++n % 1024 == 0) {
      QCoreApplication::sendPostedEvents(&gui);
      if (temps.size() > (1u << 20)) {
        temps.clear();
        t1.clear();
        t2.clear();
        t3.clear();
      }
    }
  }
  QCoreApplication::sendPostedEvents(&gui);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_handle_line);
