/*
 * Reads a move token into a SanToken and finds the move it names among the current position's
 * moves. ReadSanToken walks the token from its end, so the target square is fixed before any
 * origin or piece letter. MatchSanToken filters Positions[CurrentPly].Moves, while FindSanMove
 * asks FindMovesTo for moves to the target through the board sets. Both drop entries whose
 * promotion differs, then test the rest for legality until a second legal one shows ambiguity.
 */
#include "database/SanToken.h"

#include "rules/Board.h"
#include "rules/MakeMove.h"
#include "rules/MoveLookup.h"

const std::array<std::uint8_t, 256> SanCharClass = [] {
    std::array<std::uint8_t, 256> t{};
    for (int c = '0'; c <= '8'; ++c)
        t[c] = 1;
    for (int c = 'a'; c <= 'h'; ++c)
        t[c] = 2;
    for (unsigned char c : {'B', 'K', 'N', 'Q', 'R'})
        t[c] = 3;
    for (unsigned char c : {'-', '=', 'O', 'x'})
        t[c] = 4;
    return t;
}();

namespace {

// The piece type of a letter among the letters of knight .. king, 0 for none.
int PieceOfLetter(char c, std::string_view letters)
{
    // The piece type is the letter's place in letters plus Piece::Knight, so letters must stand in
    // the order knight, bishop, rook, queen, king.
    if (c < 'A' || c > 'Z') return 0;
    // A loop: five letters cost less than a library search.
    for (std::size_t at = 0; at < letters.size(); ++at)
        if (letters[at] == c) return static_cast<int>(at) + Piece::Knight;
    return 0;
}

// Castling: "O-O" or "0-0", and "-O" or "-0" once more for the queen side.
bool IsCastling(std::string_view text, bool queenSide)
{
    const std::size_t size = queenSide ? 4 : 3;
    // The first character decides whether the rest uses "O" or "0", so a mixed "O-0" is no
    // castling.
    if (text.size() < size || (text[0] != 'O' && text[0] != '0')) return false;
    const char o = text[0];
    return text[1] == '-' && text[2] == o && (!queenSide || text[3] == '-');
}

} // namespace

SanToken ReadSanToken(std::string_view text)
{
    return ReadSanToken(text, "NBRQK");
}

SanToken ReadSanToken(std::string_view text, std::string_view letters)
{
    SanToken t;
    // The queen side is tried first because every queen-side token also passes the king-side test.
    if (IsCastling(text, true)) {
        t.Piece = Piece::King;
        // ToFile 2 is the c-file and 6 the g-file; MatchSanToken picks the castling flag by ToFile
        // 6.
        t.ToFile = 2;
        t.Castling = true;
        return t;
    }
    if (IsCastling(text, false)) {
        t.Piece = Piece::King;
        t.ToFile = 6;
        t.Castling = true;
        return t;
    }
    bool rankMet = false;
    bool fileMet = false;
    // Examples: "Nbxd7" gives ToRank 6 and ToFile 3, then FromFile 1 and Piece knight, with "x"
    // ignored; "e8=Q" meets "Q" first, so it is the promotion, then ToRank 7 and ToFile 4.
    for (auto it = text.rbegin(); it != text.rend(); ++it) {
        const char c = *it;
        if (c >= '0' && c <= '8') {
            // "0" is met but names no rank.
            const int rank = c == '0' ? -1 : c - '1';
            if (!rankMet)
                t.ToRank = rank;
            else
                t.FromRank = rank;
            rankMet = true;
        } else if (c >= 'a' && c <= 'h') {
            if (!fileMet)
                t.ToFile = c - 'a';
            else
                t.FromFile = c - 'a';
            fileMet = true;
        } else if (const int piece = PieceOfLetter(c, letters)) {
            if (!rankMet && !fileMet)
                t.Promotion = piece;
            else
                t.Piece = piece;
        }
    }
    return t;
}

