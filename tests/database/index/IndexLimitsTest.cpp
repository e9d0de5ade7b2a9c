// Limits and malformed input: no crash, and a sensible list.
#include "IndexTestSupport.h"

#include "database/DatabaseFile.h"
#include "database/GameLoader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Game n has Event Gn and White W; by default its moves end in 1-0.
std::string Game(int n, const std::string& moves = "1. e4 e5 2. Nf3 1-0")
{
    return "[Event \"G" + std::to_string(n) + "\"]\n[White \"W\"]\n\n" + moves + "\n\n";
}

std::vector<std::string> Events(const IndexResult& result)
{
    std::vector<std::string> events;
    for (const GameRow& row : result.Rows)
        events.push_back(row[EventColumn]);
    return events;
}

// Numbers must run 1, 2, 3 and on with no gap, whatever input was dropped.
void ExpectNumbered(const IndexResult& result)
{
    for (std::size_t r = 0; r < result.Rows.size(); ++r)
        ASSERT_EQ(result.Rows[r][NumberColumn], std::to_string(r + 1));
}

struct MalformedCase {
    const char* Name;
    std::string Text;
    std::vector<std::string> Events;
};

TEST(IndexLimits, MalformedInputs)
{
    std::string nul = Game(1);
    nul[3] = '\0'; // inside the first tag's name: that tag is lost, nothing else
    // In these cases tagless games still become rows with an empty event, unmatched or unclosed
    // brackets and a missing result do not merge games, text cut off in tags or moves is still
    // listed, and a file under ten bytes lists nothing.
    const std::vector<MalformedCase> cases = {
        {"empty file", "", {}},
        {"fewer than ten bytes", "[A]1. e4", {}},
        {"games without tags", "1. e4 e5 2. Nf3 Nc6 1-0\n1. d4 d5 0-1\n", {"", ""}},
        {"unmatched close",
         Game(1, "1. e4 ) e5 2. Nf3 1-0") + Game(2) + Game(3),
         {"G1", "G2", "G3"}},
        {"unclosed variation", Game(1, "1. e4 (1. d4 d5 2. c4 1-0") + Game(2), {"G1", "G2"}},
        {"no result", Game(1, "1. e4 e5 2. Nf3") + Game(2), {"G1", "G2"}},
        {"NUL byte read as a blank", nul + Game(2), {"", "G2"}},
        {"NUL between games", Game(1) + std::string(3, '\0') + Game(2), {"G1", "G2"}},
        {"truncated in the move text", Game(1) + "[Event \"G2\"]\n\n1. e4 e5 2. N", {"G1", "G2"}},
        {"truncated in the tags", Game(1) + "[Event \"G2\"]\n[Whi", {"G1", "G2"}},
        {"LF and no blank line",
         "[Event \"G1\"]\n1. e4 *\n[Event \"G2\"]\n1. d4 1-0\n[Event \"G3\"]\n1. c4 "
         "1/2-1/2\n[Event \"G4\"]\n1/2-1/2",
         {"G1", "G2", "G3", "G4"}},
        {"clock comment at a line start",
         Game(1, "1. e4 {\n[%clk 0:03:00] } e5 1-0") + Game(2),
         {"G1", "G2"}},
    };
    for (const MalformedCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case at the full chunk size and at 16 bytes, so chunk ends fall inside tags and
        // moves.
        for (const std::size_t chunk : {std::size_t{PgnChunkSize}, std::size_t{16}}) {
            const IndexResult result = IndexText(c.Text, chunk);
            EXPECT_EQ(Events(result), c.Events) << "chunk " << chunk;
            ExpectNumbered(result);
        }
    }
}

