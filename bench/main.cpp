#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/apparence.h"
#include "tests/plateforme_test.h"

int main(int argc, char** argv) {
  // A 1920x1080 offscreen screen: the plain one (800x600) would shrink the window.
  choisir_plateforme_test();
  int argc_qt = 1;
  QApplication application(argc_qt, argv);
  // The look of the real program: its fonts and style sheets set the chart's size.
  appliquer_apparence(application);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
