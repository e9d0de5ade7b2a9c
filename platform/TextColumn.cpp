/*
 * Lays out the blocks of a QTextDocument, one line at a time, into a single column of fixed width,
 * and records each line's vertical box in lines_. Callers drive it in steps through LayOutMore,
 * and Done reports how far through the document's characters it has got. block_, open_ and y_
 * carry the position between calls, and the space between blocks is the larger of the previous
 * block's bottom margin and the next block's top margin. Blocks flagged to keep with the next one
 * are laid out together as one run. The run is not wrapped, and it is scaled down to fit the
 * column width and, if needed, the page height.
 */
#include "platform/TextColumn.h"

#include "platform/RtfReader.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QStyle>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// A scaled run stays this little inside its room, clear of rounding.
constexpr double FitSlack = 0.9999;

bool KeepsWithNext(const QTextBlock& block)
{
    return block.blockFormat().boolProperty(RtfKeepWithNextProperty);
}

// Starts the layout of block with the options Qt's document layout gives it.
void BeginLayout(const QTextBlock& block, bool wrap)
{
    const QTextBlockFormat format = block.blockFormat();
    QTextOption option = block.document()->defaultTextOption();
    option.setTextDirection(block.textDirection());
    option.setTabs(format.tabPositions());
    const Qt::Alignment align =
        format.hasProperty(QTextFormat::BlockAlignment) ? format.alignment() : option.alignment();
    option.setAlignment(QStyle::visualAlignment(block.textDirection(), align));
    // ManualWrap breaks lines only at explicit line breaks, so lines keep their full natural
    // width.
    if (!wrap || format.nonBreakableLines()) option.setWrapMode(QTextOption::ManualWrap);
    block.layout()->setTextOption(option);
    block.layout()->beginLayout();
}

// Lays out line of block in a column width wide, at y 0, between the
// indents; its height.
double PlaceLine(QTextLine& line, const QTextBlock& block, double width)
{
    const QTextBlockFormat format = block.blockFormat();
    // Only the first line of a paragraph takes the first-line indent.
    const double indent = line.lineNumber() == 0 ? format.textIndent() : 0;
    const bool leftToRight = block.textDirection() == Qt::LeftToRight;
    line.setLeadingIncluded(true);
    line.setLineWidth(std::max(0.0, width - format.leftMargin() - format.rightMargin() - indent));
    // For right-to-left text the indent shortens the line but does not move its start.
    line.setPosition(QPointF(format.leftMargin() + (leftToRight ? indent : 0), 0));
    return line.height();
}

// Lays out block whole without wrapping in a column width wide, adding the
// height of each line to heights; the width its widest line needs.
double LayOutUnwrapped(const QTextBlock& block, double width, std::vector<double>* heights)
{
    BeginLayout(block, false);
    double needed = 0;
    for (QTextLine line = block.layout()->createLine(); line.isValid();
         line = block.layout()->createLine()) {
        const double height = PlaceLine(line, block, width);
        if (heights) heights->push_back(height);
        // This adds the margins and indent back onto the line's natural text width. Example: width
        // 200, margins of 10 each and natural width 250 give 270.
        needed = std::max(needed, width - line.width() + line.naturalTextWidth());
    }
    block.layout()->endLayout();
    return needed;
}

} // namespace

TextColumn::TextColumn(const QTextDocument& doc, double width, double pageHeight)
    : doc_(doc), width_(width), pageHeight_(pageHeight), block_(doc.begin())
{
}

bool TextColumn::LayOutMore(int count)
{
    int made = 0;
    // count is a number of lines. A keep-with-next run adds all of its lines at once, so one call
    // may go past count.
    while (block_.isValid() && made < count) {
        if (!open_) {
            if (KeepsWithNext(block_)) {
                made += LayOutRun();
                continue;
            }
            // Blocks that are not visible are passed over without taking any space.
            if (!Begin()) {
                block_ = block_.next();
                continue;
            }
        }
        if (NextLine())
            ++made;
        else
            End();
    }
    return !block_.isValid();
}

