// A simulated board for trying Calvimo without hardware.
//   calvimo_simulateur_carte [--sondes 1|2|3] [--periode ms]
// Prints the port to open, then plays the board. Each line typed on the standard input
// is sent to the port as it is (garbage included); ":debrancher" unplugs the board.
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "tools/simulateur_carte.h"
#include "tools/simulateur_pty.h"

int main(int argc, char** argv) {
  ReglagesCarte reglages;
  for (int i = 1; i < argc; ++i) {
    const bool suivant = i + 1 < argc;
    if (std::strcmp(argv[i], "--sondes") == 0 && suivant) {
      reglages.nbr_sondes = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--periode") == 0 && suivant) {
      reglages.periode = std::chrono::milliseconds(std::atoi(argv[++i]));
    } else {
      std::cerr << "usage: " << argv[0] << " [--sondes 1|2|3] [--periode ms]\n";
      return 2;
    }
  }
  if (reglages.nbr_sondes < 1 || reglages.nbr_sondes > 3) {
    std::cerr << "--sondes : 1, 2 ou 3\n";
    return 2;
  }
  SimulateurPty pty;
  CarteSimulee carte(pty, reglages);
  std::cout << pty.chemin() << std::endl;
  std::string ligne;
  while (std::getline(std::cin, ligne)) {
    if (ligne == ":debrancher") {
      pty.debrancher();
      break;
    }
    pty.ecrire(ligne + "\n");
  }
  return 0;
}
