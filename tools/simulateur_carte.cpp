/*
 * Plays a board on a pseudo-terminal from a thread started by the constructor and joined by the
 * destructor. The thread waits for the port to open, sleeps the start-up time and greets. It then
 * sends a line per period until the port closes, and waits again. dormir wakes every 20 ms, so
 * stops and closings end waits quickly.
 */
#include "tools/simulateur_carte.h"

#include <algorithm>
#include <cmath>

#include "tools/simulateur_pty.h"

// With secondes 125 and dixiemes {235, 198} it gives "125 235 198"; an empty vector gives the
// seconds alone.
std::string ligne_mesure(long long secondes, const std::vector<int>& dixiemes) {
  std::string ligne = std::to_string(secondes);
  for (int t : dixiemes) ligne += ' ' + std::to_string(t);
  return ligne;
}

CarteSimulee::CarteSimulee(SimulateurPty& pty, ReglagesCarte reglages)
    : pty_(pty), reglages_(std::move(reglages)), derive_(3, 0.0), alea_(reglages_.graine) {
  // A zero or negative period falls back to 1000 ms for one probe and 2000 ms for more.
  if (reglages_.periode.count() <= 0)
    reglages_.periode = std::chrono::milliseconds(reglages_.nbr_sondes > 1 ? 2000 : 1000);
  fil_ = std::thread([this] { boucle(); });
}

CarteSimulee::~CarteSimulee() {
  {
    // Set under the lock that dormir holds between its check and its wait, so the notification
    // cannot be missed.
    std::lock_guard<std::mutex> garde(verrou_);
    arret_ = true;
  }
  reveil_.notify_all();
  fil_.join();
}

bool CarteSimulee::dormir(std::chrono::milliseconds duree, bool port_doit_rester_ouvert) {
  const auto limite = std::chrono::steady_clock::now() + duree;
  std::unique_lock<std::mutex> verrou(verrou_);
  while (!arret_) {
    const auto maintenant = std::chrono::steady_clock::now();
    if (maintenant >= limite) return true;
    // Wake now and then to notice a closed port.
    reveil_.wait_for(verrou,
                     std::min<std::chrono::steady_clock::duration>(limite - maintenant, std::chrono::milliseconds(20)));
    if (port_doit_rester_ouvert && !pty_.port_ouvert()) return false;
  }
  return false;
}

std::vector<int> CarteSimulee::temperatures(double secondes) {
  // A room that warms and cools over ten minutes, each probe a little apart, with a
  // small random drift.
  static constexpr double bases[3] = {21.5, 23.0, 19.5};
  std::vector<int> dixiemes;
  for (int i = 0; i < reglages_.nbr_sondes && i < 3; ++i) {
    alea_ = alea_ * 1103515245u + 12345u;
    const double pas = (static_cast<double>((alea_ >> 16) & 0x7fff) / 0x7fff - 0.5) * 0.1;
    derive_[i] = std::clamp(derive_[i] + pas, -1.0, 1.0);
    // Probe i follows a sine of 1.5 degree around its base, of period 600 + 60·i seconds: with its
    // drift, probe 0 stays between 19.0 and 24.0 degrees.
    const double t = bases[i] + 1.5 * std::sin(2 * M_PI * secondes / (600.0 + 60 * i)) + derive_[i];
    dixiemes.push_back(static_cast<int>(std::lround(t * 10)));
  }
  return dixiemes;
}

void CarteSimulee::boucle() {
  while (!arret_) {
    if (!pty_.port_ouvert()) {
      if (!pty_.branche()) return;
      dormir(std::chrono::milliseconds(20), false);
      continue;
    }
    // Opening the port restarts the board: it greets after its start-up time.
    if (!dormir(reglages_.demarrage, true)) continue;
    // The clock counts from the opening: with 1500 ms of start-up, the first line starts with 1.
    const auto demarrage = std::chrono::steady_clock::now() - reglages_.demarrage;
    bool ok = true;
    for (const std::string& ligne : reglages_.preambule) ok = ok && pty_.ecrire_ligne(ligne);
    ok = ok && pty_.ecrire_ligne("Ok") && pty_.ecrire_ligne(std::to_string(reglages_.nbr_sondes));
    auto prochaine = std::chrono::steady_clock::now();
    while (ok && !arret_) {
      const double secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - demarrage).count();
      if (!pty_.ecrire_ligne(ligne_mesure(static_cast<long long>(secondes), temperatures(secondes)))) break;
      ++lignes_envoyees_;
      // Advancing from a fixed origin keeps the time spent writing from accumulating; when late,
      // the wait is zero.
      prochaine += reglages_.periode;
      const auto attente =
          std::chrono::duration_cast<std::chrono::milliseconds>(prochaine - std::chrono::steady_clock::now());
      if (!dormir(std::max(attente, std::chrono::milliseconds(0)), true)) break;
    }
  }
}
