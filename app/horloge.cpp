#include "app/horloge.h"

namespace {

// Floor division and modulo: a negative elapsed time (a board clock that went back)
// still reads as hours, then minutes and seconds in 0..59.
int64_t division(int64_t a, int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
int64_t modulo(int64_t a, int64_t b) {
  return a - division(a, b) * b;
}

}  // namespace

QString texte_horloge(int64_t secondes) {
  const long long heures = division(secondes, 3600);
  const long long minutes = modulo(division(secondes, 60), 60);
  const long long reste = modulo(secondes, 60);
  return QString::asprintf("%02lld:%02lld:%02lld", heures, minutes, reste);
}
