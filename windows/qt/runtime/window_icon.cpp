// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/qt/runtime/window_icon.h"

namespace tombwright::windows {

// The pictures are windows/icons' PNG files, compiled in by qt_add_resources.
QIcon tombwrightWindowIcon() {
    return QIcon(QStringLiteral(":/icons/tombwright-16.png"));
}

QIcon tombwrightProgramIcon() {
    QIcon icon(QStringLiteral(":/icons/tombwright-16.png"));
    icon.addFile(QStringLiteral(":/icons/tombwright-32.png"));
    return icon;
}

} // namespace tombwright::windows
