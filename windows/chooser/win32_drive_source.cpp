#ifdef _WIN32

#include "drive_source.h"

#include <QDir>
#include <array>
#include <windows.h>

namespace tombwright::windows {

namespace {

// Drive letters with their volume labels, "c: [SYSTEM]"; a drive whose volume cannot be read
// (a card reader without a card) shows its letter alone.
class Win32DriveSource final : public DriveSource {
public:
    QList<DriveEntry> drives() const override {
        // No "insert a disk" box from the system while empty drives are asked for their label.
        const UINT previousMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
        std::array<wchar_t, 1024> roots{};
        const DWORD length =
            GetLogicalDriveStringsW(static_cast<DWORD>(roots.size() - 1), roots.data());
        QList<DriveEntry> drives;
        if (length > 0 && length < roots.size()) {
            for (const wchar_t* root = roots.data(); *root != L'\0'; root += wcslen(root) + 1) {
                const QString rootText = QString::fromWCharArray(root);
                QString text = rootText.left(2).toLower();
                std::array<wchar_t, MAX_PATH + 1> label{};
                if (GetVolumeInformationW(root, label.data(), static_cast<DWORD>(label.size()),
                                          nullptr, nullptr, nullptr, nullptr, 0) &&
                    label[0] != L'\0') {
                    text += QStringLiteral(" [") + QString::fromWCharArray(label.data()) + u']';
                }
                drives.push_back({text, QDir::fromNativeSeparators(rootText)});
            }
        }
        SetErrorMode(previousMode);
        return drives;
    }
};

} // namespace

std::unique_ptr<DriveSource> systemDriveSource() {
    return std::make_unique<Win32DriveSource>();
}

} // namespace tombwright::windows

#endif
