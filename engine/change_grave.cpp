// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/change_grave.h"

#include "engine/failure_reasons.h"
#include "engine/file_image.h"
#include "engine/file_info.h"
#include "engine/grave_write.h"
#include "engine/messages.h"
#include "engine/team_file_layout.h"
#include "engine/team_file_load.h"
#include "engine/team_record_search.h"

#include <initializer_list>
#include <string>

namespace tombwright {

namespace {

// Counted in UTF-16 units on the text as typed, spaces included: a name of five units passes, one
// of four or an empty one does not.
constexpr std::size_t minimumNameLength = 5;

void setControlsEnabled(GraveChangeWindow& window, bool enabled) {
    for (const Control control : busyControls)
        window.setEnabled(control, enabled);
}

// The failure paths in changeGrave call this after their message box returns, so the controls stay
// disabled for as long as the box is up.
void returnToIdle(GraveChangeWindow& window) {
    setControlsEnabled(window, true);
    window.setStatusText(messages::statusIdle);
}

std::u16string joined(std::initializer_list<std::u16string_view> pieces) {
    std::u16string text;
    for (const std::u16string_view piece : pieces)
        text += piece;
    return text;
}

// Refuses a code rather than cutting it down: 255 passes, while 256 would otherwise become 0 and
// -1 would become 255. The exception leaves before writeGraveByte is called, so the file has not
// been opened for writing by then.
std::uint8_t toGraveByte(std::int32_t code) {
    if (code < 0 || code > 255)
        throw std::out_of_range(std::string(reasons::graveCodeOutOfRange));
    return static_cast<std::uint8_t>(code);
}

} // namespace

RunResult changeGrave(GraveChangeWindow& window, TeamFileAccess& files) {
    using namespace messages;

    // Both names are tested before anything is disabled, which is why these early returns need no
    // returnToIdle.
    const std::u16string teamName = window.text(TextBox::Text2);
    if (teamName.size() < minimumNameLength) {
        window.showMessage(teamNameTooShort, titleNameLength);
        return {RunEnd::nameTooShort, {}};
    }
    const std::u16string wormName = window.text(TextBox::Text3);
    if (wormName.size() < minimumNameLength) {
        window.showMessage(wormNameTooShort, titleNameLength);
        return {RunEnd::nameTooShort, {}};
    }

    setControlsEnabled(window, false);
    window.setStatusText(statusLoading);

    const std::u16string path = window.text(TextBox::Text1);
    // A path that matches nothing gives a size of 0 here, not an exception, so this line can stand
    // outside the try blocks.
    const std::uint64_t fileSize = FileInfoMod::fileSize(FileInfoMod::getFileInfo(path));

    // Stage 1: the load.
    // On the stack: a fresh heap block would cost its pages anew on every run. The load fills
    // it and zeroes the rest.
    FileImage image;
    // Declared outside the try because the second stage needs its size, and the write needs its
    // identity to recognise the same file.
    LoadedTeamFile loaded;
    try {
        loaded = loadTeamFile(files, path, fileSize, image);
        window.setStatusText(statusParsing);
    } catch (const std::exception& failure) {
        window.showMessage(loadFailed, titleError);
        returnToIdle(window);
        return {RunEnd::loadFailed, failure.what()};
    }

    // Stage 2: the search and the write. The load refused anything larger than the image, so
    // the last index fits the search's signed 32 bits.
    try {
        // A full image of 100001 bytes gives 100000; an empty file gives -1.
        const auto lastIndex = static_cast<std::int32_t>(loaded.size) - 1;
        const TeamFileLayout layout = readTeamFileLayout(image, loaded.size);
        const std::int32_t outcome = searchTeamFile(image, layout, lastIndex, teamName, wormName);
        if (outcome == TeamNotFound) {
            window.showMessage(joined({teamNotFoundBefore, teamName, teamNotFoundAfter}),
                               titleError);
            returnToIdle(window);
            return {RunEnd::teamNotFound, {}};
        }
        if (outcome == WormNotFound) {
            window.showMessage(joined({wormNotFoundBefore, wormName, wormNotFoundAfter}),
                               titleError);
            returnToIdle(window);
            return {RunEnd::wormNotFound, {}};
        }

        // A found position counts from 1, so an outcome of 101 means the byte at offset 100. The
        // two not-found outcomes must be handled before this, as they are no positions.
        const std::uint64_t graveOffset = static_cast<std::uint64_t>(outcome) - 1;
        if (const GraveRefusal refusal = graveRefusal(layout, image, loaded.size, graveOffset);
            refusal != GraveRefusal::none) {
            const bool custom = refusal == GraveRefusal::customGrave;
            window.showMessage(
                joined({graveRefusedBefore, teamName,
                        custom ? customGraveRefusedAfter : defaultGraveRefusedAfter}),
                titleError);
            returnToIdle(window);
            return {custom ? RunEnd::customGraveRefused : RunEnd::defaultGraveRefused, {}};
        }

        window.setStatusText(statusWriting);
        // Combo1 has been disabled since the run turned busy, so this one index serves both the
        // code written and the grave named in the success message.
        const int chosen = window.graveListIndex();
        const std::uint8_t graveByte = toGraveByte(window.graveItemData(chosen));
        // Opens the path anew and throws unless the file still holds exactly the loaded bytes, so
        // the offset found in the image is still right for the file.
        writeGraveByte(files, path, loaded, image, graveOffset, graveByte);
        window.setStatusText(statusDone);

        // Unlike the failure paths, success enables the controls before its box opens, and the
        // status line keeps statusDone until the box is dismissed.
        setControlsEnabled(window, true);
        window.showMessage(joined({successBeforeTeam, teamName, successBeforeGrave,
                                   window.graveListText(chosen), successEnd}),
                           titleComplete);
        window.setStatusText(statusIdle);
        return {RunEnd::succeeded, {}};
    } catch (const GraveMayBeWritten& failure) {
        // The stage's own box would tell the user that nothing happened.
        window.showMessage(joined({graveMayBeWrittenBefore, path, graveMayBeWrittenAfter}),
                           titleError);
        returnToIdle(window);
        return {RunEnd::graveMayBeWritten, failure.what()};
    } catch (const std::exception& failure) {
        // A failure of writeGraveByte that arrives here either came before the byte was written,
        // or its undo ended with the loaded content in place.
        window.showMessage(searchOrWriteFailed, titleError);
        returnToIdle(window);
        return {RunEnd::searchOrWriteFailed, failure.what()};
    }
}

} // namespace tombwright
