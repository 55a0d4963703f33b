#!/bin/sh
# Rend les sources SVG de ce dossier en images PNG/ICO dans le dossier parent.
# Outils : rsvg-convert (librsvg2-bin) et icotool (icoutils), ou à défaut
# convert (ImageMagick) pour l'icône. Les images rendues sont versionnées :
# ce script ne sert qu'à les refaire après une retouche d'un SVG.
set -eu

src=$(cd "$(dirname "$0")" && pwd)
dst=$(dirname "$src")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# rendre <source> <largeur> <hauteur> <cible>
rendre() {
    rsvg-convert -w "$2" -h "$3" -o "$4" "$src/$1.svg"
}

# Logo de la fenêtre, au-dessus du coin du graphique.
rendre logo 80 80 "$dst/logo.png"
rendre logo_init 64 64 "$dst/logo_init.png"
# Fond de la barre d'état, étiré par le programme à la largeur de la fenêtre.
rendre deco 1024 40 "$dst/deco.png"

# Tableau de bord : rendus au double de leur taille d'affichage (76 x 76),
# le programme les réduit avec un bon filtre.
for nom in btn_acquisition_actif btn_acquisition_desactive btn_stop_actif \
           btn_options_actif btn_options_desactive \
           btn_effacer_actif btn_effacer_desactive \
           btn_exporter_actif btn_exporter_desactive; do
    rendre "$nom" 152 152 "$dst/$nom.png"
done

rendre logo_info_fonce 32 32 "$dst/logo_info_fonce.png"
rendre logo_options 60 58 "$dst/logo_options.png"
rendre logo_info_clair 64 64 "$dst/logo_info_clair.png"
rendre logo_usb 100 108 "$dst/logo_usb.png"
rendre logo_excel 120 40 "$dst/logo_excel.png"

# Icône multi-tailles ; la 256 est gardée en PNG dans l'icône.
for t in 16 32 48 256; do
    rendre logo "$t" "$t" "$tmp/logo_$t.png"
done
if command -v icotool >/dev/null 2>&1; then
    icotool -c -o "$dst/logo.ico" \
        "$tmp/logo_16.png" "$tmp/logo_32.png" "$tmp/logo_48.png" -r "$tmp/logo_256.png"
else
    convert "$tmp/logo_16.png" "$tmp/logo_32.png" "$tmp/logo_48.png" "$tmp/logo_256.png" \
        "$dst/logo.ico"
fi
