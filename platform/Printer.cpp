/*
 * Keeps the program's printer and the two devices behind it. Printer() gives the device installed
 * with SetPrinter; when none is installed, it gives a default QtPrinterDevice over a
 * high-resolution QPrinter, made on first use. QtPrinterDevice maps the device interface onto the
 * QPrinter's page layout. A job printed to a file writes to a ReplacementFile's temporary name,
 * and EndFileOutput puts that file in place only when painting ended without a printer error and
 * WholePdf accepts the file. FakePrinterDevice paints each page into a QImage and collects them in
 * Pages. A job runs BeginDoc, NewPage for each further page, then EndDoc or AbortDoc.
 */
#include "platform/Printer.h"

#include "platform/Dialogs.h"
#include "platform/SaveFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Not owned: SetPrinter sets it, and nullptr falls back to the default pair.
PrinterDevice* InstalledPrinter = nullptr;
std::unique_ptr<QPrinter> DefaultQPrinter;
// Holds a reference to *DefaultQPrinter, so it must go before the QPrinter does.
std::unique_ptr<QtPrinterDevice> DefaultPrinter;

// The file a PDF job wrote is whole: it starts as a PDF, ends with the
// trailer, and the cross-reference table is where the trailer says. A write
// the disk refused on the way leaves one of them wrong.
bool WholePdf(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray pdf = file.readAll();
    if (file.error() != QFileDevice::NoError || !pdf.startsWith("%PDF-")) return false;
    // Only the last 64 bytes are searched, trimmed so that a line end after "%%EOF" still passes.
    const QByteArray tail = pdf.right(64).trimmed();
    const qsizetype start = tail.lastIndexOf("startxref");
    if (!tail.endsWith("%%EOF") || start < 0) return false;
    // The offset just past "startxref" within tail.
    const qsizetype from = start + qsizetype(sizeof("startxref") - 1);
    bool number = false;
    // The number lies between "startxref" and the final five characters "%%EOF": for the tail
    // "startxref\n1234\n%%EOF", from is 9 and mid(9, 20 - 5 - 9) gives "\n1234\n", which reads as
    // 1234.
    const qint64 xref = tail.mid(from, tail.size() - 5 - from).trimmed().toLongLong(&number);
    // The offset must lie inside the file and point at the literal "xref".
    return number && xref >= 0 && xref < pdf.size() && pdf.mid(xref, 4) == "xref";
}

} // namespace

QPrinter& SystemPrinter()
{
    Printer();
    return *DefaultQPrinter;
}

PrinterDevice& Printer()
{
    // An installed printer always wins over the default.
    if (InstalledPrinter) return *InstalledPrinter;
    if (!DefaultPrinter) {
        DefaultQPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        DefaultPrinter = std::make_unique<QtPrinterDevice>(*DefaultQPrinter);
        // Gone with the application, while Qt still runs.
        qAddPostRoutine([] {
            // The device first, since it refers to the QPrinter reset next.
            DefaultPrinter.reset();
            DefaultQPrinter.reset();
        });
    }
    return *DefaultPrinter;
}

PrinterDevice* SetPrinter(PrinterDevice* printer)
{
    // Handing back the previous printer lets ScopedPrinter put it back at the end of a scope.
    PrinterDevice* previous = InstalledPrinter;
    InstalledPrinter = printer;
    return previous;
}

