// Prints a rich-text document read for the printer: laid out as one column
// (TextColumn) a piece at a time, cut into pages (TextPages) and drawn page
// by page, with the pump called between the pieces.
#pragma once

#include "platform/Printer.h"

#include <QRect>
#include <QString>

class QTextDocument;

// Readies doc, before it is read, to be laid out by the printing alone, on
// the printer's metrics.
void PrepareForPrinter(QTextDocument& doc, PrinterDevice& printer);

// Multiplies the lengths of every paragraph of doc (indents, first-line
// indent, spacing before and after) by factor: the printer's resolution over
// the one doc was read at.
void ScaleParagraphLengths(QTextDocument& doc, double factor);

// Prints doc, readied by PrepareForPrinter, laid out as wide as pageRect
// onto pages of pageRect cut between its lines: every page, or the printer's
// page range. Each line is printed once, whole, in order; paragraphs marked
// RtfKeepWithNextProperty are never wrapped, scaled down to fit a column or
// a page that they do not, and kept on one page with the first line of the
// paragraph after them when they fit on a page, alone when only they do. A
// range past the document's end prints nothing, starts no job (a file
// printed to stays as it was) and is no failure: 0 pages, Ok. When the pump
// says stop, the layout ends there, or the job is abandoned (AbortDoc).
PrintResult PrintTextDocument(QTextDocument& doc, PrinterDevice& printer, const QRect& pageRect,
                              const QString& title, const PrintPump& pump = {});
