#!/bin/sh
# Prepares the test prefix's display settings before the Windows GUI tests:
# no window manager runs inside Xvfb, so Wine is told to place and draw its
# windows itself. Otherwise it waits two seconds for a manager that never
# answers each time a window is hidden, and screenshots lack the caption.
# usage: WineDisplaySettings.sh <wine-run>
set -e
"$1" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null
