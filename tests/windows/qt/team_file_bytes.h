// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>

// A team file as far as the search cares: the team name at `teamAt`, the first worm's name 17
// bytes further on, and filler that holds no letters elsewhere.
inline QByteArray teamFileBytes(QByteArrayView team, QByteArrayView worm, qsizetype teamAt,
                                qsizetype size) {
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>(1 + i % 13);
    }
    bytes.replace(teamAt, team.size(), team.data(), team.size());
    bytes.replace(teamAt + 17, worm.size(), worm.data(), worm.size());
    return bytes;
}
