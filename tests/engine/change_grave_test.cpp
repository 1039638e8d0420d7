#include "change_grave.h"
#include "recording_window.h"
#include "run_transcripts.h"
#include "scratch_dir.h"
#include "team_file_run.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace tombwright::testing {
namespace {

namespace fs = std::filesystem;
using namespace messages;

const std::u16string team = u"Bravo";
const std::u16string worm = u"Alpha";
constexpr int flame5 = 0x7F;

class ChangeGraveTest : public ::testing::Test, protected TeamFileRun {};

// One whole transcript for each way a run can end.

TEST_F(ChangeGraveTest, SuccessTranscript) {
    const Bytes before = teamFile(1000, 100, team, worm);
    useFile(before);
    typeNames(team, worm);
    window.listIndex = flame5;

    EXPECT_EQ(run(), joinedLines({turnBusy,
                                  {status(statusParsing), status(statusWriting), "read ListIndex",
                                   "read ItemData 127", status(statusDone)},
                                  enableAll,
                                  {"read List 127", successBox("Bravo", "7F - Flame 5 (Smallest)"),
                                   status(statusIdle)}}));
    Bytes expected = before;
    expected[100 + 220] = 0x7F;
    EXPECT_EQ(readAll(file), expected);
}

TEST_F(ChangeGraveTest, TeamNameTooShortTranscript) {
    useFile(teamFile(1000, 100, team, worm));
    typeNames(u"Brav", worm);
    EXPECT_EQ(run(), (Lines{"read Text2", box(titleNameLength, teamNameTooShort)}));
}

TEST_F(ChangeGraveTest, WormNameTooShortTranscript) {
    useFile(teamFile(1000, 100, team, worm));
    typeNames(team, u"Alph");
    EXPECT_EQ(run(), (Lines{"read Text2", "read Text3", box(titleNameLength, wormNameTooShort)}));
}

TEST_F(ChangeGraveTest, LoadFailureTranscript) {
    window.text1 = (dir.path() / "missing.wwp").u16string();
    typeNames(team, worm);
    EXPECT_EQ(run(), joinedLines({turnBusy, {loadFailedBox()}, returnToIdle}));
}

TEST_F(ChangeGraveTest, TeamNotFoundTranscript) {
    useFile(teamFile(1000, 100, u"Delta", worm));
    typeNames(u"Bravo Squad", worm);
    EXPECT_EQ(run(), joinedLines({turnBusy,
                                  {status(statusParsing),
                                   "box \"Error\" \"Could not find the team name 'Bravo Squad' "
                                   "inside Wg.wgt.\""},
                                  returnToIdle}));
}

TEST_F(ChangeGraveTest, WormNotFoundTranscript) {
    useFile(teamFile(1000, 100, team, u"Gamma"));
    typeNames(team, u"Alpha One");
    EXPECT_EQ(run(), joinedLines({turnBusy,
                                  {status(statusParsing),
                                   "box \"Error\" \"Could not find the first player name 'Alpha "
                                   "One' the proper distance after the team name. Make sure that "
                                   "is your first worm's name.\""},
                                  returnToIdle}));
}

TEST_F(ChangeGraveTest, SearchFailureTranscript) {
    Bytes bytes(100001, '.');
    bytes.back() = 'B';
    useFile(bytes);
    typeNames(team, worm);
    EXPECT_EQ(run(),
              joinedLines({turnBusy, {status(statusParsing), unknownErrorBox()}, returnToIdle}));
    EXPECT_EQ(readAll(file), bytes);
}

TEST_F(ChangeGraveTest, WriteFailureTranscript) {
    const Bytes before = teamFile(1000, 100, team, worm);
    useFile(before);
    typeNames(team, worm);
    window.listIndex = 3;
    window.graveCode = [](int) { return 256; };
    EXPECT_EQ(run(), joinedLines({turnBusy,
                                  {status(statusParsing), status(statusWriting), "read ListIndex",
                                   "read ItemData 3", unknownErrorBox()},
                                  returnToIdle}));
    EXPECT_EQ(readAll(file), before);
}

// The other cases: what differs is the box, the status text under it and the file's bytes.

struct Outcome {
    std::string box;
    std::string statusUnderBox;
    std::optional<std::pair<std::size_t, std::uint8_t>> write; // offset and byte, if written
};

Outcome success(std::size_t offset, std::uint8_t byte, std::string_view teamText,
                std::string_view grave) {
    return {successBox(teamText, grave), status(statusDone), std::pair{offset, byte}};
}
Outcome loadFailure() {
    return {loadFailedBox(), status(statusLoading), std::nullopt};
}
Outcome searchFailure() {
    return {unknownErrorBox(), status(statusParsing), std::nullopt};
}
Outcome teamMissing(std::string_view teamText) {
    return {"box \"Error\" \"Could not find the team name '" + std::string(teamText) +
                "' inside Wg.wgt.\"",
            status(statusParsing), std::nullopt};
}
Outcome wormMissing(std::string_view wormText) {
    return {"box \"Error\" \"Could not find the first player name '" + std::string(wormText) +
                "' the proper distance after the team name. Make sure that is your first "
                "worm's name.\"",
            status(statusParsing), std::nullopt};
}

struct RunCase {
    const char* name;
    Bytes file;
    std::u16string team;
    std::u16string worm;
    int listIndex;
    Outcome outcome;
};

Bytes withName(Bytes bytes, std::size_t at, std::u16string_view name) {
    putName(bytes, at, name);
    return bytes;
}

const std::vector<RunCase> runCases = {
    {"five code units pass the length test", teamFile(600, 0, u"Bravo", u"Alpha"), u"Bravo",
     u"Alpha", 0, success(220, 0x00, "Bravo", "00 - Gravestone 1")},
    {"two letters and three spaces pass", teamFile(600, 40, u"Br   ", u"Al   "), u"Br   ", u"Al   ",
     5, success(260, 0x05, "Br   ", "05 - Gravestone 6")},
    {"the code is hexadecimal in the text", teamFile(600, 40, team, worm), team, worm, 10,
     success(260, 0x0A, "Bravo", "0A - Down Arrow (Purple)")},
    {"longest grave text is quoted whole", teamFile(600, 40, team, worm), team, worm, 0x67,
     success(260, 0x67, "Bravo", "67 - Fallout Jolly Roger (Sudden Death Background)")},
    {"the full team name is quoted", teamFile(600, 40, team, worm), u"Bravo Company", worm, 0x3B,
     success(260, 0x3B, "Bravo Company", "3B - Sheep")},
    {"record at offset 0 writes offset 220", teamFile(600, 0, team, worm), team, worm, flame5,
     success(220, 0x7F, "Bravo", "7F - Flame 5 (Smallest)")},
    {"first full match wins",
     withName(withName(teamFile(2000, 700, team, worm), 100, team), 117, worm), team, worm, 1,
     success(320, 0x01, "Bravo", "01 - Gravestone 2")},
    {"latch: team key seen, worm never at its distance",
     withName(teamFile(2000, 100, team, u"Gamma"), 500, worm), team, worm, 1, wormMissing("Alpha")},
    {"case matters", teamFile(600, 40, u"bravo", worm), team, worm, 1, teamMissing("Bravo")},
    {"key bytes of non-ASCII characters",
     teamFile(600, 40, std::u16string{0xE9, 0xAC, 0x00, u'x', u'y'}, worm),
     std::u16string{0x00E9, 0x20AC, 0x0100, u'x', u'y'}, worm, 2,
     success(260, 0x02, "\xC3\xA9\xE2\x82\xAC\xC4\x80xy", "02 - Gravestone 3")},
    {"empty file", {}, team, worm, 1, teamMissing("Bravo")},
    {"exactly 100001 bytes load whole", teamFile(100001, 99000, team, worm), team, worm, flame5,
     success(99220, 0x7F, "Bravo", "7F - Flame 5 (Smallest)")},
    {"100002 bytes are refused", teamFile(100002, 100, team, worm), team, worm, flame5,
     loadFailure()},
    {"team key on the last byte of a whole image", withName(Bytes(100001, '.'), 100000, u"B"), team,
     worm, 1, searchFailure()},
    {"grave position past the end lengthens the file", teamFile(100, 10, team, worm), team, worm,
     flame5, success(230, 0x7F, "Bravo", "7F - Flame 5 (Smallest)")},
};

TEST_F(ChangeGraveTest, OutcomesAndTheFileAfterwards) {
    for (const RunCase& c : runCases) {
        SCOPED_TRACE(c.name);
        useFile(c.file, "case" + std::to_string(&c - runCases.data()) + ".wwp");
        typeNames(c.team, c.worm);
        window.listIndex = c.listIndex;

        const Lines transcript = run();
        EXPECT_TRUE(endedWith(transcript, c.outcome.box, c.outcome.statusUnderBox));

        Bytes expected = c.file;
        if (c.outcome.write) {
            const auto [offset, byte] = *c.outcome.write;
            if (expected.size() <= offset)
                expected.resize(offset + 1, 0);
            expected[offset] = byte;
        }
        EXPECT_EQ(readAll(file), expected);
    }
}

TEST_F(ChangeGraveTest, BothNamesTooShortShowOnlyTheTeamNameBoxOnce) {
    const Bytes before = teamFile(600, 40, team, worm);
    useFile(before);
    typeNames(u"Bra", u"Al");
    EXPECT_EQ(run(), (Lines{"read Text2", box(titleNameLength, teamNameTooShort)}));
    EXPECT_EQ(readAll(file), before);
}

TEST_F(ChangeGraveTest, PathsThatNameNoFileFailTheLoad) {
    const std::vector<std::pair<const char*, std::u16string>> paths = {
        {"missing file", (dir.path() / "nothing.wwp").u16string()},
        {"empty path", u""},
        {"the window's placeholder", u"..."},
        {"a directory", dir.path().u16string()},
    };
    for (const auto& [name, path] : paths) {
        SCOPED_TRACE(name);
        window.text1 = path;
        typeNames(team, worm);
        const Lines transcript = run();
        EXPECT_TRUE(endedInLoadFailure(transcript));
    }
    EXPECT_FALSE(fs::exists(dir.path() / "nothing.wwp"));
}

// A failure leaves nothing behind: the next run on a proper file succeeds in full.
TEST_F(ChangeGraveTest, ARunAfterEachFailureSucceeds) {
    struct Failure {
        const char* name;
        std::function<void()> arrange;
    };
    const std::vector<Failure> failures = {
        {"name too short", [&] { typeNames(u"Brav", worm); }},
        {"missing file", [&] { window.text1 = (dir.path() / "gone.wwp").u16string(); }},
        {"too large", [&] { useFile(teamFile(100002, 0, team, worm), "large.wwp"); }},
        {"team not found", [&] { useFile(teamFile(600, 0, u"Delta", worm), "other.wwp"); }},
        {"search out of range",
         [&] { useFile(withName(Bytes(100001, 0), 100000, u"B"), "edge.wwp"); }},
        {"code out of range", [&] { window.graveCode = [](int) { return -1; }; }},
    };
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.name);
        const Bytes good = teamFile(600, 30, team, worm);
        useFile(good);
        typeNames(team, worm);
        window.listIndex = flame5;
        failure.arrange();
        const Lines failed = run();
        ASSERT_EQ(boxesOf(failed).size(), 1u);
        EXPECT_FALSE(boxesOf(failed)[0].starts_with("box \"Modification Complete\""));

