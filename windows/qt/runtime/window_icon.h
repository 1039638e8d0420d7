#pragma once

#include <QIcon>

namespace tombwright::windows {

// The 16 x 16 icon of the program's windows.
QIcon tombwrightWindowIcon();

} // namespace tombwright::windows
