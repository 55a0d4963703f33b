#pragma once
// A board played on a pseudo-terminal: when the program opens the port the board
// restarts, greets ("Ok" then its probe count) and then sends one measurement line per
// period: its clock in seconds, then each probe's temperature in tenths of a degree,
// slowly varying as in a room. Closing and opening the port again restarts it.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class SimulateurPty;

struct ReglagesCarte {
  int nbr_sondes = 1;
  // Time between two lines; zero means the board's own: 1 s with one probe, 2 s with more.
  std::chrono::milliseconds periode{0};
  // Time from the opening of the port to the greeting (the board's restart).
  std::chrono::milliseconds demarrage{1500};
  std::vector<std::string> preambule{"Calvimo - carte de mesure", "Detection des sondes..."};
  unsigned graine = 1;
};

// One measurement line, without its line end: "125 235 198".
std::string ligne_mesure(long long secondes, const std::vector<int>& dixiemes);

class CarteSimulee {
 public:
  CarteSimulee(SimulateurPty& pty, ReglagesCarte reglages);
  ~CarteSimulee();
  CarteSimulee(const CarteSimulee&) = delete;
  CarteSimulee& operator=(const CarteSimulee&) = delete;

  // Lines sent since the start, greeting excluded.
  long long lignes_envoyees() const { return lignes_envoyees_; }

 private:
  void boucle();
  // Sleeps up to `duree`; false when the board must stop or the port was closed.
  bool dormir(std::chrono::milliseconds duree, bool port_doit_rester_ouvert);
  std::vector<int> temperatures(double secondes);

  SimulateurPty& pty_;
  ReglagesCarte reglages_;
  std::atomic<bool> arret_{false};
  std::atomic<long long> lignes_envoyees_{0};
  std::mutex verrou_;
  std::condition_variable reveil_;
  std::vector<double> derive_;
  unsigned alea_;
  std::thread fil_;
};
