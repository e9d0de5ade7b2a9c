// A rich-text document laid out for paper as one column of lines, a piece at
// a time, so that a printer can lay out a long document and still let the
// program handle its events in between.
//
// Each paragraph is laid out by its own QTextLayout the way Qt's document
// layout lays it out (left and right indents, first-line indent, alignment,
// the larger of the spacing after a paragraph and before the next), but the
// places of the lines in the column are kept here, as doubles: Qt's document
// layout never ends on a column taller than 2^23 device pixels (some 700
// pages at 1200 dpi), which one long comment can reach.
//
// A run of paragraphs kept with the next one (RtfKeepWithNextProperty: a
// board diagram, rows of square cells that mean nothing once wrapped) is
// never wrapped; a run wider than the column is scaled down as a whole to
// fit it, and a run taller than a page to fit a page with the line after it.
//
// The document's own layout must stay idle (a null page size) and the
// document unchanged while its lines are used. The lengths of its block
// formats are taken as device pixels.
#pragma once

#include <QTextBlock>

#include <vector>

class QTextDocument;

// One line of the document and where it lies in the column.
struct TextLineBox {
    QTextBlock Block;
    int Line = 0;      // in the block's layout, which holds it at y 0
    double Top = 0;    // of the line in the column
    double Bottom = 0; // Top and the line's height at Scale
    double Scale = 1;  // drawn at this scale from the column's left edge and Top
    int KeepFirst = 0; // the lines, by index, that go onto one page with it
    int KeepLast = 0;
    int WholeLast = 0; // the last of them never cut from KeepFirst (the run without the line after)
};

class TextColumn {
public:
    // doc laid out width wide, for pages of pageHeight (device pixels).
    TextColumn(const QTextDocument& doc, double width, double pageHeight);

    // Lays out the next lines, about count of them (a run at least whole);
    // true once the whole document is laid out.
    bool LayOutMore(int count);
    // The part of the document's text laid out, from 0 to 1.
    double Done() const;
    // The lines laid out, in order.
    std::vector<TextLineBox> TakeLines() { return std::move(lines_); }

private:
    // Paragraph spacing before block, starts its layout; false for a hidden block.
    bool Begin();
    // One more line of the open block; false when it has no more.
    bool NextLine();
    void End();
    // Lays out the run of kept paragraphs that starts at block_; its line count.
    int LayOutRun();
    // The spacing and height of the first line of block_, the paragraph after a run.
    double FollowingLine() const;

    const QTextDocument& doc_;
    double width_;
    double pageHeight_;
    QTextBlock block_; // the paragraph being laid out, invalid at the end
    bool open_ = false;
    bool first_ = true;    // no paragraph laid out yet
    double afterLast_ = 0; // spacing after the paragraph before
    double y_ = 0;         // where the next line begins
    std::vector<TextLineBox> lines_;
};
