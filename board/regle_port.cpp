/*
 * Picks the board's serial ports by substring tests on hardware-id and description.
 */
#include "board/regle_port.h"

bool port_correspond(const InfoPort& port) {
  if (port.hwid.contains(QLatin1String("2341"))) return true;
  if (port.hwid.contains(QLatin1String("0043"))) return true;
  return port.description.contains(QLatin1String("Arduino"));
}
