#include "drive_source.h"
#include "mount_table.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace tombwright::windows {

namespace {

// udev keeps a link per labelled volume in /dev/disk/by-label; the link's name is the label.
QHash<QString, QString> deviceLabels(const QList<MountEntry>& volumes) {
    QHash<QString, QString> byCanonicalDevice;
    QDirIterator links(QStringLiteral("/dev/disk/by-label"), QDir::System | QDir::Files);
    while (links.hasNext()) {
        const QFileInfo link(links.next());
        byCanonicalDevice.insert(link.canonicalFilePath(),
                                 decodeDeviceLabel(QFile::encodeName(link.fileName())));
    }
    QHash<QString, QString> labels;
    for (const MountEntry& volume : volumes) {
        const QString device = QFileInfo(volume.source).canonicalFilePath();
        if (!device.isEmpty() && byCanonicalDevice.contains(device)) {
            labels.insert(volume.source, byCanonicalDevice.value(device));
        }
    }
    return labels;
}

class PosixDriveSource final : public DriveSource {
public:
    QList<DriveEntry> drives() const override {
        QFile table(QStringLiteral("/proc/self/mountinfo"));
        if (!table.open(QIODevice::ReadOnly)) {
            // No mount table to read (not Linux, or no /proc): the one tree still has its root.
            return {{QStringLiteral("/"), QStringLiteral("/")}};
        }
        // The file's size reads as 0, so it is read to its end rather than by size.
        const QList<MountEntry> volumes = userVolumes(parseMountInfo(table.readAll()));
        return drivesOfVolumes(volumes, deviceLabels(volumes));
    }
};

} // namespace

std::unique_ptr<DriveSource> systemDriveSource() {
    return std::make_unique<PosixDriveSource>();
}

} // namespace tombwright::windows
