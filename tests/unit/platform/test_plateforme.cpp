#include <gtest/gtest.h>

#include "platform/plateforme.h"

TEST(Plateforme, TexteHwid) {
  EXPECT_EQ(texte_hwid(true, 0x2341, 0x0043, QStringLiteral("95530343"), QStringLiteral("1-1.2:1.0")),
            QStringLiteral("USB VID:PID=2341:0043 SER=95530343 LOCATION=1-1.2:1.0"));
  // Hex digits in upper case, four of them; unknown parts left out.
  EXPECT_EQ(texte_hwid(true, 0x1a86, 0x7523, {}, {}), QStringLiteral("USB VID:PID=1A86:7523"));
  EXPECT_EQ(texte_hwid(false, 0, 0, {}, {}), QStringLiteral("n/a"));
}
