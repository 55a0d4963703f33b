#include <gtest/gtest.h>

#include "board/regle_port.h"

TEST(RegleDuPort, IdentifiantsPuisDescription) {
  struct Cas {
    const char* description;
    const char* hwid;
    bool attendu;
  };
  const Cas cas[] = {
      {"Arduino Uno (COM3)", "USB VID:PID=2341:0043 SER=75833353035351A0E1E1 LOCATION=1-1.2", true},
      {"USB Serial Device", "USB VID:PID=2341:0001 SER=1", true},       // vendor id
      {"USB Serial Device", "USB VID:PID=1A86:0043", true},             // product id
      {"USB Serial Device", "USB VID:PID=1A86:7523 SER=XX0043", true},  // "0043" in the serial number
      {"ttyS0", "LOCATION=2341", true},                                 // digits anywhere in the text
      {"Arduino Mega", "n/a", true},
      {"Genuino Arduino", "", true},
      {"arduino uno", "USB VID:PID=1A86:7523", false},  // lower case does not match
      {"ARDUINO", "n/a", false},
      {"USB Serial", "USB VID:PID=1a86:7523", false},
      {"2341 0043", "n/a", false},  // the numbers count only in the hardware id
      {"", "", false},
  };
  for (const Cas& c : cas) {
    InfoPort port{QStringLiteral("/dev/ttyACM0"), QString::fromUtf8(c.description), QString::fromUtf8(c.hwid)};
    EXPECT_EQ(port_correspond(port), c.attendu) << c.description << " / " << c.hwid;
  }
}