bool QtPrinterDevice::Installed() const
{
    if (printer_.outputFormat() == QPrinter::PdfFormat) return !printer_.outputFileName().isEmpty();
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

TPrinterOrientation QtPrinterDevice::Orientation() const
{
    return printer_.pageLayout().orientation() == QPageLayout::Landscape
               ? TPrinterOrientation::poLandscape
               : TPrinterOrientation::poPortrait;
}

void QtPrinterDevice::SetOrientation(TPrinterOrientation orientation)
{
    // A job under way keeps its pages as they are.
    if (orientation == Orientation()) return;
    printer_.setPageOrientation(orientation == TPrinterOrientation::poLandscape
                                    ? QPageLayout::Landscape
                                    : QPageLayout::Portrait);
}

void QtPrinterDevice::SetCopies(int copies)
{
    // A count below 1 becomes 1.
    printer_.setCopyCount(std::max(1, copies));
}

bool QtPrinterDevice::SetupDialog(QWidget* parent)
{
    return Dialogs().PrinterSetupDialog(parent, printer_);
}

int QtPrinterDevice::LogPixelsX() const
{
    // QPrinter has one resolution, so X and Y are equal.
    return printer_.resolution();
}
int QtPrinterDevice::LogPixelsY() const
{
    return printer_.resolution();
}

int QtPrinterDevice::PhysicalOffsetX() const
{
    const QPageLayout layout = printer_.pageLayout();
    // The page layout's margin at the printer's resolution: where painting can start, measured
    // from the paper's edge.
    return layout.paintRectPixels(printer_.resolution()).left() -
           layout.fullRectPixels(printer_.resolution()).left();
}

int QtPrinterDevice::PhysicalOffsetY() const
{
    const QPageLayout layout = printer_.pageLayout();
    return layout.paintRectPixels(printer_.resolution()).top() -
           layout.fullRectPixels(printer_.resolution()).top();
}

int QtPrinterDevice::PageWidth() const
{
    // The paintable area's size, not the paper's.
    return printer_.pageLayout().paintRectPixels(printer_.resolution()).width();
}

int QtPrinterDevice::PageHeight() const
{
    return printer_.pageLayout().paintRectPixels(printer_.resolution()).height();
}

QPaintDevice* QtPrinterDevice::MetricsDevice()
{
    return &printer_;
}

QtPrinterDevice::QtPrinterDevice(QPrinter& printer) : printer_(printer) {}

QtPrinterDevice::~QtPrinterDevice()
{
    // The painter is ended first; a file output still open is then discarded, and the printer gets
    // its file name back.
    if (painter_.isActive()) painter_.end();
    if (output_) EndFileOutput(false);
}

QPainter* QtPrinterDevice::BeginDoc(const QString& title)
{
    printer_.setDocName(title);
    // The user's file name, kept so that EndFileOutput can restore it.
    target_ = printer_.outputFileName();
    if (!target_.isEmpty()) {
        output_ = std::make_unique<ReplacementFile>(target_);
        // When no temporary file could be opened, the job fails before the printer's file name is
        // changed.
        if (!output_->IsOpen()) {
            output_.reset();
            return nullptr;
        }
        // From here the printer writes to the temporary file, not the target.
        printer_.setOutputFileName(output_->TemporaryName());
    }
    if (painter_.begin(&printer_)) return &painter_;
    // A painter that would not begin leaves no file behind, and the name is restored.
    if (output_) EndFileOutput(false);
    return nullptr;
}

bool QtPrinterDevice::NewPage()
{
    return printer_.newPage();
}

bool QtPrinterDevice::EndDoc()
{
    const bool ended = painter_.end();
    // Printed only when the painter ended and the printer reports no error.
    const bool printed = ended && printer_.printerState() != QPrinter::Error;
    // A file job must also pass WholePdf and be committed.
    return output_ ? EndFileOutput(printed) : printed;
}

void QtPrinterDevice::AbortDoc()
{
    printer_.abort();
    if (painter_.isActive()) painter_.end();
    if (output_) EndFileOutput(false);
}

bool QtPrinterDevice::EndFileOutput(bool printed)
{
    // The name is restored first, so the next job targets the user's file whatever happens here.
    printer_.setOutputFileName(target_);
    // Short-circuits: the file is checked only when printed, and committed only when whole;
    // output_ is released either way.
    const bool written = printed && WholePdf(output_->TemporaryName()) && output_->Commit();
    output_.reset();
    // Qt's PDF engine writes nothing more once a write has failed; a change
    // of the PDF version gives the printer a fresh one, with its settings.
    if (!written && printer_.outputFormat() == QPrinter::PdfFormat) {
        const QPrinter::PdfVersion version = printer_.pdfVersion();
        // The version is switched away and back, so the printer keeps the version it had.
        printer_.setPdfVersion(version == QPrinter::PdfVersion_1_4 ? QPrinter::PdfVersion_1_6
                                                                   : QPrinter::PdfVersion_1_4);
        printer_.setPdfVersion(version);
    }
    return written;
}

int QtPrinterDevice::FromPage() const
{
    // 0 means all pages unless the dialog chose a page range.
    return printer_.printRange() == QPrinter::PageRange ? printer_.fromPage() : 0;
}

int QtPrinterDevice::ToPage() const
{
    return printer_.printRange() == QPrinter::PageRange ? printer_.toPage() : 0;
}

FakePrinterDevice::FakePrinterDevice(int dpi, int pageWidth, int pageHeight, int offsetX,
                                     int offsetY)
    : dpi_(dpi), pageWidth_(pageWidth), pageHeight_(pageHeight), offsetX_(offsetX),
      offsetY_(offsetY)
{
    // A page-sized image at the fake resolution, so that laying out text uses these metrics.
    metrics_ = BlankPage();
}

void FakePrinterDevice::SetOrientation(TPrinterOrientation orientation)
{
    if (orientation == orientation_) return;
    orientation_ = orientation;
    // Turning the page swaps both sizes and both offsets: 850×1100 with offsets 25 and 50 becomes
    // 1100×850 with offsets 50 and 25.
    std::swap(pageWidth_, pageHeight_);
    std::swap(offsetX_, offsetY_);
    metrics_ = BlankPage();
}

bool FakePrinterDevice::SetupDialog(QWidget* parent)
{
    // A throwaway printer just to show the dialog; only SetupChoice, not the dialog's answers,
    // changes this device.
    QPrinter scratch;
    if (!Dialogs().PrinterSetupDialog(parent, scratch)) return false;
    if (SetupChoice) SetOrientation(*SetupChoice);
    return true;
}

QImage FakePrinterDevice::BlankPage() const
{
    // The printable size, at least 1×1 pixel even when the offsets eat the whole page.
    QImage page(std::max(1, PageWidth()), std::max(1, PageHeight()), QImage::Format_RGB32);
    // 300 dpi gives round(300 / 0.0254) = 11811 dots per metre.
    const int dotsPerMeter = static_cast<int>(std::lround(dpi_ / 0.0254));
    page.setDotsPerMeterX(dotsPerMeter);
    page.setDotsPerMeterY(dotsPerMeter);
    page.fill(Qt::white);
    return page;
}

QPainter* FakePrinterDevice::BeginDoc(const QString& title)
{
    // Every job starts with no pages and clears the abort flag.
    Pages.clear();
    Title = title;
    Aborted = false;
    current_ = BlankPage();
    if (!painter_.begin(&current_)) return nullptr;
    return &painter_;
}

bool FakePrinterDevice::NewPage()
{
    painter_.end();
    Pages.push_back(current_);
    // Pages.size() + 1 is the number of the page about to begin: with FailAtPage 3, the call after
    // page 2 fails, leaving no painter active, so EndDoc returns false.
    if (FailAtPage > 0 && static_cast<int>(Pages.size()) + 1 >= FailAtPage) return false;
    current_ = BlankPage();
    return painter_.begin(&current_);
}

void FakePrinterDevice::AbortDoc()
{
    if (painter_.isActive()) painter_.end();
    Aborted = true;
}

bool FakePrinterDevice::EndDoc()
{
    if (!painter_.isActive()) return false; // a failed NewPage left no page open
    painter_.end();
    Pages.push_back(current_);
    return true;
}

int MarginPixels(int dpi, double mm)
{
    // Rounds to nearest for non-negative sizes: 300 dpi and 10 mm give 118.11 + 0.5, truncated to
    // 118.
    return static_cast<int>(dpi * mm / 25.4 + 0.5);
}

QRect PrintPageRect(const PrinterDevice& printer, double leftMm, double rightMm, double topMm,
                    double bottomMm)
{
    const int dx = printer.LogPixelsX();
    const int dy = printer.LogPixelsY();
    // Margins are measured from the paper's edge, so the printable offset is subtracted: 10 mm at
    // 300 dpi with an offset of 50 gives 68.
    const int left = MarginPixels(dx, leftMm) - printer.PhysicalOffsetX();
    const int top = MarginPixels(dy, topMm) - printer.PhysicalOffsetY();
    const int right = printer.PageWidth() - MarginPixels(dx, rightMm) - printer.PhysicalOffsetX();
    const int bottom =
        printer.PageHeight() - MarginPixels(dy, bottomMm) - printer.PhysicalOffsetY();
    // QRect built from corners includes them, so the exclusive edges are stepped back by one.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)); // right and bottom exclusive
}
