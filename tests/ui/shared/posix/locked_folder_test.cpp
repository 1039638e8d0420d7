// SPDX-License-Identifier: GPL-3.0-or-later
// A folder its user may not read: the directory list refuses it and the file list shows
// nothing. Root reads every folder whatever its mode, so as root the checks run in a child
// process that has become nobody.
#include "tests/support/scratch_folder.h"
#include "ui/shared/directory_listing.h"
#include "ui/shared/team_files.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tombwright::testing {
namespace {

using namespace tombwright::ui::shared;

namespace fs = std::filesystem;

// Each test hands a check to expectHolds, which has asAnOrdinaryUser run it in place or, for root,
// in a forked child that answers through its exit code. The check returns a bool because a failed
// expectation in the child would be recorded only in the child's memory. SetUp takes every
// permission off the folder, and TearDown gives the owner's back before tree is destroyed, so that
// its contents can be reached again.
enum class Outcome { held, failed, couldNotDropPrivileges };

Outcome asAnOrdinaryUser(const std::function<bool()>& check) {
    if (geteuid() != 0) {
        return check() ? Outcome::held : Outcome::failed;
    }
    const pid_t child = fork();
    if (child == 0) {
        constexpr uid_t nobody = 65534;
        // The order matters: after setuid the process may no longer change its groups.
        if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0) {
            _exit(2);
        }
        // _exit skips the exit handlers and output buffers inherited from the parent, which would
        // otherwise run or print twice.
        _exit(check() ? 0 : 1);
    }
    int status = 0;
    // A child ended by a signal has no exit code and counts as a failure.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return Outcome::failed;
    }
    switch (WEXITSTATUS(status)) {
    case 0:
        return Outcome::held;
    case 2:
        return Outcome::couldNotDropPrivileges;
    default:
        return Outcome::failed;
    }
}

class LockedFolder : public ::testing::Test {
protected:
    void SetUp() override { fs::permissions(tree.path("locked"), fs::perms::none); }
    void TearDown() override { fs::permissions(tree.path("locked"), fs::perms::owner_all); }

    void expectHolds(const std::function<bool()>& check) {
        const Outcome outcome = asAnOrdinaryUser(check);
        if (outcome == Outcome::couldNotDropPrivileges) {
            // The skip returns from this helper only, so a test should do nothing after calling
            // it.
            GTEST_SKIP() << "running as root, and could not become nobody to lose its rights";
        }
        EXPECT_EQ(outcome, Outcome::held);
    }

    const ScratchFolder tree{"locked/team.wwp", "locked/inner/"};
};

TEST_F(LockedFolder, IsListedAmongItsParentsSubfoldersButCannotBeOpened) {
    const fs::path locked = tree.path("locked");
    expectHolds([&] {
        const DirectoryListing parent = listDirectory(tree.path());
        const bool listed = std::any_of(parent.entries.begin(), parent.entries.end(),
                                        [](const DirectoryEntry& e) { return e.text == "locked"; });
        try {
            listDirectory(locked);
        } catch (const DirectoryUnreadable&) {
            // Both halves must hold: the parent lists the folder, and opening it throws.
            return listed;
        }
        return false;
    });
}

TEST_F(LockedFolder, ShowsNoTeamFiles) {
    const fs::path locked = tree.path("locked");
    expectHolds([&] { return listMatchingFiles(locked, teamFilePattern()).empty(); });
}

} // namespace
} // namespace tombwright::testing
