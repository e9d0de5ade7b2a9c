/*
 * Turns the parser's node stream back into text by replaying it on the game store. Each move
 * node's code is looked up among the moves generated at the current ply, written, and then played.
 * Variation nodes save the line on a stack and go back to the ply before the move the variation
 * replaces; when the variation closes, that move is played again. NAG and comment nodes are
 * written from the node's code and from CommentList. Parse gives the parser a heap copy of the
 * text, with its end pointer exactly at the text's end.
 */
#include "StreamText.h"

#include "database/MoveTextParser.h"
#include "rules/Board.h"
#include "rules/FenSetup.h"
#include "rules/GameStore.h"
#include "rules/MakeMove.h"
#include "rules/MoveGen.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Builds a name from FileOf and RankOf, so file 4 and rank 3 give "e4".
std::string SquareName(int square)
{
    return {static_cast<char>('a' + FileOf(square)), static_cast<char>('1' + RankOf(square))};
}

// Index 0 is a blank and types 1 to 6 give P N B R Q K; the caller adds 32 to get lower case, so
// 'Q' becomes 'q'.
char PieceLetter(int type)
{
    return " PNBRQK"[type];
}

// Replay state of one line: Ply is the ply reached, LastFrom is the ply its last move was played
// from (-1 before any move), and LastCode is that move's index among the generated moves.
struct Line {
    int Ply;
    int LastFrom;
    int LastCode;
};

} // namespace

std::string StreamText(MoveWriting writing)
{
    std::string out;
    auto add = [&out](const std::string& s) {
        if (!out.empty()) out += ' ';
        out += s;
    };
    // Replay must start at ply 0 with moves generated, because every move node's Code indexes
    // Positions[CurrentPly].Moves.
    CurrentPly = 0;
    GenerateMoves();
    std::vector<Line> open;
    Line line{0, -1, 0};
    for (int i = 0; i < MoveNodeCount; ++i) {
        const MoveNode& node = MoveNodes[i];
        switch (node.Kind) {
        case NodeKind::nkMove: {
            const MoveEntry e = Positions[CurrentPly].Moves[node.Code];
            std::string text = SquareName(e.From) + SquareName(e.To);
            // Only the low three bits of the promotion value are used to pick the letter.
            if (e.Promotion) text += static_cast<char>(PieceLetter(e.Promotion & 7) + 32);
            add(writing == MoveWriting::San ? SanOf(node.Code) : text);
            // LastFrom is kept so that a variation opened right after this move can go back to the
            // position before it.
            line = Line{CurrentPly, CurrentPly, node.Code};
            // An unplayable move is still written, followed by "<illegal>", so a broken stream
            // shows in the compared text.
            if (!MakeMove(node.Code)) add("<illegal>");
            line.Ply = CurrentPly;
            GenerateMoves();
            break;
        }
        case NodeKind::nkVariationStart:
            add("(");
            open.push_back(line);
            // A variation replaces the line's last move, so replay goes back to the ply that move
            // was played from; the variation's own line starts with no move.
            CurrentPly = line.LastFrom;
            line = Line{CurrentPly, -1, 0};
            break;
        case NodeKind::nkVariationEnd:
            add(")");
            // The outer line comes back from the stack, and its last move is replayed from its
            // starting ply, so the position after that move is restored before the stream goes on.
            line = open.back();
            open.pop_back();
            CurrentPly = line.LastFrom;
            MakeMove(line.LastCode);
            GenerateMoves();
            break;
        case NodeKind::nkNag:
            add(std::string(1, '$').append(std::to_string(node.Code)));
            break;
        case NodeKind::nkComment:
            add(std::string(1, '{').append(CommentList.at(node.TextPos)).append("}"));
            break;
        }
    }
    // Leaves the store at the first position with moves generated, whatever the stream held.
    CurrentPly = 0;
    GenerateMoves();
    return out;
}

void Parse(const std::string& text, CorrectMoveHandler* handler)
{
    // At least one byte is allocated, so the buffer exists even for empty text; the end pointer
    // passed is still buffer plus the text's size.
    auto buffer = std::make_unique<char[]>(text.size() ? text.size() : 1);
    std::memcpy(buffer.get(), text.data(), text.size());
    ParseMoveText(buffer.get(), buffer.get() + text.size(), handler);
}