double TextColumn::Done() const
{
    if (!block_.isValid()) return 1;
    int at = block_.position();
    const QTextLayout* layout = block_.layout();
    if (open_ && layout->lineCount() > 0) {
        const QTextLine last = layout->lineAt(layout->lineCount() - 1);
        at += last.textStart() + last.textLength();
    }
    // The count is kept at least 1, so an empty document never divides by zero.
    return static_cast<double>(at) / std::max(1, doc_.characterCount());
}

bool TextColumn::Begin()
{
    if (!block_.isVisible()) return false;
    // The first laid-out block gets no space above it.
    if (!first_) y_ += std::max(block_.blockFormat().topMargin(), afterLast_);
    BeginLayout(block_, true);
    open_ = true;
    return true;
}

bool TextColumn::NextLine()
{
    QTextLine line = block_.layout()->createLine();
    if (!line.isValid()) return false;
    const double height = PlaceLine(line, block_, width_);
    lines_.push_back(TextLineBox{block_, line.lineNumber(), y_, y_ + height});
    // The box keeps the line's exact height, but the next line starts at a whole pixel.
    y_ += std::ceil(height);
    return true;
}

void TextColumn::End()
{
    block_.layout()->endLayout();
    afterLast_ = block_.blockFormat().bottomMargin();
    first_ = false;
    open_ = false;
    block_ = block_.next();
}

int TextColumn::LayOutRun()
{
    std::vector<QTextBlock> run;
    // The run ends at the first block without the flag, and that block is laid out normally
    // afterwards.
    for (; block_.isValid() && KeepsWithNext(block_); block_ = block_.next())
        if (block_.isVisible()) run.push_back(block_);

    // The run's lines at full size, from its top.
    const std::size_t first = lines_.size();
    double y = 0;
    double needed = 0;
    for (const QTextBlock& block : run) {
        const double space = first_ ? 0 : std::max(block.blockFormat().topMargin(), afterLast_);
        // Space before the run's first line goes straight into y_ and is not scaled. Space inside
        // the run is measured from the run's top and is scaled with it.
        if (lines_.size() == first)
            y_ += space; // before the run, at full size
        else
            y += space;
        std::vector<double> heights;
        needed = std::max(needed, LayOutUnwrapped(block, width_, &heights));
        for (std::size_t i = 0; i < heights.size(); ++i) {
            lines_.push_back(TextLineBox{block, static_cast<int>(i), y, y + heights[i]});
            y += std::ceil(heights[i]);
        }
        afterLast_ = block.blockFormat().bottomMargin();
        first_ = false;
    }
    if (lines_.size() == first) return 0;

    double scale = needed > width_ ? width_ / needed : 1;
    // A run taller than a page keeps room for the line after it, as on a taller page.
    if (const double height = lines_.back().Bottom; height > pageHeight_)
        scale =
            std::min(scale, (pageHeight_ - std::min(FollowingLine(), pageHeight_ / 2)) / height);
    if (scale < 1) {
        // Laid out again in the wider column that the scale brings down to the page's.
        scale *= FitSlack;
        for (const QTextBlock& block : run)
            LayOutUnwrapped(block, width_ / scale, nullptr);
    }
    for (std::size_t k = first; k < lines_.size(); ++k) {
        TextLineBox& box = lines_[k];
        box.Top = y_ + scale * box.Top;
        box.Bottom = y_ + scale * box.Bottom;
        box.Scale = scale;
    }
    y_ += scale * y;
    return static_cast<int>(lines_.size() - first);
}

double TextColumn::FollowingLine() const
{
    if (!block_.isValid()) return 0;
    QTextCharFormat format = block_.charFormat();
    if (const QTextBlock::iterator first = block_.begin(); !first.atEnd())
        format = first.fragment().charFormat();
    const QFontMetricsF metrics(format.font(), doc_.documentLayout()->paintDevice());
    return std::max(block_.blockFormat().topMargin(), afterLast_) +
           std::ceil(metrics.height() + std::max(0.0, metrics.leading()));
}
