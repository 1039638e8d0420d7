#pragma once

#include "change_grave.h"
#include "recording_window.h"
#include "run_transcripts.h"
#include "scratch_dir.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace tombwright::testing {

// What the run tests share: a folder for the team file, and a window whose path box names it.
class TeamFileRun {
protected:
    std::filesystem::path useFile(const Bytes& bytes, std::string_view name = "Wg.wwp") {
        file = dir.write(name, bytes);
        window.text1 = file.u16string();
        return file;
    }
    void typeNames(std::u16string teamName, std::u16string wormName) {
        window.text2 = std::move(teamName);
        window.text3 = std::move(wormName);
    }
    // One whole run, as its transcript.
    Lines run(TeamFileAccess& access = platformTeamFileAccess()) {
        window.transcript.clear();
        changeGrave(window, access);
        return window.transcript;
    }

    ScratchDir dir;
    std::filesystem::path file;
    RecordingWindow window;
};

} // namespace tombwright::testing
