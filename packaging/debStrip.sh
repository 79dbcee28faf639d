#!/bin/sh
# The strip the Debian package is made with: as Debian's own packaging helpers strip, the
# symbols and the compiler's notes (.comment, .note) both go, which a plain strip leaves.
exec strip --remove-section=.comment --remove-section=.note "$@"
