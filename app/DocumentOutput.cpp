#include "app/DocumentOutput.h"

#include "app/OptionValues.h"
#include "platform/Printer.h"
#include "platform/ProtectedFile.h"
#include "platform/RichEdit.h"

#include <QPrinter>

bool ShowNotice(const std::optional<Notice>& notice)
{
    if (!notice) return false;
    Dialogs().MessageDlg(notice->Text, notice->Type, mbOKOnly, 0);
    return true;
}

std::optional<Notice> OpenDatabaseRefusal(const QString& fileName)
{
    if (!NamesProtectedFile(fileName)) return std::nullopt;
    return Notice{fileName + QStringLiteral("\nis the open database. Nothing was written.")};
}

std::optional<Notice> SaveDocument(const TRichEdit& memo, const QString& fileName)
{
    if (auto refused = OpenDatabaseRefusal(fileName)) return refused;
    if (memo.SaveToFile(fileName)) return std::nullopt;
    return Notice{"Can't write " + fileName};
}

std::optional<Notice> PrintDocument(TRichEdit& memo, QPrinter& printer, const PrintRunner& run)
{
    // Printed to a file, when the print dialog names one.
    const QString file = printer.outputFileName();
    if (auto refused = OpenDatabaseRefusal(file)) return refused;
    QtPrinterDevice device(printer);
    memo.PageRect = PrintPageRect(device, LeftMarginMm, RightMarginMm, TopMarginMm, BottomMarginMm);
    if (memo.PageRect.isEmpty())
        return Notice{QStringLiteral("The print margins leave no room on the page.")};
    PrintResult printed;
    run([&](const PrintPump& pump) { printed = memo.Print(device, "", pump); });
    if (printed.Stopped) return std::nullopt;
    // A range past the last page started no job: a file printed to is as it was.
    if (printed.Ok && printed.Pages == 0)
        return Notice{QStringLiteral("There is nothing to print in that page range."),
                      TMsgDlgType::mtInformation};
    if (printed.Ok) return std::nullopt;
    // A job printed to a file left the old file as it was.
    return Notice{file.isEmpty() ? QStringLiteral("Can't print the game!") : "Can't write " + file};
}
