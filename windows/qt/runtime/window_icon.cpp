#include "windows/qt/runtime/window_icon.h"

#include "windows/qt/runtime/window_icon_pixels.h"

#include <QImage>
#include <QPixmap>

namespace tombwright::windows {

QIcon tombwrightWindowIcon() {
    // Wrapping the pixels skips the image decoders, whose loading would delay the first paint.
    const QImage image(reinterpret_cast<const uchar*>(windowIconPixels), windowIconSize,
                       windowIconSize, QImage::Format_ARGB32);
    return QIcon(QPixmap::fromImage(image));
}

} // namespace tombwright::windows
