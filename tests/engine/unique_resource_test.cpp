// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/unique_resource.h"
#include "tests/support/row_name.h"

#include <gtest/gtest.h>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace tombwright::testing {
namespace {

using tombwright::testing::PrintTo;

// Every handle the fake traits close, in order; a second close of one shows as a repeat.
std::vector<int> closed;

// Shaped like a descriptor: -1 holds nothing, and so does any other negative value.
struct FakeTraits {
    using Handle = int;
    static int invalid() { return -1; }
    // Zero is a handle like any other here, so an owner that took zero for empty would fail the
    // tests below.
    static bool isValid(int handle) { return handle >= 0; }
    static void close(int handle) { closed.push_back(handle); }
};
using Owner = UniqueResource<FakeTraits>;

// A copy would leave two owners of one handle, and both would close it.
static_assert(!std::is_copy_constructible_v<Owner> && !std::is_copy_assignable_v<Owner>);
static_assert(std::is_nothrow_move_constructible_v<Owner> &&
              std::is_nothrow_move_assignable_v<Owner>);
static_assert(!std::is_convertible_v<int, Owner>, "taking ownership is never implicit");

class UniqueResourceTest : public ::testing::Test {
protected:
    // The list is shared by every test in the program that uses these traits, so what an earlier
    // test closed has to go first.
    void SetUp() override { closed.clear(); }
};

TEST_F(UniqueResourceTest, HoldsNothingByDefault) {
    {
        // The inner block ends the owner's life before the list is checked, so a close of -1 in
        // the destructor would show.
        const Owner owner;
        EXPECT_FALSE(owner);
        EXPECT_EQ(owner.get(), -1);
    }
    EXPECT_TRUE(closed.empty());
}

TEST_F(UniqueResourceTest, ClosesWhatItHoldsOnceWhenItGoes) {
    {
        const Owner owner(0);
        EXPECT_TRUE(owner);
        EXPECT_EQ(owner.get(), 0);
        EXPECT_TRUE(closed.empty());
    }
    EXPECT_EQ(closed, std::vector<int>{0});
}

// One step on two owners holding 7 and 8: what the step closes, what each holds after it, and
// then, when both go, each value still held is closed once more and nothing else is.
struct StepCase {
    // The list is not cleared between the step and the end, so closedInTheEnd begins with what
    // closedByStep holds.
    const char* name;
    void (*step)(Owner& first, Owner& second);
    std::vector<int> closedByStep;
    int firstHolds;
    int secondHolds;
    std::vector<int> closedInTheEnd;
};

class UniqueResourceSteps : public ::testing::TestWithParam<StepCase> {
protected:
    void SetUp() override { closed.clear(); }
};

// Each row starts from the same two owners. The checks inside the block see the state right after
// the step, and the one after it sees what the two destructors added.
TEST_P(UniqueResourceSteps, CloseEachHandleExactlyOnce) {
    const StepCase& row = GetParam();
    {
        // Locals go in reverse order, second before first. That is why the row that does nothing
        // ends with 8, then 7.
        Owner first(7);
        Owner second(8);
        row.step(first, second);
        EXPECT_EQ(closed, row.closedByStep);
        EXPECT_EQ(first.get(), row.firstHolds);
        EXPECT_EQ(second.get(), row.secondHolds);
    }
    EXPECT_EQ(closed, row.closedInTheEnd);
}

// To follow a row, take moveAssignClosesWhatTheTargetHeld: second lets go of 8 and takes 7, and
// first is left with -1. At the end second closes 7 and first has nothing to close, which gives 8,
// 7.
INSTANTIATE_TEST_SUITE_P(
    Steps, UniqueResourceSteps,
    ::testing::Values(
        StepCase{"nothing", [](Owner&, Owner&) {}, {}, 7, 8, {8, 7}},
        StepCase{"moveConstruct",
                 [](Owner& first, Owner&) {
                     // The taker goes when the lambda returns, so 7 is already closed when the
                     // row's checks run, and first must not close it again.
                     const Owner taker(std::move(first));
                     EXPECT_EQ(taker.get(), 7);
                     EXPECT_TRUE(closed.empty());
                 },
                 {7},
                 -1,
                 8,
                 {7, 8}},
        StepCase{"moveAssignClosesWhatTheTargetHeld",
                 [](Owner& first, Owner& second) { second = std::move(first); },
                 {8},
                 -1,
                 7,
                 {8, 7}},
        StepCase{"moveAssignFromAnEmptyOwner",
                 [](Owner& first, Owner& second) {
                     Owner empty;
                     first = std::move(empty);
                     // This moves from an owner that has been moved from already. It must still
                     // count as empty, so second closes its 8 and ends with -1.
                     second = std::move(empty);
                 },
                 {7, 8},
                 -1,
                 -1,
                 {7, 8}},
        StepCase{"moveAssignToItself",
                 [](Owner& first, Owner&) {
                     // The reference makes this a self-move without the plain form that compilers
                     // warn about. An assignment that closed its old value before looking at the
                     // source would record 7 here.
                     Owner& same = first;
                     first = std::move(same);
                 },
                 {},
                 7,
                 8,
                 {8, 7}},
        StepCase{
            "resetToAnother", [](Owner& first, Owner&) { first.reset(9); }, {7}, 9, 8, {7, 8, 9}},
        StepCase{"resetToNothing",
                 [](Owner& first, Owner&) {
                     first.reset();
                     EXPECT_FALSE(first);
                 },
                 {7},
                 -1,
                 8,
                 {7, 8}},
        StepCase{"resetToAnInvalidValue",
                 [](Owner& first, Owner&) {
                     // The owner keeps the value as given, -2 and not -1, but it is false and the
                     // value is never passed to close.
                     first.reset(-2);
                     EXPECT_FALSE(first);
                 },
                 {7},
                 -2,
                 8,
                 {7, 8}},
        StepCase{"releaseHandsOverWithoutClosing",
                 [](Owner& first, Owner&) {
                     // After release the 7 belongs to the caller, so it is missing from the final
                     // list, which holds only 8.
                     EXPECT_EQ(first.release(), 7);
                     EXPECT_FALSE(first);
                 },
                 {},
                 -1,
                 8,
                 {8}}),
    RowName());

// Destroying a window sends it its last messages, and the one for WM_NCDESTROY lets go of the
// window's owner: the close finds the owner already holding nothing, and closes nothing twice.
struct LettingGoTraits;
// The traits' close is static and is given only the handle, so it reaches the owner through this
// pointer. The test has to set it before anything is closed.
UniqueResource<LettingGoTraits>* closing = nullptr;
std::vector<int> heldDuringClose;

struct LettingGoTraits : FakeTraits {
    // Hides the inherited close, while invalid and isValid still come from FakeTraits.
    static void close(int handle) {
        heldDuringClose.push_back(closing->get());
        // Plays the part of the window's last message. If the owner still held 5 at this point,
        // release would return 5 and the check would fail.
        EXPECT_EQ(closing->release(), -1);
        closed.push_back(handle);
    }
};

using LettingGoOwner = std::optional<UniqueResource<LettingGoTraits>>;

struct LettingGoCase {
    const char* name;
    void (*letGo)(LettingGoOwner& owner);
};

class UniqueResourceClosing : public ::testing::TestWithParam<LettingGoCase> {
protected:
    void SetUp() override {
        closed.clear();
        heldDuringClose.clear();
    }
};

TEST_P(UniqueResourceClosing, HoldsNothingWhileTheCloseRuns) {
    LettingGoOwner owner(std::in_place, 5);
    // Points at the owner inside the optional, which stays in the same place until the optional
    // destroys it, so the pointer still serves while that destructor runs.
    closing = &*owner;
    GetParam().letGo(owner);
    EXPECT_EQ(heldDuringClose, std::vector<int>{-1});
    EXPECT_EQ(closed, std::vector<int>{5});
    // In the "reset" row this destroys an owner that is already empty. In the "destroyed" row the
    // optional has no owner left and nothing happens. Either way 5 must not be closed again.
    owner.reset();
    EXPECT_EQ(closed, std::vector<int>{5});
}

// The two calls look alike but differ: the arrow calls the owner's own reset, the dot calls the
// optional's, which runs the owner's destructor.
INSTANTIATE_TEST_SUITE_P(
    WaysToGo, UniqueResourceClosing,
    ::testing::Values(LettingGoCase{"reset", [](LettingGoOwner& owner) { owner->reset(); }},
                      LettingGoCase{"destroyed", [](LettingGoOwner& owner) { owner.reset(); }}),
    RowName());

} // namespace
} // namespace tombwright::testing