int MatchSanToken(const SanToken& token, bool* untested)
{
    if (untested) *untested = false;
    if (token.ToFile < 0) return SanNotAMove;
    PositionRecord& position = Positions[CurrentPly];
    // The entries that fit the token, in list order.
    int candidates[MaxMoves];
    int count = 0;
    // With the target rank given (nearly every token) one compare rejects.
    const int target = token.ToRank >= 0 ? SquareOf(token.ToFile, token.ToRank) : -1;
    for (int j = 0; j < position.MoveCount; ++j) {
        const MoveEntry& e = position.Moves[j];
        if (target >= 0 ? e.To != target : FileOf(e.To) != token.ToFile) continue;
        if (e.Flags & MoveFlags::Illegal) continue;
        if (token.Castling && !(e.Flags & (token.ToFile == 6 ? MoveFlags::CastleKingSide
                                                             : MoveFlags::CastleQueenSide)))
            continue;
        const bool sameRank = target >= 0 || RankOf(e.To) == token.ToRank || token.ToRank < 0;
        const bool sameFromFile = token.FromFile < 0 || FileOf(e.From) == token.FromFile;
        const bool sameFromRank = token.FromRank < 0 || RankOf(e.From) == token.FromRank;
        if (!sameRank || !sameFromFile || !sameFromRank) continue;
        // Another piece than the token's counts only in long algebraic
        // notation, where all three coordinates are given ("g1f3").
        if ((position.Board[e.From] & Piece::TypeMask) != token.Piece &&
            (token.ToRank < 0 || token.FromFile < 0 || token.FromRank < 0))
            continue;
        // Promotion defaults to queen, so a bare "e8" picks the queen promotion among the four
        // entries.
        if (e.Promotion != 0 && (e.Promotion & Piece::TypeMask) != token.Promotion) continue;
        candidates[count++] = j;
    }
    // A single candidate is tested by playing it, when the caller allows.
    if (count == 1 && untested) {
        *untested = true;
        return candidates[0];
    }
    int found = SanNoMatch;
    for (int k = 0; k < count; ++k) {
        if (!TestMoveLegal(candidates[k])) continue;
        // The scan stops at the second legal candidate; with none legal, found stays SanNoMatch.
        if (found >= 0) return SanAmbiguous;
        found = candidates[k];
    }
    return found;
}

SanMove FindSanMove(const SanToken& token, const BoardSets& sets, bool* untested, bool notInCheck)
{
    if (untested) *untested = false;
    SanMove result;
    if (token.ToFile < 0 || token.ToRank < 0) {
        result.Index = SanNotAMove;
        return result;
    }
    const PositionRecord& position = Positions[CurrentPly];
    const int target = SquareOf(token.ToFile, token.ToRank);
    // All three coordinates given: whatever piece stands on the origin.
    const bool wholeOrigin = token.FromFile >= 0 && token.FromRank >= 0;
    // All squares by default, narrowed to the given file, rank or single origin square.
    SquareSet origins = ~SquareSet{0};
    if (wholeOrigin)
        origins = SquareBit(SquareOf(token.FromFile, token.FromRank));
    else if (token.FromFile >= 0)
        origins = FileSquares(token.FromFile);
    else if (token.FromRank >= 0)
        origins = RankSquares(token.FromRank);
    FoundMove found[64];
    // With the whole origin given, the token's piece is replaced by 0, as for whatever piece
    // stands on the origin.
    const int count =
        FindMovesTo(position, sets, target, wholeOrigin ? 0 : token.Piece, origins, found, 64);
    FoundMove candidates[64];
    int fitting = 0;
    for (int k = 0; k < count; ++k) {
        const MoveEntry& e = found[k].Entry;
        // An entry with no promotion always fits; a promotion must equal the token's, queen by
        // default.
        if (e.Promotion == 0 || (e.Promotion & Piece::TypeMask) == token.Promotion)
            candidates[fitting++] = found[k];
    }
    if (fitting == 1 && untested) {
        *untested = true;
        return {candidates[0].Index, candidates[0].Entry};
    }
    for (int k = 0; k < fitting; ++k) {
        if (!TestGivenMove(candidates[k].Entry, notInCheck)) continue;
        // A second legal candidate gives SanAmbiguous with an empty entry; with none legal, result
        // keeps SanNoMatch.
        if (result.Index >= 0) return {SanAmbiguous, {}};
        result = {candidates[k].Index, candidates[k].Entry};
    }
    return result;
}
