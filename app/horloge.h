#pragma once
#include <QString>
#include <cstdint>

// Elapsed time as "%02d:%02d:%02d"; hours are not wrapped (360000 s: "100:00:00").
QString texte_horloge(int64_t secondes);
