#!/usr/bin/env bash
# Renders the artwork from its SVG sources into Resources/:
#   - the toolbar icons (*.svg here), 24 x 24 PNG;
#   - the application icon (app/volmika.svg) in the hicolor sizes, as
#     Resources/icons/volmika-<size>.png, for the window and the desktop;
#   - the About window's splash image (app/splashvolmika.svg.in) with the data
#     source credits taken from the first two lines of Resources/NOTICE, so a new
#     edition of the data set only needs this script run again.
# Needs rsvg-convert (Debian package librsvg2-bin) and the Noto Sans CJK JP
# font (fonts-noto-cjk); run after editing an icon or NOTICE. An optional
# argument names another output folder (the tests render there and compare).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
notice="$here/../../Resources/NOTICE"
resources="${1:-$here/../../Resources}"
mkdir -p "$resources"

for svg in "$here"/*.svg; do
  name="$(basename "$svg" .svg)"
  rsvg-convert -w 24 -h 24 "$svg" -o "$resources/$name.png"
done

mkdir -p "$resources/icons"
for size in 16 24 32 48 64 128 256 512; do
  rsvg-convert -w "$size" -h "$size" "$here/app/volmika.svg" -o "$resources/icons/volmika-$size.png"
done

# The credit goes into XML text: escape what XML and sed treat specially.
# The first two lines of NOTICE are the credits of the two tables. A credit
# is too long for one line of the splash, so each is shown in two: the title
# up to its closing 」, then what follows it (the data's date, 「を加工して作成」).
escape() { printf '%s' "$1" | tr -d '\r' | sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g' -e 's/[\\|&]/\\&/g'; }
title() { case "$1" in *」*) printf '%s」' "${1%%」*}" ;; *) printf '%s' "$1" ;; esac; }
after_title() { case "$1" in *」*) printf '%s' "${1#*」}" ;; esac; }
line1="$(sed -n 1p "$notice")"
line2="$(sed -n 2p "$notice")"
credit="$(escape "$(title "$line1")")"
credit_rest="$(escape "$(after_title "$line1")")"
credit2="$(escape "$(title "$line2")")"
credit2_rest="$(escape "$(after_title "$line2")")"
splash="$(mktemp --suffix=.svg)"
trap 'rm -f "$splash"' EXIT
sed -e "s|@CREDIT@|$credit|" -e "s|@CREDIT_REST@|$credit_rest|" \
  -e "s|@CREDIT2@|$credit2|" -e "s|@CREDIT2_REST@|$credit2_rest|" \
  "$here/app/splashvolmika.svg.in" > "$splash"
rsvg-convert -w 856 -h 540 "$splash" -o "$resources/splashvolmika.png"
