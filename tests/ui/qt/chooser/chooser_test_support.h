// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/shared/drive_source.h"

#include <QList>
#include <QString>
#include <QStringList>

class QListWidget;

namespace tombwright::testing {

// A drive list entry from Qt's strings.
ui::shared::DriveEntry driveEntry(const QString& text, const QString& root);

// The texts of a list's entries, top to bottom.
QStringList entryTexts(const QListWidget& list);

// Mouse actions on the one entry with the given text; false, with a warning, when there is none.
[[nodiscard]] bool clickEntry(QListWidget& list, const QString& text);
[[nodiscard]] bool doubleClickEntry(QListWidget& list, const QString& text,
                                    Qt::MouseButton button = Qt::LeftButton);

} // namespace tombwright::testing
