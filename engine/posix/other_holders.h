// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

namespace tombwright::posix {

// Looks through /proc for any process, this one included, that holds the file with the given
// device and inode open (in the descriptor table of any of its threads) or mapped, other than
// through `ownFd` of this process. Processes the user may not inspect are passed over, so this
// sees only as far as the user may see.
bool otherHolderExists(dev_t device, ino_t inode, int ownFd);

} // namespace tombwright::posix
