#include "database/GameIndex.h"

#include "database/MoveTextScan.h"
#include "database/PgnWindow.h"
#include "database/ScanSteps.h"
#include "database/TagColumns.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

std::int32_t GameCount = 0;
bool ListLoading = false;

ListLoadingGuard::ListLoadingGuard() : acquired_(!ListLoading)
{
    ListLoading = true;
}

ListLoadingGuard::~ListLoadingGuard()
{
    if (acquired_) ListLoading = false;
}

namespace {

// A file of fewer bytes than this holds no game.
constexpr std::size_t MinFileBytes = 10;

// How far past a place the text is looked at to tell whether move text
// starts there (a move token, a result), a run of digits aside.
constexpr std::ptrdiff_t SettledReach = 32;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The tags that name a game: one of them met again after an empty line, or
// after text that is no tag, begins the next game.
int RosterBit(std::string_view name)
{
    static constexpr std::array<std::string_view, 7> Roster{"Event", "Site",  "Date",  "Round",
                                                            "White", "Black", "Result"};
    for (std::size_t i = 0; i < Roster.size(); ++i)
        if (name == Roster[i]) return 1 << i;
    return 0;
}

// How reading one game in the window ended.
enum class GameRead : std::uint8_t {
    Listed,   // a game with a tag or a move: it makes a row
    NoGame,   // text between games that holds neither
    NeedMore, // the game runs past the window: read it again in more text
    DataEnd,  // nothing but blanks and junk up to the end of the data
};

enum class TagsRead : std::uint8_t { MoveText, NoMoveText, NeedMore };

// Reads the source game by game, each one whole inside the window: a game
// that runs past the window's end is read again from its start in a window
// that begins there, twice as large when it began the window already. So no
// row depends on where a window ends, unless a game is longer than the
// largest window: that one is read in windows that follow each other, and
// where they meet may change how it reads.
class Indexer {
public:
    Indexer(const ByteSource& source, const IndexOptions& options)
        : source_(source), options_(options),
          chunkSize_(std::max<std::size_t>(options.ChunkSize, 1)),
          maxWindow_(std::max(chunkSize_, options.MaxWindow)), window_(source)
    {
    }

    IndexResult Run();

private:
    GameRead ReadGame(GameRow& row, char flags[3]);
    TagsRead FindMoveText(GameRow& row, char flags[3]);
    TagsRead ReadTag(GameRow& row, char flags[3]);
    GameRead ScanMoveText(GameRow& row, char flags[3]);
    void StartGame();
    bool BeginsNextGame(std::string_view tagName) const;
    void NoteTag(const TagPair& tag);
    void NoteGap(const char* from, const char* to);
    void ReadAgain();
    bool Slide(const char* to);
    void FinishGame(GameRow& row, const char flags[3], IndexResult& result);
    // The text past the window's end settles nothing: none follows, or the
    // game is longer than the largest window.
    bool EndsHere() const { return window_.EndsData() || oversize_; }
    bool AtEnd(const char* q) const { return q >= window_.End(); }

    const ByteSource& source_;
    const IndexOptions& options_;
    const std::size_t chunkSize_;
    const std::size_t maxWindow_;
    PgnWindow window_;
    TagLineMemo memo_;
    const char* p_ = nullptr;
    std::int32_t pumped_ = -1; // GameCount at the last pump