        window = RecordingWindow{};
        useFile(good);
        typeNames(team, worm);
        window.listIndex = flame5;
        const Lines next = run();
        EXPECT_EQ(boxesOf(next), Lines{successBox("Bravo", "7F - Flame 5 (Smallest)")});
        Bytes expected = good;
        expected[250] = 0x7F;
        EXPECT_EQ(readAll(file), expected);
    }
}

TEST_F(ChangeGraveTest, GraveCodeRangeIsOneByte) {
    const std::vector<std::pair<std::int32_t, bool>> codes = {
        {0, true}, {255, true}, {-1, false}, {256, false}, {INT32_MIN, false}};
    for (const auto& [code, fits] : codes) {
        SCOPED_TRACE(code);
        const Bytes before = teamFile(600, 30, team, worm);
        useFile(before);
        typeNames(team, worm);
        window.graveCode = [code = code](int) { return code; };
        const Lines transcript = run();
        Bytes expected = before;
        if (fits) {
            expected[250] = static_cast<std::uint8_t>(code);
            EXPECT_EQ(statusAtFirstBox(transcript), status(statusDone));
        } else {
            EXPECT_TRUE(endedInWriteFailure(transcript));
        }
        EXPECT_EQ(readAll(file), expected);
    }
}

TEST_F(ChangeGraveTest, TeamFileGoneBeforeTheWriteIsAWriteFailureAndNothingIsCreated) {
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"deleted", [&] { fs::remove(file); }},
        {"renamed", [&] { fs::rename(file, dir.path() / "moved.wwp"); }},
    };
    for (const auto& [name, takeAway] : ways) {
        SCOPED_TRACE(name);
        const Bytes before = teamFile(600, 30, team, worm);
        useFile(before);
        typeNames(team, worm);
        window.onStatus[toUtf8(statusWriting)] = takeAway;
        const Lines transcript = run();
        EXPECT_TRUE(endedInWriteFailure(transcript));
        EXPECT_FALSE(fs::exists(file));
        if (fs::exists(dir.path() / "moved.wwp")) {
            EXPECT_EQ(readAll(dir.path() / "moved.wwp"), before);
        }
        window.onStatus.clear();
    }
}

} // namespace
} // namespace tombwright::testing
