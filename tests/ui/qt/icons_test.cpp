// SPDX-License-Identifier: GPL-3.0-or-later
// The icons exist in several files for several consumers; they must stay one picture.
#include "ui/qt/form1.h"
#include "ui/qt/program_start.h"
#include "ui/qt/runtime/window_icon.h"

#include <QApplication>
#include <QImageReader>
#include <QTest>

namespace tombwright::testing {
namespace {

// Checks that the two PNG files, the window icon, the application icon and the .ico file all carry
// the same pixels. Images pass through argb before they are compared, because QImage counts two
// images of different formats as unequal, and a decoder or a pixmap may hand back another format
// than the PNG loader does. iconFile looks in the directory compiled in as TOMBWRIGHT_ICON_DIR.
QImage argb(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32);
}

QString iconFile(const char* name) {
    return QStringLiteral(TOMBWRIGHT_ICON_DIR "/") + QLatin1String(name);
}

} // namespace

class IconsTest : public QObject {
    Q_OBJECT

private slots:
    void windowsShowTheSixteenPixelPicture();
    void programIconHoldsBothPictures();
    void programIconFileHoldsBothPictures();
};

void IconsTest::windowsShowTheSixteenPixelPicture() {
    const QImage picture = argb(QImage(iconFile("tombwright-16.png")));
    QCOMPARE(picture.size(), QSize(16, 16));

    const QIcon icon = tombwright::ui::qt::tombwrightWindowIcon();
    QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(16, 16)});
    QCOMPARE(argb(icon.pixmap(16).toImage()), picture);

    tombwright::ui::qt::Form1 form;
    QCOMPARE(argb(form.windowIcon().pixmap(16).toImage()), picture);
}

void IconsTest::programIconHoldsBothPictures() {
    tombwright::ui::qt::startProgram();
    const QIcon icon = QApplication::windowIcon();
    // A failing QCOMPARE returns from the test at once, so the windows are closed before the first
    // comparison.
    QApplication::closeAllWindows();
    QCOMPARE(icon.availableSizes(), QList<QSize>({QSize(16, 16), QSize(32, 32)}));
    QCOMPARE(argb(icon.pixmap(16).toImage()), argb(QImage(iconFile("tombwright-16.png"))));
    QCOMPARE(argb(icon.pixmap(32).toImage()), argb(QImage(iconFile("tombwright-32.png"))));
}

void IconsTest::programIconFileHoldsBothPictures() {
    QImageReader ico(iconFile("tombwright.ico"));
    QCOMPARE(ico.imageCount(), 2);
    QList<QImage> frames;
    for (int i = 0; i < ico.imageCount(); ++i) {
        QVERIFY(ico.jumpToImage(i));
        frames.append(argb(ico.read()));
    }
    // The order of the frames inside the file does not matter: sorted by width, the 16 pixel frame
    // is at index 0 and the 32 pixel one at index 1.
    std::sort(frames.begin(), frames.end(),
              [](const QImage& a, const QImage& b) { return a.width() < b.width(); });
    QCOMPARE(frames[0], argb(QImage(iconFile("tombwright-16.png"))));
    QCOMPARE(frames[1], argb(QImage(iconFile("tombwright-32.png"))));
}

} // namespace tombwright::testing

QTEST_MAIN(tombwright::testing::IconsTest)
#include "icons_test.moc"
