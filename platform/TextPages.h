// The pages of a rich-text document on paper: the lines of its column (see
// TextColumn) cut into pages between them. Every line lies whole on exactly
// one page, in order, and a page draws the lines it holds and no other. A
// run of paragraphs marked RtfKeepWithNextProperty (a diagram) that fits on
// a page is never cut: it goes onto one page with the first line of the
// paragraph after it when together they fit on a page, else alone; a run
// taller than a page is cut like any text.
//
// The document must stay unchanged while its pages are used.
#pragma once

#include "platform/TextColumn.h"

#include <vector>

class QPainter;

class TextPages {
public:
    // Cuts the lines of a column into pages of pageHeight.
    TextPages(std::vector<TextLineBox> lines, double pageHeight);

    int Count() const { return static_cast<int>(starts_.size()); }
    const std::vector<TextLineBox>& Lines() const { return lines_; }
    // The lines of page (counted from 0): FirstLine(page) to FirstLine(page + 1) - 1.
    int FirstLine(int page) const;
    // Paints the lines of page with the painter's origin at the page's top-left.
    void Draw(QPainter& painter, int page) const;

private:
    void MarkKeeps();
    void CutPages(double pageHeight);
    // From the top of line first to the bottom of line last.
    double Height(int first, int last) const;

    std::vector<TextLineBox> lines_;
    std::vector<int> starts_;  // first line of each page
    std::vector<double> tops_; // where each page starts in the column
};
