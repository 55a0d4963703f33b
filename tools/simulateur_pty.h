#pragma once
// The board's end of a pseudo-terminal: the program opens the other end (chemin())
// as a serial port, and everything written here reaches it as if the board sent it.
#include <mutex>
#include <string>
#include <string_view>

class SimulateurPty {
 public:
  // Throws std::runtime_error when no pseudo-terminal can be had.
  SimulateurPty();
  ~SimulateurPty();
  SimulateurPty(const SimulateurPty&) = delete;
  SimulateurPty& operator=(const SimulateurPty&) = delete;

  // Device path of the port side, e.g. "/dev/pts/3".
  const std::string& chemin() const { return chemin_; }

  // Writes the bytes as they are; waits up to `delai_ms` while the port side's buffer
  // is full. False when unplugged or when the bytes could not all be written.
  bool ecrire(std::string_view octets, int delai_ms = 2000);
  // Writes the line followed by "\r\n", as the board's println does.
  bool ecrire_ligne(std::string_view ligne) { return ecrire(std::string(ligne) + "\r\n"); }

  // Unplugs the board: the port side sees a hang-up. Nothing can be written afterwards.
  void debrancher();
  bool branche() const;

  // True while some program holds the port side open.
  bool port_ouvert() const;
  // Waits until the port side is open, up to `delai_ms`; false when it stays closed.
  bool attendre_ouverture(int delai_ms) const;

 private:
  mutable std::mutex verrou_;
  int maitre_ = -1;
  std::string chemin_;
};
