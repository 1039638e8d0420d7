#include "change_grave.h"

#include "file_image.h"
#include "file_info.h"
#include "messages.h"
#include "team_record_search.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <memory>
#include <string>

namespace tombwright {

namespace {

constexpr std::size_t minimumNameLength = 5;

// Disabled in this order when the run turns busy, enabled in this order when it turns idle.
constexpr std::array busyControls{Control::Command1, Control::Command2, Control::Command3,
                                  Control::Combo1,   Control::Text2,    Control::Text3};

void setControlsEnabled(GraveChangeWindow& window, bool enabled) {
    for (const Control control : busyControls)
        window.setEnabled(control, enabled);
}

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

// Loads what the file's directory entry says it holds, as a byte-by-byte loop would: a file of
// up to a whole image is read in full, and a larger one fails once the image is full. Every
// byte that the file did not fill is zero.
void loadImage(TeamFile& file, FileImage& image, std::uint64_t fileSize) {
    const std::size_t wanted =
        static_cast<std::size_t>(std::min<std::uint64_t>(fileSize, image.size()));
    std::size_t loaded = 0;
    while (loaded < wanted) {
        const std::size_t got = file.read(std::span(image).subspan(loaded, wanted - loaded));
        if (got == 0)
            break; // the file ended early
        loaded += got;
    }
    std::fill(image.begin() + static_cast<std::ptrdiff_t>(loaded), image.end(), std::uint8_t{0});
    if (fileSize > image.size())
        throw TeamFileError("team file is larger than the file image");
}

std::uint8_t toGraveByte(std::int32_t code) {
    if (code < 0 || code > 255)
        throw std::out_of_range("grave code does not fit in a byte");
    return static_cast<std::uint8_t>(code);
}

} // namespace

void changeGrave(GraveChangeWindow& window, TeamFileAccess& files) {
    using namespace messages;

    const std::u16string teamName = window.text(TextBox::Text2);
    if (teamName.size() < minimumNameLength) {
        window.showMessage(teamNameTooShort, titleNameLength);
        return;
    }
    const std::u16string wormName = window.text(TextBox::Text3);
    if (wormName.size() < minimumNameLength) {
        window.showMessage(wormNameTooShort, titleNameLength);
        return;
    }

    setControlsEnabled(window, false);
    window.setStatusText(statusLoading);

    const std::u16string path = window.text(TextBox::Text1);
    const std::uint64_t fileSize = FileInfoMod::fileSize(FileInfoMod::getFileInfo(path));

    // Stage 1: the load.
    const auto image = std::make_unique_for_overwrite<FileImage>();
    try {
        const auto file = files.openForReading(path);
        loadImage(*file, *image, fileSize);
        file->close();
        window.setStatusText(statusParsing);
    } catch (const std::exception&) {
        window.showMessage(loadFailed, titleError);
        returnToIdle(window);
        return;
    }

    // Stage 2: the search and the write. The load refused anything larger than the image, so
    // the last index fits the search's signed 32 bits.
    try {
        const auto lastIndex = static_cast<std::int32_t>(fileSize) - 1;
        const std::int32_t outcome = findTeamRecord(*image, lastIndex, teamName, wormName);
        if (outcome == TeamNotFound) {
            window.showMessage(joined({teamNotFoundBefore, teamName, teamNotFoundAfter}),
                               titleError);
            returnToIdle(window);
            return;
        }
        if (outcome == WormNotFound) {
            window.showMessage(joined({wormNotFoundBefore, wormName, wormNotFoundAfter}),
                               titleError);
            returnToIdle(window);
            return;
        }

        window.setStatusText(statusWriting);
        const int chosen = window.graveListIndex();
        const std::uint8_t graveByte = toGraveByte(window.graveItemData(chosen));
        {
            const auto file = files.openForReadingAndWriting(path);
            file->writeByteAt(static_cast<std::uint64_t>(outcome) - 1, graveByte);
            file->close();
        }
        window.setStatusText(statusDone);

        setControlsEnabled(window, true);
        window.showMessage(joined({successBeforeTeam, teamName, successBeforeGrave,
                                   window.graveListText(chosen), successEnd}),
                           titleComplete);
        window.setStatusText(statusIdle);
    } catch (const std::exception&) {
        window.showMessage(searchOrWriteFailed, titleError);
        returnToIdle(window);
    }
}

} // namespace tombwright
