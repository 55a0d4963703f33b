#pragma once
// Which serial ports are taken for the board.
#include "platform/plateforme.h"

// Tested in this order, as plain case-sensitive substring tests: the hardware-id text
// holds "2341" (the vendor id), or else "0043" (the product id), or else the
// description holds "Arduino".
bool port_correspond(const InfoPort& port);
