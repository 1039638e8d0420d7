// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/unique_resource.h"

#include <dirent.h>

namespace tombwright::posix {

// Owns one open directory stream and closes it on every path.
using UniqueDir = UniqueResource<NullHandleTraits<DIR*, &::closedir>>;

} // namespace tombwright::posix
