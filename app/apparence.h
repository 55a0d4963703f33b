#pragma once
class QApplication;

// The program's look: Fusion style following the system's light or dark mode, blue accents.
void appliquer_apparence(QApplication& application);