TEST(IndexLimits, BinaryDataDoesNotCrash)
{
    // A fixed seed makes the same noise of just over 3 MiB every run.
    std::mt19937 random(3);
    std::string bytes(3 * 1024 * 1024 + 77, '\0');
    for (char& b : bytes)
        b = static_cast<char>(random());
    const IndexResult result = IndexText(bytes);
    ExpectNumbered(result);
    // Whatever is listed, each move-text offset lies inside the data.
    for (const GameRow& row : result.Rows)
        EXPECT_LT(std::stoull(row[MoveTextOffset]), bytes.size());
    // Without any "[" nothing is listed.
    for (char& b : bytes)
        if (b == '[') b = 'x';
    EXPECT_TRUE(IndexText(bytes).Rows.empty());
}

TEST(IndexLimits, FifteenThousandGamesAtMost)
{
    std::string text;
    // One game past the limit; the last row expected is G15000, so MaxIndexedGames is 15000 here.
    for (int g = 1; g <= MaxIndexedGames + 1; ++g)
        text += Game(g, "1. e4 *");
    const IndexResult result = IndexText(text);
    ASSERT_EQ(result.Rows.size(), static_cast<std::size_t>(MaxIndexedGames));
    EXPECT_TRUE(result.LimitReached);
    // GameCount follows the rows listed, not the games in the text.
    EXPECT_EQ(GameCount, MaxIndexedGames);
    EXPECT_EQ(result.Rows.back()[EventColumn], "G15000");
    ExpectNumbered(result);
}

