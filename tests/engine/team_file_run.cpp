// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/engine/team_file_run.h"

namespace tombwright::testing {

// Puts a team file and the window's entries in place, then runs the grave change on them and
// returns what the window recorded.
void TeamFileRun::arrange(const ReadyRun& given) {
    useFile(given.file);
    // Replaces the path useFile has just typed, so the box can name a file other than the one
    // written.
    window.text1 = dir.path(given.fileName).u16string();
    typeAndChoose(given);
}

void TeamFileRun::typeAndChoose(const ReadyRun& given) {
    typeNames(given.team, given.worm);
    window.listIndex = given.grave;
}

std::filesystem::path TeamFileRun::useFile(const Bytes& bytes, std::string_view name) {
    file = dir.write(name, bytes);
    window.text1 = file.u16string();
    return file;
}

void TeamFileRun::typeNames(std::u16string teamName, std::u16string wormName) {
    window.text2 = std::move(teamName);
    window.text3 = std::move(wormName);
}

Lines TeamFileRun::run(TeamFileAccess& access) {
    // Keeps a second run's transcript free of the first one's lines.
    window.transcript.clear();
    result = changeGrave(window, access);
    return window.transcript;
}

} // namespace tombwright::testing
