; SPDX-License-Identifier: GPL-3.0-or-later
; Removed by the uninstaller before it removes the Start menu folder, which must be empty by then.
  Delete "$SMPROGRAMS\$MUI_TEMP\Tombwright.lnk"
