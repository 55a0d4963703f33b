/*
 * Holds the master side of a pseudo-terminal, made raw and non-blocking, whose port side the
 * program opens as a serial port. Every method but attendre_ouverture takes verrou_, and maitre_
 * at -1 means unplugged, after which writes fail. port_ouvert reads the master's hang-up flag, and
 * attendre_ouverture polls it.
 */
#include "tools/simulateur_pty.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

SimulateurPty::SimulateurPty() {
  maitre_ = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (maitre_ < 0) throw std::runtime_error("posix_openpt a échoué");
  if (::grantpt(maitre_) != 0 || ::unlockpt(maitre_) != 0) {
    ::close(maitre_);
    throw std::runtime_error("grantpt/unlockpt a échoué");
  }
  const char* nom = ::ptsname(maitre_);
  if (!nom) {
    ::close(maitre_);
    throw std::runtime_error("ptsname a échoué");
  }
  chemin_ = nom;
  // Raw line discipline on the port side: no echo, no line editing, bytes as sent.
  termios reglages{};
  if (::tcgetattr(maitre_, &reglages) == 0) {
    ::cfmakeraw(&reglages);
    ::tcsetattr(maitre_, TCSANOW, &reglages);
  }
  // Open and close the port side once: from then on the master reports a hang-up
  // whenever nobody holds it open, which tells when the program opens the port.
  const int esclave = ::open(chemin_.c_str(), O_RDWR | O_NOCTTY);
  if (esclave >= 0) ::close(esclave);
  ::fcntl(maitre_, F_SETFL, ::fcntl(maitre_, F_GETFL) | O_NONBLOCK);
}

SimulateurPty::~SimulateurPty() {
  debrancher();
}

bool SimulateurPty::ecrire(std::string_view octets, int delai_ms) {
  std::lock_guard<std::mutex> garde(verrou_);
  // One deadline covers the whole write, not each chunk; empty input returns true even when
  // unplugged.
  const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(delai_ms);
  while (!octets.empty()) {
    if (maitre_ < 0) return false;
    const ssize_t n = ::write(maitre_, octets.data(), octets.size());
    if (n > 0) {
      octets.remove_prefix(static_cast<size_t>(n));
      continue;
    }
    // EAGAIN means the port side's buffer is full and EINTR an interrupted call: both wait and
    // retry, while other errors fail.
    if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
    const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(limite - std::chrono::steady_clock::now());
    if (reste.count() <= 0) return false;
    // Waits at most 50 ms at a time, so the deadline is checked again between waits.
    pollfd attente{maitre_, POLLOUT, 0};
    ::poll(&attente, 1, static_cast<int>(std::min<long long>(reste.count(), 50)));
  }
  return true;
}

void SimulateurPty::debrancher() {
  std::lock_guard<std::mutex> garde(verrou_);
  if (maitre_ >= 0) ::close(maitre_);
  maitre_ = -1;
}

bool SimulateurPty::branche() const {
  std::lock_guard<std::mutex> garde(verrou_);
  return maitre_ >= 0;
}

bool SimulateurPty::port_ouvert() const {
  std::lock_guard<std::mutex> garde(verrou_);
  if (maitre_ < 0) return false;
  pollfd etat{maitre_, 0, 0};
  if (::poll(&etat, 1, 0) < 0) return false;
  // A failed poll counts as closed.
  return (etat.revents & POLLHUP) == 0;
}

bool SimulateurPty::attendre_ouverture(int delai_ms) const {
  const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(delai_ms);
  while (!port_ouvert()) {
    // Gives up at the deadline or on unplugging, checking every 10 ms.
    if (std::chrono::steady_clock::now() >= limite || !branche()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}
