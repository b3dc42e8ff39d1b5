#!/usr/bin/env bash
# Renders the toolbar icons from their SVG sources into Resources/ (24x24 PNG).
# Needs rsvg-convert (Debian package librsvg2-bin); run after editing an icon.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
for svg in "$here"/*.svg; do
  name="$(basename "$svg" .svg)"
  rsvg-convert -w 24 -h 24 "$svg" -o "$here/../../Resources/$name.png"
done
