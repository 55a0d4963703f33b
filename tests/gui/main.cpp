/*
 * Runs every GoogleTest test inside one QApplication, after choosing the test platform and
 * applying the application's look.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include "app/apparence.h"
#include "tests/plateforme_test.h"

int main(int argc, char** argv) {
  choisir_plateforme_test();
  QApplication application(argc, argv);
  appliquer_apparence(application);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
