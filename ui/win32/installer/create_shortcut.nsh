; SPDX-License-Identifier: GPL-3.0-or-later
; Installed into the Start menu folder the user chose (the program file sits at the top of the
; installation folder, not in the bin folder the installer's template assumes).
  CreateShortCut "$SMPROGRAMS\$STARTMENU_FOLDER\Tombwright.lnk" "$INSTDIR\tombwright.exe"
