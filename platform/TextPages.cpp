#include "platform/TextPages.h"

#include "platform/RtfReader.h"

#include <QPainter>
#include <QTextLayout>

#include <algorithm>

TextPages::TextPages(std::vector<TextLineBox> lines, double pageHeight) : lines_(std::move(lines))
{
    MarkKeeps();
    CutPages(pageHeight);
}

int TextPages::FirstLine(int page) const
{
    return page < Count() ? starts_[static_cast<std::size_t>(page)]
                          : static_cast<int>(lines_.size());
}

void TextPages::MarkKeeps()
{
    auto keep = [this](int first, int whole, int last) {
        for (int k = first; k <= last; ++k) {
            TextLineBox& box = lines_[static_cast<std::size_t>(k)];
            box.KeepFirst = first;
            box.WholeLast = whole;
            box.KeepLast = last;
        }
    };
    int runFirst = -1; // first line of the keep-with-next run open
    for (int k = 0; k < static_cast<int>(lines_.size()); ++k) {
        TextLineBox& box = lines_[static_cast<std::size_t>(k)];
        box.KeepFirst = box.KeepLast = box.WholeLast = k;
        if (box.Line != 0) continue; // a paragraph's first line decides
        const bool keeps = box.Block.blockFormat().boolProperty(RtfKeepWithNextProperty);
        if (runFirst >= 0 && !keeps) {
            keep(runFirst, k - 1, k); // the run and this paragraph's first line
            runFirst = -1;
        } else if (runFirst < 0 && keeps) {
            runFirst = k;
        }
    }
    // Empty paragraphs at the end print nothing and start no page.
    while (lines_.size() > 1 &&
           lines_.back().Block.layout()->lineAt(lines_.back().Line).textLength() == 0)
        lines_.pop_back();
    const int last = static_cast<int>(lines_.size()) - 1;
    if (runFirst >= 0 && runFirst <= last) keep(runFirst, last, last);
    for (TextLineBox& box : lines_) {
        box.WholeLast = std::min(box.WholeLast, last);
        box.KeepLast = std::min(box.KeepLast, last);
    }
}

double TextPages::Height(int first, int last) const
{
    return lines_[static_cast<std::size_t>(last)].Bottom -
           lines_[static_cast<std::size_t>(first)].Top;
}

void TextPages::CutPages(double pageHeight)
{
    if (lines_.empty()) return;
    // The first page starts at the top of the column, the others at their first line.
    starts_.push_back(0);
    tops_.push_back(std::min(0.0, lines_.front().Top));
    for (int k = 1; k < static_cast<int>(lines_.size()); ++k) {
        const TextLineBox& line = lines_[static_cast<std::size_t>(k)];
        if (line.Bottom - tops_.back() <= pageHeight) continue;
        // The page ends above this line, or above its run when the run
        // begins lower on the page and fits on a page of its own: with the
        // line after it, or else without when this line would cut it.
        int cut = k;
        if (line.KeepFirst > starts_.back() &&
            (Height(line.KeepFirst, line.KeepLast) <= pageHeight ||
             (k <= line.WholeLast && Height(line.KeepFirst, line.WholeLast) <= pageHeight)))
            cut = line.KeepFirst;
        starts_.push_back(cut);
        tops_.push_back(lines_[static_cast<std::size_t>(cut)].Top);
        k = cut;
    }
}

void TextPages::Draw(QPainter& painter, int page) const
{
    const int first = FirstLine(page);
    const int end = FirstLine(page + 1);
    if (first >= end) return;
    const double top = tops_[static_cast<std::size_t>(page)];
    for (int k = first; k < end; ++k) {
        const TextLineBox& box = lines_[static_cast<std::size_t>(k)];
        const QTextLine line = box.Block.layout()->lineAt(box.Line);
        if (box.Scale == 1) {
            line.draw(&painter, QPointF(0, box.Top - top));
            continue;
        }
        painter.save();
        painter.translate(0, box.Top - top);
        painter.scale(box.Scale, box.Scale);
        line.draw(&painter, QPointF(0, 0));
        painter.restore();
    }
}