    // The game being read. restart_: where it is read again from in more
    // text (its start, or past the junk before it); oversize_: it is longer
    // than the largest window and is read on in the windows that follow.
    const char* restart_ = nullptr;
    bool oversize_ = false;
    bool skipLine_ = false; // the next window starts inside a line cut at this one's end
    const char* moveText_ = nullptr;
    bool hasTags_ = false;
    int roster_ = 0; // RosterBit of each roster tag met
    std::uint64_t tagsEnd_ = 0;
    // After the last tag: line ends (an empty line makes two), and text that is no tag.
    int lineEnds_ = 0;
    bool afterCR_ = false;
    bool textSinceTag_ = false;
    bool resultRead_ = false;
};

void Indexer::StartGame()
{
    TagSeen.fill(false);
    restart_ = p_;
    skipLine_ = false;
    moveText_ = nullptr;
    hasTags_ = false;
    roster_ = 0;
    tagsEnd_ = 0;
    lineEnds_ = 0;
    afterCR_ = false;
    textSinceTag_ = false;
    resultRead_ = false;
}

// A roster tag already met in this game, after an empty line or after text
// that is no tag, begins the next game; an empty line inside one tag section
// does not, nor does any other tag repeated.
bool Indexer::BeginsNextGame(std::string_view tagName) const
{
    return (roster_ & RosterBit(tagName)) != 0 && (lineEnds_ >= 2 || textSinceTag_);
}

void Indexer::NoteTag(const TagPair& tag)
{
    hasTags_ = true;
    roster_ |= RosterBit(tag.Name);
    tagsEnd_ = window_.OffsetOf(tag.After);
    lineEnds_ = 0;
    afterCR_ = false;
    textSinceTag_ = false;
}

// The text [from, to) between tags: its line ends (CR LF counts once) and
// whether it holds anything but blanks.
void Indexer::NoteGap(const char* from, const char* to)
{
    for (const char* q = from; q < to; ++q) {
        const unsigned char c = static_cast<unsigned char>(*q);
        if (c == '\n' || c == '\r') {
            if (c == '\r' || !afterCR_) lineEnds_ = std::min(lineEnds_ + 1, 2);
            afterCR_ = c == '\r';
        } else {
            afterCR_ = false;
            if (c > 0x20) textSinceTag_ = true;
        }
    }
}

// The game could not be read in the window: the window moves to where it is
// read again, or grows when it begins there already; at the largest window
// the game is read on in the windows that follow it.
void Indexer::ReadAgain()
{
    const std::size_t offset = static_cast<std::size_t>(restart_ - window_.Begin());
    if (offset > 0) {
        const std::size_t rest = window_.Size() - offset;
        window_.Load(window_.OffsetOf(restart_), std::clamp(2 * rest, chunkSize_, maxWindow_));
    } else if (window_.Size() < maxWindow_) {
        window_.Load(window_.OffsetOf(restart_), std::min(2 * window_.Size(), maxWindow_));
    } else {
        oversize_ = true;
    }
    memo_.Reset();
    p_ = window_.Begin();
}

// An oversize game goes on past the window: the next window begins at to.
// False when the data ends there.
bool Indexer::Slide(const char* to)
{
    const bool more = window_.Load(window_.OffsetOf(to), maxWindow_);
    memo_.Reset();
    p_ = window_.Begin();
    return more;
}

// A tag at p_, in the game's tag section or beginning the next game.
TagsRead Indexer::ReadTag(GameRow& row, char flags[3])
{
    const char* at = p_;
    TagPair tag = FindTag(at, memo_);
    if (tag.Open && !window_.EndsData()) {
        if (!oversize_) return TagsRead::NeedMore;
        if (at > window_.Begin()) {
            Slide(at);
            return TagsRead::MoveText; // not read yet: the caller reads on
        }
        // A tag as long as the window: its start is read, the rest of its line passed over.
        tag.After = window_.End();
        skipLine_ = true;
    }
    if (tag.Name.empty() ||
        !std::memchr(tag.Text, '"', static_cast<std::size_t>(tag.End - tag.Text))) {
        // "[" without a name or a quoted value is no tag.
        textSinceTag_ = true;
        p_ = tag.After;
        return TagsRead::MoveText;
    }
    if (hasTags_ && BeginsNextGame(tag.Name)) return TagsRead::NoMoveText;
    StoreTag(tag, row, flags);
    NoteTag(tag);
    p_ = tag.After;
    return TagsRead::MoveText;
}

// Reads the game's tags into row until its move text starts (moveText_
// then points at it). Comments after the last tag belong to the move text
// when move text follows them, and to the tag section when a tag does.
// NoMoveText at the "[" of the next game's tags or at the end of the data.
TagsRead Indexer::FindMoveText(GameRow& row, char flags[3])
{
    const char* comment = nullptr; // the first comment after the last tag
    for (;;) {
        if (skipLine_) {
            p_ = LineEndFrom(p_, window_.End());
            if (!AtEnd(p_)) skipLine_ = false;
        }
        if (AtEnd(p_)) {
            if (window_.EndsData()) return TagsRead::NoMoveText;
            if (!oversize_) return TagsRead::NeedMore;
            if (comment == window_.Begin()) {
                // Comments as long as the window: the move text starts with them.
                moveText_ = comment;
                return TagsRead::MoveText;
            }
            Slide(comment ? comment : p_);
            comment = nullptr;
            continue;
        }
        const char c = *p_;
        const char before = window_.Before(p_);
        if (c == '[') {
            const char* at = p_;
            const TagsRead read = ReadTag(row, flags);
            if (read != TagsRead::MoveText) return read;
            if (p_ != at) comment = nullptr;
        } else if (c == '{' || c == ';') {
            if (!comment) comment = p_;
            textSinceTag_ = true;
            bool ended = false;
            const char* after = c == '{' ? CommentEnd(p_, window_.End(), EndsHere(), &ended)
                                         : LineEndFrom(p_, window_.End());
            p_ = after;
            if (!ended && AtEnd(after) && c == ';') ended = true;
            if (ended && !window_.EndsData()) p_ = window_.End();
        } else if (IsEscapeLineAt(p_, before)) {
            // Passed over with its line end, as if it were not there.
            p_ = LineEndFrom(p_, window_.End());
            if (AtEnd(p_) && oversize_) skipLine_ = true;
            if (*p_ == '\r') ++p_;
            if (*p_ == '\n') ++p_;
        } else if (MoveTextStartAt(p_, before, window_.End()) != MoveTextStart::None) {
            moveText_ = comment ? comment : p_;
            return TagsRead::MoveText;
        } else {
            const char* next = NextMoveTextCandidate(p_, window_.End());
            NoteGap(p_, next);
            p_ = next;
        }
        // Junk before a game without tags is not read again once what it is
        // can't change with the text after the window: not near its end
        // (a token there may go on), and not inside a run of digits (where it
        // ends tells whether it starts move text).
        if (!hasTags_ && !comment && window_.End() - p_ > SettledReach && !skipLine_ &&
            !IsDigit(window_.Before(p_)))
            restart_ = p_;
    }
}

// Scans the move text at moveText_ into row: a game when it has a tag or a
// move.
GameRead Indexer::ScanMoveText(GameRow& row, char flags[3])
{
    row[MoveTextOffset] = std::to_string(window_.OffsetOf(moveText_));
    MoveTextState state;
    const char* q = moveText_;
    for (;;) {
        const MoveTextEnd end =
            ScanGameMoveText(q, window_.Before(q), window_.End(), state, EndsHere());
        p_ = end.End;
        resultRead_ = end.ResultRead;
        if (!end.TextEnded || window_.EndsData()) break;
        if (!oversize_) return GameRead::NeedMore;
        if (!Slide(end.End)) break;
        q = p_;
    }
    if (!hasTags_ && !state.HasMove) return GameRead::NoGame;
    if (ScanMaxMoveNumber != 0) row[MoveCountColumn] = std::to_string(ScanMaxMoveNumber);
    if (ScanVariationCount > 0) flags[1] = ScanVariationCount <= 5 ? 'v' : 'V';
    if (ScanCommentWeight >= 3) flags[2] = ScanCommentWeight <= 6 ? 'c' : 'C';
    return GameRead::Listed;
}

// Reads one game from p_.
GameRead Indexer::ReadGame(GameRow& row, char flags[3])
{
    StartGame();
    const TagsRead tags = FindMoveText(row, flags);
    if (tags == TagsRead::NeedMore) return GameRead::NeedMore;
    if (tags == TagsRead::NoMoveText) {
        if (!hasTags_) return GameRead::DataEnd;
        // Tags without move text: a game without moves, read from where its
        // tags end. The next game's tags, if any, start at p_.
        row[MoveTextOffset] = std::to_string(tagsEnd_);
        return GameRead::Listed;
    }
    const GameRead read = ScanMoveText(row, flags);
    if (read != GameRead::Listed) return read;
    if (resultRead_) {
        // The rest of the result's line belongs to the game.
        bool textEnded = false;
        const char* next = ResultLineEnd(p_, window_.End(), EndsHere(), &textEnded);
        if (textEnded && !window_.EndsData() && !oversize_) return GameRead::NeedMore;
        p_ = next;
    }
    return GameRead::Listed;
}

void Indexer::FinishGame(GameRow& row, const char flags[3], IndexResult& result)
{
    row[FlagsColumn].assign(flags, 3);
    row[NumberColumn] = std::to_string(GameCount + 1);
    if (options_.OnRow)
        options_.OnRow(std::move(row));
    else
        result.Rows.push_back(std::move(row));
    ++GameCount;
}

IndexResult Indexer::Run()
{
    IndexResult result;
    // Untouched capacity costs no memory; growing a large list would copy it.
    if (options_.ReserveRows && !options_.OnRow) result.Rows.reserve(MaxIndexedGames);
    GameCount = 0;
    PgnScanSteps = 0;
    // A byte-order mark (some editors write one) is not part of the text.
    char head[3] = {};
    const bool bom = source_.ReadAt(0, head, 3) == 3 && std::memcmp(head, "\xEF\xBB\xBF", 3) == 0;
    window_.StartAt(bom ? 3 : 0);
    if (!window_.Load(bom ? 3 : 0, chunkSize_)) return result;
    if (window_.EndsData() && window_.Size() < MinFileBytes) return result;
    p_ = window_.Begin();
    for (;;) {
        if (GameCount < MaxIndexedGames && GameCount % IndexPumpInterval == 0 &&
            GameCount != pumped_ && options_.Pump) {
            pumped_ = GameCount;
            options_.Pump(GameCount);
        }
        char flags[3] = {' ', ' ', ' '};
        GameRow row;
        const GameRead read = ReadGame(row, flags);
        if (read == GameRead::NeedMore) {
            ReadAgain();
            continue;
        }
        oversize_ = false;
        if (read == GameRead::DataEnd) return result;
        if (read == GameRead::NoGame) continue;
        if (GameCount >= MaxIndexedGames) {
            // This game would have been listed.
            result.LimitReached = true;
            return result;
        }
        FinishGame(row, flags, result);
    }
}

} // namespace

IndexResult IndexPgn(const ByteSource& source, const IndexOptions& options)
{
    return Indexer(source, options).Run();
}