TEST(IndexLimits, LimitReachedOnlyWhenAGameIsLeftOut)
{
    std::string full;
    for (int g = 1; g <= MaxIndexedGames; ++g)
        full += Game(g, "1. e4 *");
    // Only text that would make another game sets LimitReached: trailing blank lines do not,
    // trailing tags or bare move text do.
    const struct {
        const char* Name;
        std::string Tail;
        bool Reached;
    } cases[] = {
        {"exactly the limit", "", false},
        {"blank lines after the last game", "\n\n\r\n", false},
        {"tags without move text after it", "[Event \"Tail\"]\n", true},
        {"one more game", Game(MaxIndexedGames + 1, "1. e4 *"), true},
        {"move text after it", "{Appendix} 1. d4 *\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const IndexResult result = IndexText(full + c.Tail);
        EXPECT_EQ(result.Rows.size(), static_cast<std::size_t>(MaxIndexedGames));
        EXPECT_EQ(result.LimitReached, c.Reached);
    }
}

TEST(IndexLimits, ByteOrderMarkIsSkipped)
{
    // The marker bytes before the first tag must not join it: White is still read and the offset
    // still lands on 1. e4.
    const std::string text = "\xEF\xBB\xBF" + Game(1) + Game(2);
    for (const std::size_t chunk : {std::size_t{PgnChunkSize}, std::size_t{16}}) {
        const IndexResult result = IndexText(text, chunk);
        EXPECT_EQ(Events(result), (std::vector<std::string>{"G1", "G2"})) << "chunk " << chunk;
        ASSERT_FALSE(result.Rows.empty());
        EXPECT_EQ(result.Rows[0][WhiteColumn], "W");
        EXPECT_EQ(text.compare(std::stoull(result.Rows[0][MoveTextOffset]), 5, "1. e4"), 0);
    }
}

TEST(IndexLimits, GameLargerThanOneChunk)
{
    std::string moves = "1. e4 e5 ";
    // Grows the first game past one chunk, with clock comments of which some start a line with a
    // bracket that must not be taken for a tag.
    for (int n = 2; moves.size() < PgnChunkSize + 200000; ++n)
        moves += std::to_string(n) + ". Nf3 { [%clk 0:01:00] } Nf6 {\n[%clk 0:01:00] } ";
    moves += "1-0";
    const std::string text = Game(1, moves) + Game(2) + Game(3);
    const IndexResult result = IndexText(text);
    EXPECT_EQ(Events(result), (std::vector<std::string>{"G1", "G2", "G3"}));
    ASSERT_EQ(result.Rows.size(), 3u);
    EXPECT_EQ(text.compare(std::stoull(result.Rows[0][MoveTextOffset]), 5, "1. e4"), 0);
    EXPECT_EQ(result.Rows[0][FlagsColumn], "  C");
    EXPECT_EQ(text.compare(std::stoull(result.Rows[2][MoveTextOffset]), 5, "1. e4"), 0);
}

// A file in the temporary folder, removed afterwards.
class TempFile {
public:
    explicit TempFile(const std::string& text)
    {
        // mkstemp fills in the X's with a unique name and creates the file; it is then written
        // again through a stream.
        char name[] = "/tmp/velmora-index-XXXXXX";
        const int fd = ::mkstemp(name);
        path_ = name;
        ::close(fd);
        std::ofstream(path_, std::ios::binary) << text;
    }
    ~TempFile() { std::remove(path_.c_str()); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// Changes the file's mode until its change time has moved (the clock it is
// taken from may step coarsely).
void MoveChangeTime(const std::string& path)
{
    const std::int64_t changed = StampOfFile(path)->Changed;
    // At most 1000 tries about 1 ms apart; alternating the mode makes each chmod a real change.
    for (int step = 0; step < 1000 && StampOfFile(path)->Changed == changed; ++step) {
        ::chmod(path.c_str(), step % 2 ? 0600 : 0640);
        ::usleep(1000);
    }
    ASSERT_NE(StampOfFile(path)->Changed, changed);
}

TEST(IndexLimits, AByteRewrittenWithTheTimesPutBackIsSeenWhereverItLiesANewModeIsNot)
{
    // One game past the limit, so G15001 lies in the unlisted part of the file.
    std::string text;
    for (int g = 1; g <= MaxIndexedGames + 1; ++g)
        text += Game(g);
    // Small chunks are read again from a game's start; the last game is not listed.
    for (const std::size_t chunk : {PgnChunkSize, std::size_t{4096}}) {
        // A byte is changed in the first game, in the last listed one and in the unlisted one,
        // each time the G of its event name.
        for (const char* event : {"\"G1\"", "\"G15000\"", "\"G15001\""}) {
            SCOPED_TRACE(std::to_string(chunk) + " " + event);
            TempFile file(text);
            ASSERT_EQ(OpenDatabaseFile(file.Path()), OpenStatus::Opened);
            IndexOptions options;
            options.ChunkSize = chunk;
            ASSERT_TRUE(IndexOpenDatabase(options).has_value());
            // Only the change time has moved and the contents are as indexed, so no change is
            // reported.
            MoveChangeTime(file.Path());
            EXPECT_FALSE(DatabaseChangedSinceIndexed());
            struct stat was {};
            ASSERT_EQ(::stat(file.Path().c_str(), &was), 0);
            const int fd = ::open(file.Path().c_str(), O_WRONLY);
            ASSERT_EQ(::pwrite(fd, "H", 1, static_cast<off_t>(text.find(event) + 1)), 1);
            ::close(fd);
            // Access and modification times are put back, so only the contents tell the file
            // changed.
            const timespec times[2] = {was.st_atim, was.st_mtim};
            ASSERT_EQ(::utimensat(AT_FDCWD, file.Path().c_str(), times, 0), 0);
            // As at the first check the change time moves, so only the rewritten byte can tell the
            // two checks apart.
            MoveChangeTime(file.Path());
            EXPECT_TRUE(DatabaseChangedSinceIndexed());
            EXPECT_TRUE(CloseDatabaseFile());
        }
    }
}

// Bytes this process has read from files so far; nullopt where the system
// does not count them.
std::optional<std::uint64_t> BytesRead()
{
    // Linux counters for this process; rchar counts bytes passed through read calls, whether from
    // disk or cache.
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uint64_t value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return std::nullopt;
}

TEST(IndexLimits, AListCutAtItsLimitIsOpenedAndCheckedFromItsOwnBytes)
{
    if (!BytesRead()) GTEST_SKIP() << "no count of the bytes read";
    std::string listed;
    for (int g = 1; g <= MaxIndexedGames; ++g)
        listed += Game(g);
    std::string more;
    // Unlisted games about 19 times the size of the listed ones, so reading the whole file would
    // plainly show in the counts.
    for (int g = MaxIndexedGames + 1; more.size() < 19 * listed.size(); ++g)
        more += Game(g);
    // What opening and, after a chmod, checking the file read; the check
    // tells the window before, while and after it reads.
    const auto readFor = [](const std::string& text) {
        TempFile file(text);
        const std::uint64_t before = *BytesRead();
        EXPECT_EQ(OpenDatabaseFile(file.Path()), OpenStatus::Opened);
        EXPECT_EQ(IndexOpenDatabase()->Rows.size(), std::size_t{MaxIndexedGames});
        const std::uint64_t opened = *BytesRead();
        MoveChangeTime(file.Path());
        std::string told;
        // The hooks mark the start, each step and the end of a long read; the check must report
        // all three, with at least one step.
        SetLongReadHooks({[&] { told += "("; }, [&] { told += "."; }, [&] { told += ")"; }});
        EXPECT_FALSE(DatabaseChangedSinceIndexed());
        SetLongReadHooks({});
        EXPECT_EQ(told.front(), '(');
        EXPECT_GT(told.size(), 2u);
        EXPECT_EQ(told.back(), ')');
        const std::uint64_t checked = *BytesRead();
        EXPECT_TRUE(CloseDatabaseFile());
        // Bytes read to open and index, then bytes read by the check.
        return std::pair{opened - before, checked - opened};
    };
    const auto [small, smallCheck] = readFor(listed);
    const auto [large, largeCheck] = readFor(listed + more);
    // Adding 19 times as many unlisted bytes may cost opening and checking at most two chunks
    // more, so neither reads past the listed games.
    EXPECT_LE(large, small + 2 * PgnChunkSize);
    EXPECT_LE(largeCheck, smallCheck + 2 * PgnChunkSize);
    // The check reads no more than the listed games plus two chunks.
    EXPECT_LE(largeCheck, listed.size() + 2 * PgnChunkSize);

    // Bytes found changed are not read again while the file stays as it is.
    TempFile file(listed + more);
    ASSERT_EQ(OpenDatabaseFile(file.Path()), OpenStatus::Opened);
    ASSERT_TRUE(IndexOpenDatabase().has_value());
    struct stat was {};
    ASSERT_EQ(::stat(file.Path().c_str(), &was), 0);
    const int fd = ::open(file.Path().c_str(), O_WRONLY);
    // Changes the G of G100, inside the listed games, then restores the times as in the test
    // above.
    ASSERT_EQ(::pwrite(fd, "H", 1, static_cast<off_t>(listed.find("\"G100\"") + 1)), 1);
    ::close(fd);
    const timespec times[2] = {was.st_atim, was.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.Path().c_str(), times, 0), 0);
    MoveChangeTime(file.Path());
    EXPECT_TRUE(DatabaseChangedSinceIndexed());
    // Checking again the file already found changed must read under 4 KiB.
    const std::uint64_t before = *BytesRead();
    EXPECT_TRUE(DatabaseChangedSinceIndexed());
    EXPECT_LT(*BytesRead() - before, 4096u);
    EXPECT_TRUE(CloseDatabaseFile());
}

TEST(IndexLimits, PumpEvery128GamesAndNoReentry)
{
    std::string text;
    for (int g = 1; g <= 300; ++g)
        text += Game(g);
    TempFile file(text);
    ASSERT_EQ(OpenDatabaseFile(file.Path()), OpenStatus::Opened);
    std::vector<int> pumped;
    IndexOptions options;
    // Called before game 1 and after every 128 games with ListLoading set; every re-entry into
    // open, close, index or load during it is refused.
    options.Pump = [&](std::int32_t count) {
        pumped.push_back(count);
        EXPECT_TRUE(ListLoading);
        EXPECT_EQ(OpenDatabaseFile(file.Path()), OpenStatus::Busy);
        EXPECT_FALSE(CloseDatabaseFile());
        EXPECT_FALSE(IndexOpenDatabase().has_value());
        GameRow row;
        row[MoveTextOffset] = "0";
        EXPECT_EQ(LoadGame(1, row, false, -1).Status, LoadStatus::Refused);
    };
    const std::optional<IndexResult> result = IndexOpenDatabase(options);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(ListLoading);
    EXPECT_EQ(pumped, (std::vector<int>{0, 128, 256}));
    // Indexing the open file gives the same rows as indexing its text in memory.
    EXPECT_EQ(result->Rows, IndexText(text).Rows);
    EXPECT_TRUE(CloseDatabaseFile());
    // Closing resets the handle to -1, and indexing with nothing open gives no result.
    EXPECT_EQ(DatabaseFileHandle, -1);
    EXPECT_FALSE(IndexOpenDatabase().has_value());
}

TEST(IndexLimits, OpenFailureKeepsTheOpenDatabase)
{
    TempFile file(Game(1));
    ASSERT_EQ(OpenDatabaseFile(file.Path()), OpenStatus::Opened);
    const int handle = DatabaseFileHandle;
    // A failed open keeps the database already open, its handle and name unchanged.
    EXPECT_EQ(OpenDatabaseFile("/nonexistent/velmora/games.pgn"), OpenStatus::CantOpen);
    EXPECT_EQ(DatabaseFileHandle, handle);
    EXPECT_EQ(DatabaseFileName, file.Path());
    ASSERT_TRUE(CloseDatabaseFile());
    // With nothing open, a failed open leaves the handle at -1.
    EXPECT_EQ(OpenDatabaseFile("/nonexistent/velmora/games.pgn"), OpenStatus::CantOpen);
    EXPECT_EQ(DatabaseFileHandle, -1);
}

TEST(IndexLimits, OnlyARegularFileOpens)
{
    char folder[] = "/tmp/velmora-folder-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string fifo = std::string(folder) + "/pipe.pgn";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Held open for reading and writing, so that opening it cannot block.
    const int holder = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(holder, 0);
    // A folder, a device and a FIFO each fail to open and leave no handle or file name behind.
    for (const std::string& path : {std::string(folder), std::string("/dev/zero"), fifo}) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(CloseDatabaseFile());
        EXPECT_EQ(OpenDatabaseFile(path), OpenStatus::CantOpen);
        EXPECT_EQ(DatabaseFileHandle, -1);
        EXPECT_EQ(DatabaseFileName, "");
    }
    ::close(holder);
    std::remove(fifo.c_str());
    ::rmdir(folder);
}

TEST(DatabaseOpening, RecentFilesAndCaption)
{
    // Every slot starts as (none).
    std::array<std::string, RecentFileCount> recent = {"(none)", "(none)", "(none)", "(none)",
                                                       "(none)"};
    // An empty name is not added.
    PushRecentFile(recent, "");
    EXPECT_EQ(recent[0], "(none)");
    // Six names into five slots: newest first, and the oldest, /a.pgn, dropped.
    for (const char* name : {"/a.pgn", "/b.pgn", "/c.pgn", "/d.pgn", "/e.pgn", "/f.pgn"})
        PushRecentFile(recent, name);
    EXPECT_EQ(recent, (std::array<std::string, RecentFileCount>{"/f.pgn", "/e.pgn", "/d.pgn",
                                                                "/c.pgn", "/b.pgn"}));
    PushRecentFile(recent, "/c.pgn"); // listed already: keeps its place
    EXPECT_EQ(recent[0], "/f.pgn");
    EXPECT_EQ(recent[3], "/c.pgn");

    // The caption shows only the file name, with the game count in brackets when one is given.
    EXPECT_EQ(DatabaseCaption("/home/u/games.pgn", 1234), "Velmora Chess - games.pgn [1234]");
    EXPECT_EQ(DatabaseCaption("games.pgn"), "Velmora Chess - games.pgn");
}

} // namespace
