// The board's rules: one entry per name with the best kept, the board's
// order with its ties, capacity, delete and clear.
#include <gtest/gtest.h>

#include "leaderboard/board_change.hpp"

namespace prism::leaderboard {
namespace {

// The date comes before the text here, unlike in BoardEntry's own initialiser, so that the
// ordering tests can give a date and leave the text out.
BoardEntry Row(std::string name, int score, int seconds = 0, std::int64_t date = 0, std::string text = "") {
    return {std::move(name), score, seconds, std::move(text), date};
}

std::string Names(const BoardState& board) {
    std::string names;
    for (const auto& row : board.Entries()) names += (names.empty() ? "" : ",") + row.name;
    return names;
}

// AddEntry only works out the change and Applied returns the new board, so the board passed in
// stays as it was. The default capacity of 100 keeps the limit out of tests that aren't about it.
BoardState Add(const BoardState& board, BoardEntry row, std::size_t capacity = 100) {
    return Applied(board, AddEntry(board, std::move(row), capacity));
}

TEST(BoardChange, ASecondScoreForANameReplacesTheRowOnlyWhenHigher) {
    BoardState board = Add(BoardState(), Row("Ann", 100, 7, 1, "first"));
    struct Case {
        const char* what;
        BoardEntry again;
        BoardEntry kept;
    } cases[] = {
        {"lower", Row("Ann", 99, 1, 5, "lower"), Row("Ann", 100, 7, 1, "first")},
        {"equal, even with better seconds", Row("Ann", 100, 0, 5, "equal"), Row("Ann", 100, 7, 1, "first")},
        {"higher: score, seconds, text and date together", Row("Ann", 101, 9, 5, "higher"),
         Row("Ann", 101, 9, 5, "higher")},
    };
    // Each case starts again from the one-row board, as the result goes into a separate state.
    for (const auto& c : cases) {
        BoardChange change = AddEntry(board, c.again, 100);
        BoardState after = Applied(board, change);
        ASSERT_EQ(after.Entries().size(), 1u) << c.what;
        EXPECT_EQ(after.Entries()[0], c.kept) << c.what;
        // A refused score must give an empty change, not one that writes the same row again. For
        // 99 or 100 against Ann's 100 the kept row equals the old one, so the change has to be
        // empty; for 101 it must not be.
        EXPECT_EQ(change.IsEmpty(), c.kept == board.Entries()[0]) << c.what;
    }
}

TEST(BoardChange, NamesAreComparedExactly) {
    BoardState board = Add(Add(BoardState(), Row("ann", 5)), Row("Ann", 3));
    EXPECT_EQ(Names(board), "ann,Ann");
}

// The rows go in out of order. The score puts top (80) first and low (-5) last; among the 50s,
// slow falls behind with 9 seconds, newer (date 20) follows the two rows dated 10, and those two
// are settled by name, b-same before older.
TEST(BoardChange, OrderIsScoreThenFewerSecondsThenOlderThenName) {
    BoardState board;
    board = Add(board, Row("slow", 50, 9, 1));
    board = Add(board, Row("newer", 50, 3, 20));
    board = Add(board, Row("older", 50, 3, 10));
    board = Add(board, Row("top", 80, 99, 99));
    board = Add(board, Row("b-same", 50, 3, 10));
    board = Add(board, Row("low", -5, 0, 0));
    EXPECT_EQ(Names(board), "top,b-same,older,newer,slow,low");
}

TEST(BoardChange, AFullBoardBumpsItsLowestRowForABetterOneAndIgnoresWorseOnes) {
    BoardState board;
    // Scores 10, 20 and 30 fill the three places exactly, leaving p1 as the row to beat.
    for (int i = 1; i <= 3; ++i) board = Add(board, Row("p" + std::to_string(i), i * 10), 3);
    ASSERT_EQ(Names(board), "p3,p2,p1");

    BoardChange worse = AddEntry(board, Row("late", 5), 3);
    EXPECT_TRUE(worse.IsEmpty());
    BoardChange tie = AddEntry(board, Row("tied", 10, 0, 1), 3);  // same score, newer than p1: ranks below it
    EXPECT_TRUE(tie.IsEmpty());

    // 15 beats p1's 10, so the same change that adds the new row also names p1 for removal.
    BoardChange better = AddEntry(board, Row("new", 15), 3);
    EXPECT_EQ(better.removed, std::vector<std::string>{"p1"});
    board = Applied(board, better);
    EXPECT_EQ(Names(board), "p3,p2,new");

    // Improving a row already on a full board bumps nobody.
    BoardChange own = AddEntry(board, Row("new", 25), 3);
    EXPECT_TRUE(own.removed.empty());
    EXPECT_EQ(Names(Applied(board, own)), "p3,new,p2");
}

TEST(BoardChange, ABoardOverItsCapacityShedsTheOverflowAtTheNextKeptWrite) {
    BoardState board;
    // Four rows fit under a capacity of 10; the next write then uses a capacity of 2. Of the five
    // rows only top (100) and p4 (40) stay, and the removed names come in board order.
    for (int i = 1; i <= 4; ++i) board = Add(board, Row("p" + std::to_string(i), i * 10), 10);
    BoardChange change = AddEntry(board, Row("top", 100), 2);
    EXPECT_EQ(change.removed, (std::vector<std::string>{"p3", "p2", "p1"}));
    EXPECT_EQ(Names(Applied(board, change)), "top,p4");
}

TEST(BoardChange, DeleteAndClearChangeOnlyWhatExists) {
    BoardState board = Add(Add(BoardState(), Row("Ann", 1)), Row("Bob", 2));
    EXPECT_TRUE(DeleteEntry(board, "Eve").IsEmpty());
    // Deleting matches names exactly too, so "ann" doesn't find Ann.
    EXPECT_TRUE(DeleteEntry(board, "ann").IsEmpty());
    EXPECT_EQ(Names(Applied(board, DeleteEntry(board, "Ann"))), "Bob");
    EXPECT_TRUE(Applied(board, ClearBoard(board)).Entries().empty());
    EXPECT_TRUE(ClearBoard(BoardState()).IsEmpty());
}

TEST(BoardChange, EveryAppliedChangeCountsAVersion) {
    // The second argument is the version the board starts from, so a single applied change must
    // give 42.
    BoardState board(std::vector<BoardEntry>{}, 41);
    EXPECT_EQ(Applied(board, AddEntry(board, Row("Ann", 1), 10)).Version(), 42);
}

}  // namespace
}  // namespace prism::leaderboard
