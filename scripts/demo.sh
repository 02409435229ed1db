#!/usr/bin/env bash
# Installs what the build needs, builds the library and runs the demo host
# programs: the translation road, then a translated dialog saved as pictures
# before and after a resize, then a two-page report printed to a PDF file
# beside them.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/build.sh release
build/release/demo/tresk-demo build/release/libTreskV1.so
build/release/demo/tresk-demo-dialog build/release/demo-dialog.png
build/release/demo/tresk-demo-report build/release/demo-report.pdf
