#pragma once
class QApplication;

// The program's look: Fusion style following the system's light or dark mode, blue accents,
// and Qt's own dialogs in French. Called once, before any window is built.
void appliquer_apparence(QApplication& application);
