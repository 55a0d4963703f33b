#pragma once
// What the fuzz targets share: a check that stops the run with a message, and a cursor
// that hands out the fuzzer's bytes piece by piece.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#define VERIFIER(condition)                                                              \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: invariant violé : %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (0)

class Octets {
 public:
  Octets(const uint8_t* donnees, size_t taille) : reste_(reinterpret_cast<const char*>(donnees), taille) {}

  bool vide() const { return reste_.empty(); }
  // One byte, 0 once everything was taken.
  uint8_t octet() {
    if (reste_.empty()) return 0;
    const auto o = static_cast<uint8_t>(reste_.front());
    reste_.remove_prefix(1);
    return o;
  }
  // Up to `n` bytes.
  std::string_view morceau(size_t n) {
    const std::string_view m = reste_.substr(0, n);
    reste_.remove_prefix(m.size());
    return m;
  }
  // Up to the next `separateur` (dropped), or everything left.
  std::string_view jusqua(char separateur) {
    const size_t fin = reste_.find(separateur);
    const std::string_view m = reste_.substr(0, fin);
    reste_.remove_prefix(fin == std::string_view::npos ? reste_.size() : fin + 1);
    return m;
  }
  std::string_view tout() { return morceau(reste_.size()); }

 private:
  std::string_view reste_;
};
