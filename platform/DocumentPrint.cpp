/*
 * PrepareForPrinter must run before the document's content is read, so that its layout uses the
 * printer's metrics. PrintTextDocument then lays the document out as one TextColumn, LinesPerPiece
 * lines at a time, and asks the pump between pieces. It cuts the lines into TextPages and draws
 * the chosen page range, one printer page each. The progress it reports runs from 0 to LayoutPart
 * over the layout and from LayoutPart to 1 over the pages.
 */
#include "platform/DocumentPrint.h"

#include "platform/TextPages.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

// Lines laid out between two calls of the pump.
constexpr int LinesPerPiece = 64;
// The part of the work, as the pump is told it, that the layout takes.
constexpr double LayoutPart = 0.5;

} // namespace

void PrepareForPrinter(QTextDocument& doc, PrinterDevice& printer)
{
    // A null page size keeps Qt's document layout idle: TextColumn lays it out.
    doc.setPageSize(QSizeF(0, 0));
    doc.documentLayout()->setPaintDevice(printer.MetricsDevice());
}

// Blocks whose five lengths are all zero are skipped and keep their format untouched. With factor
// 600/96 = 6.25, a 20-unit left margin becomes 125.
void ScaleParagraphLengths(QTextDocument& doc, double factor)
{
    QTextCursor cursor(&doc);
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        if (format.leftMargin() == 0 && format.rightMargin() == 0 && format.textIndent() == 0 &&
            format.topMargin() == 0 && format.bottomMargin() == 0)
            continue;
        format.setLeftMargin(format.leftMargin() * factor);
        format.setRightMargin(format.rightMargin() * factor);
        format.setTextIndent(format.textIndent() * factor);
        format.setTopMargin(format.topMargin() * factor);
        format.setBottomMargin(format.bottomMargin() * factor);
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
    }
}

PrintResult PrintTextDocument(QTextDocument& doc, PrinterDevice& printer, const QRect& pageRect,
                              const QString& title, const PrintPump& pump)
{
    // An empty page rectangle returns a default PrintResult and starts no job.
    if (pageRect.width() <= 0 || pageRect.height() <= 0) return {};
    // With no pump, the work never stops early.
    const auto going = [&pump](double done) { return !pump || pump(done); };
    PrepareForPrinter(doc, printer);
    TextColumn column(doc, pageRect.width(), pageRect.height());
    // Halfway through the layout the pump is told 0.25. Stopping here ends with 0 pages and no job
    // begun.
    while (!column.LayOutMore(LinesPerPiece))
        if (!going(LayoutPart * column.Done())) return {0, false, true};
    const TextPages pages(column.TakeLines(), pageRect.height());
    // FromPage 0 means page 1, and ToPage 0 means the last page. A 5-page document with range 3 to
    // 9 prints pages 3 to 5.
    const int first = std::max(1, printer.FromPage());
    const int last =
        printer.ToPage() > 0 ? std::min(pages.Count(), printer.ToPage()) : pages.Count();
    if (first > last) return {0, true};

    QPainter* painter = printer.BeginDoc(title);
    if (!painter) return {};
    // page is 0-based, while first and last are 1-based.
    for (int page = first - 1; page < last; ++page) {
        const int printed = page - (first - 1); // before this one
        // A new sheet is asked for before each page but the first; if that fails, the job is ended
        // and the pages already printed are reported.
        if (printed > 0 && !printer.NewPage()) {
            printer.EndDoc();
            return {printed, false};
        }
        painter->save();
        painter->setClipRect(pageRect);
        painter->translate(pageRect.topLeft());
        painter->setPen(Qt::black);
        pages.Draw(*painter, page);
        painter->restore();
        // For pages 3 to 5, after page 3 done is 1/3 and the pump is told 0.5 + 0.5/3, about 0.67.
        // After the last page the pump is not asked.
        const double done = static_cast<double>(printed + 1) / (last - first + 1);
        if (page + 1 < last && !going(LayoutPart + (1 - LayoutPart) * done)) {
            printer.AbortDoc();
            return {printed + 1, false, true};
        }
    }
    // The result is Ok only when EndDoc succeeds.
    return {last - first + 1, printer.EndDoc()};
}
