// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/run_cases.h"

#include "tests/support/run_texts.h"

namespace tombwright::testing {

namespace {

// Team files as the games write them, whose team Bravo keeps its grave.
Bytes wgtWithCustomGrave() {
    // Bravo stands between two teams, so the search has to pass a whole record first: Reds' starts
    // at 11 and is 2032 bytes long, which puts Bravo at 2043 and its grave at 2263. A grave of
    // 0x80 or more also gives the record a picture block.
    const GameTeam teams[] = {{"Reds", {"Boggy A"}, 0x03},
                              {"Bravo", {"Alpha", "Spadge"}, 0x80},
                              {"Blues", {"Chuck"}, 0x81}};
    return wgtTeamFile(teams);
}

Bytes wwpWithGravestone() {
    // Bravo has grave 0, the first of the six gravestones, while Reds before it has 7, which is
    // outside them. A check that looked at the first record instead of the found team's would let
    // this run through.
    const GameTeam teams[] = {{"Reds", {"Boggy A"}, 0x07}, {"Bravo", {"Alpha", "Spadge"}, 0x00}};
    return wwpTeamFile(teams);
}

// The order is part of what is expected, and the last text is the one statusUnderBox returns.
const std::vector<std::u16string_view> allTheWay = {statusLoading, statusParsing, statusWriting,
                                                    statusDone};
// A run refused after loading stops here: the names and the present grave are checked before the
// writing status is shown.
const std::vector<std::u16string_view> toTheSearch = {statusLoading, statusParsing};

std::vector<RunCase> makeRunCases() {
    const Bytes ready = readyTeamFile();
    // The "B" goes on index 100000, the last of 100001 bytes, so withName does not lengthen the
    // file. The dots hold no earlier "B" for the search to stop at.
    const Bytes endingInB = withName(Bytes(100001, '.'), 100000, u"B");
    return {
        {"success",
         {},
         titleComplete,
         successText(u"Bravo", u"7F - Flame 5 (Smallest)"),
         allTheWay,
         true,
         withByte(ready, readyGraveAt, 0x7F)},
        {"successWithAnEarlierGrave",
         {.grave = 0x2A},
         titleComplete,
         successText(u"Bravo", u"2A - Mine (Yellow) (Off)"),
         allTheWay,
         true,
         withByte(ready, readyGraveAt, 0x2A)},
        {"teamNameTooShort",
         {.team = u"Brav"},
         titleNameLength,
         std::u16string(teamNameTooShortText),
         {},
         true,
         ready},
        {"wormNameTooShort",
         {.worm = u"Alph"},
         titleNameLength,
         std::u16string(wormNameTooShortText),
         {},
         true,
         ready},
        // Shown as typed, never read as markup.
        {"teamNotFound",
         {.team = u"<b>Reds</b>"},
         titleError,
         teamNotFoundText(u"<b>Reds</b>"),
         toTheSearch,
         false,
         ready},
        {"wormNotFound",
         {.worm = u"Zulu Zulu"},
         titleError,
         wormNotFoundText(u"Zulu Zulu"),
         toTheSearch,
         false,
         ready},
        {"missingFile",
         {.fileName = "Missing.wwp"},
         titleError,
         std::u16string(loadFailedText),
         {statusLoading},
         false,
         ready},
        {"customGraveRefused",
         {.file = wgtWithCustomGrave()},
         titleError,
         customGraveRefusedText(u"Bravo"),
         toTheSearch,
         false,
         wgtWithCustomGrave()},
        {"defaultGraveRefused",
         {.file = wwpWithGravestone()},
         titleError,
         defaultGraveRefusedText(u"Bravo"),
         toTheSearch,
         false,
         wwpWithGravestone()},
        // The team name's first letter on the last byte a file may have: the search would read
        // past what was loaded.
        {"searchFailure",
         {.file = endingInB},
         titleError,
         std::u16string(unknownErrorText),
         toTheSearch,
         false,
         endingInB},
    };
}

} // namespace

const std::vector<RunCase>& runCases() {
    // Built on the first call and kept to the program's end, so references to its rows stay valid.
    // The title and status views in them point at literals, which last as long.
    static const std::vector<RunCase> cases = makeRunCases();
    return cases;
}

std::u16string_view statusUnderBox(const RunCase& row) {
    // The rows with a name too short have no statuses, and back() on an empty vector is undefined;
    // they get the idle text. "missingFile" gives the loading text.
    return row.statuses.empty() ? statusIdle : row.statuses.back();
}

} // namespace tombwright::testing
