#!/usr/bin/env bash
# Turns the manual's source (doc/manual.md, doc/manual.css, doc/images/) into
# Resources/manual.pdf: pandoc to HTML, weasyprint to PDF, Noto Sans CJK JP.
# The PDF is committed, so only whoever edits the manual needs these tools.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ROOT/scripts/install_packages.sh"
PACKAGES=(pandoc weasyprint fonts-noto-cjk)

install_missing "${PACKAGES[@]}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The HTML is written next to the source so that images/… resolve.
html="$ROOT/doc/.manual.html"
trap 'rm -rf "$work" "$html"' EXIT
pandoc "$ROOT/doc/manual.md" --from markdown --to html5 --standalone --toc --toc-depth=2 \
  --metadata toc-title="目次" --css manual.css --output "$html"
weasyprint "$html" "$work/manual.pdf"
mv "$work/manual.pdf" "$ROOT/Resources/manual.pdf"
echo "Wrote $ROOT/Resources/manual.pdf"
