// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// What a run shows its user, written out letter for letter, odd spellings included: what the
// tests hold each front end to. Never the program's own constants, which would agree with any
// misspelling of them.
namespace tombwright::testing {

// Views of string literals, so they stay valid for the whole program and can be stored in test
// tables without a copy.
inline constexpr std::u16string_view titleComplete = u"Modification Complete";
inline constexpr std::u16string_view titleError = u"Error";
inline constexpr std::u16string_view titleNameLength = u"Name Length Error";

// Adjacent literals are joined with nothing between them, so the space that ends each line is part
// of the text; without it two words would run together.
inline constexpr std::u16string_view teamNameTooShortText =
    u"The Team Name is too short. The name should be 5 or more letters, else the parser runs the "
    u"risk of finding the name somewhere else in the file. If you really need a name below 5 "
    u"letters you can always change it back...";
inline constexpr std::u16string_view wormNameTooShortText =
    u"The First Worm's name is too short. The name should be 5 or more letters, else the parser "
    u"runs the risk of finding the name somewhere else in the file. If you really need a name "
    u"below 5 letters you can always change it back...";
// The name in this text is fixed: a run given Missing.wwp is still expected to say Wg.wgt,
// although the loading status says Wg.wwp.
inline constexpr std::u16string_view loadFailedText =
    u"Could not open Wg.wgt, it is probably in use by another program.";
// "occured" is spelled this way on purpose of the comparison; correcting it here would fail each
// run that shows the text.
inline constexpr std::u16string_view unknownErrorText =
    u"An unknown error occured. Please try again.";

// `grave` is the entry's whole display text and not its code alone: Bravo and "2A - Mine (Yellow)
// (Off)" give "Success! Grave for Bravo set to 2A - Mine (Yellow) (Off)." The result owns its
// characters, so the arguments may be temporaries.
inline std::u16string successText(std::u16string_view team, std::u16string_view grave) {
    return u"Success! Grave for " + std::u16string(team) + u" set to " + std::u16string(grave) +
           u".";
}
// The name goes between the quotes untouched, so "<b>Reds</b>" must come up with its angle
// brackets and not escaped.
inline std::u16string teamNotFoundText(std::u16string_view team) {
    return u"Could not find the team name '" + std::u16string(team) + u"' inside Wg.wgt.";
}
inline std::u16string wormNotFoundText(std::u16string_view worm) {
    return u"Could not find the first player name '" + std::u16string(worm) +
           u"' the proper distance after the team name. Make sure that is your first worm's name.";
}
// The literals after the last plus are joined into one before any addition takes place, so they
// need no plus between them.
inline std::u16string customGraveRefusedText(std::u16string_view team) {
    return u"The team '" + std::u16string(team) +
           u"' has a custom grave picture, and a grave written over it would break the team "
           u"file. Nothing was changed. In the game, give this team one of the six default "
           u"graves first.";
}
inline std::u16string defaultGraveRefusedText(std::u16string_view team) {
    return u"The team '" + std::u16string(team) +
           u"' still has one of the six default graves, and a team changed from one of them "
           u"disappears from the game. Nothing was changed. In the game, set this team's grave "
           u"to something other than the six default graves first.";
}
// Unlike the two refusals above, this text does not say that nothing was changed, since the byte
// may have reached the file. It names the path it is given instead of a fixed file name.
inline std::u16string graveMayBeWrittenText(std::u16string_view path) {
    return u"Could not finish writing the grave, it may already be in '" + std::u16string(path) +
           u"'. Please try again.";
}

// The status line, stat1, through a run.
inline constexpr std::u16string_view statusLoading = u"Loading Wg.wwp...";
inline constexpr std::u16string_view statusParsing = u"Parsing Data...";
inline constexpr std::u16string_view statusWriting = u"Writing Grave...";
// Shown only by a run that succeeds, after the writing status.
inline constexpr std::u16string_view statusDone = u"Done";
inline constexpr std::u16string_view statusIdle = u"";

} // namespace tombwright::testing
