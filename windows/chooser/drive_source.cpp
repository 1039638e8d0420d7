/*
 * Finds the drive whose root holds a path, and the directory that a move to a drive leads to. Both
 * answers come from comparing text with the given list, without touching the disk, so paths and
 * roots must use the same "/" form. directoryOnDrive leans on driveIndexOf, so both treat nested
 * roots alike.
 */
#include "drive_source.h"

namespace tombwright::windows {

namespace {

#ifdef _WIN32
constexpr Qt::CaseSensitivity pathCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity pathCase = Qt::CaseSensitive;
#endif

bool liesUnder(const QString& path, const QString& root) {
    if (path.compare(root, pathCase) == 0) {
        return true;
    }
    // "/home" holds "/home/x" but not "/homework".
    const QString prefix = root.endsWith(u'/') ? root : root + u'/';
    return path.startsWith(prefix, pathCase);
}

} // namespace

int driveIndexOf(const QList<DriveEntry>& drives, const QString& path) {
    int best = -1;
    for (int i = 0; i < drives.size(); ++i) {
        const QString& root = drives[i].root;
        // With roots "/" and "/home", "/home/x" lies under both and the longer root wins; of equal
        // roots the first stays.
        if (liesUnder(path, root) && (best < 0 || root.size() > drives[best].root.size())) {
            best = i;
        }
    }
    return best;
}

QString directoryOnDrive(const QList<DriveEntry>& drives, int index,
                         const QString& currentDirectory) {
    if (index < 0 || index >= drives.size()) {
        return {};
    }
    if (driveIndexOf(drives, currentDirectory) == index) {
        return currentDirectory;
    }
    return drives[index].root;
}

} // namespace tombwright::windows
