// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// The program's own words, letter for letter, odd spellings included.
namespace tombwright::messages {

using namespace std::string_view_literals;

// These constants are the pieces of the program's messages, window titles and status texts, each a
// UTF-16 view of a literal that lives as long as the program. Texts that carry a name or path are
// cut where it belongs, into a part ending in Before and one ending in After, and make a sentence
// only when joined in that order. The pieces bring their own quotes and spaces, so the caller puts
// in the bare value.
inline constexpr auto teamNameTooShort =
    u"The Team Name is too short. The name should be 5 or more letters, else the parser runs the "
    u"risk of finding the name somewhere else in the file. If you really need a name below 5 "
    u"letters you can always change it back..."sv;
inline constexpr auto wormNameTooShort =
    u"The First Worm's name is too short. The name should be 5 or more letters, else the parser "
    u"runs the risk of finding the name somewhere else in the file. If you really need a name "
    u"below 5 letters you can always change it back..."sv;
// With a team named Alpha the joined text reads: Could not find the team name 'Alpha' inside
// Wg.wgt.
inline constexpr auto teamNotFoundBefore = u"Could not find the team name '"sv;
inline constexpr auto teamNotFoundAfter = u"' inside Wg.wgt."sv;
inline constexpr auto wormNotFoundBefore = u"Could not find the first player name '"sv;
inline constexpr auto wormNotFoundAfter =
    u"' the proper distance after the team name. Make sure that is your first worm's name."sv;
// Three pieces go around two values, the team and then the grave; the spaces at their inner ends
// keep the words apart.
inline constexpr auto successBeforeTeam = u"Success! Grave for "sv;
inline constexpr auto successBeforeGrave = u" set to "sv;
inline constexpr auto successEnd = u"."sv;
inline constexpr auto loadFailed =
    u"Could not open Wg.wgt, it is probably in use by another program."sv;
inline constexpr auto searchOrWriteFailed = u"An unknown error occured. Please try again."sv;
// Both refusals name the team as typed between these pieces.
inline constexpr auto graveRefusedBefore = u"The team '"sv;
// This and defaultGraveRefusedAfter give opposite advice after the same opening, so swapping them
// would send the player the wrong way.
inline constexpr auto customGraveRefusedAfter =
    u"' has a custom grave picture, and a grave written over it would break the team file. "
    u"Nothing was changed. In the game, give this team one of the six default graves first."sv;
inline constexpr auto defaultGraveRefusedAfter =
    u"' still has one of the six default graves, and a team changed from one of them disappears "
    u"from the game. Nothing was changed. In the game, set this team's grave to something other "
    u"than the six default graves first."sv;
// A failed write that the run could not undo for certain; the path stands between the two.
inline constexpr auto graveMayBeWrittenBefore =
    u"Could not finish writing the grave, it may already be in '"sv;
// The leading quote closes the one that graveMayBeWrittenBefore opens ahead of the path.
inline constexpr auto graveMayBeWrittenAfter = u"'. Please try again."sv;

inline constexpr auto titleNameLength = u"Name Length Error"sv;
inline constexpr auto titleError = u"Error"sv;
inline constexpr auto titleComplete = u"Modification Complete"sv;

inline constexpr auto statusLoading = u"Loading Wg.wwp..."sv;
inline constexpr auto statusParsing = u"Parsing Data..."sv;
inline constexpr auto statusWriting = u"Writing Grave..."sv;
inline constexpr auto statusDone = u"Done"sv;
inline constexpr auto statusIdle = u""sv;

} // namespace tombwright::messages
