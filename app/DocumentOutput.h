// The notation document written where the user names it: saved as RTF
// ("Save game?" and Export rtf) or printed. Each step answers with what the
// user is to be told, or nothing when all went well. Nothing is written over
// the open database, under any name of it.
#pragma once

#include "platform/Dialogs.h"
#include "platform/Printer.h"

#include <QString>

#include <functional>
#include <optional>

class QPrinter;
class TRichEdit;

struct Notice {
    QString Text;
    TMsgDlgType Type = TMsgDlgType::mtError;
};

// Shows the notice, if any; true when there was one.
bool ShowNotice(const std::optional<Notice>& notice);

// The refusal of a write of fileName when it names the open database.
std::optional<Notice> OpenDatabaseRefusal(const QString& fileName);

// Saves the document's RTF as fileName.
std::optional<Notice> SaveDocument(const TRichEdit& memo, const QString& fileName);

// Runs a print's work: job gets the pump to call between its pieces, which
// keeps the window painted and tells it to stop.
using PrintRunner = std::function<void(const std::function<void(const PrintPump& pump)>& job)>;

// Prints the document within the print margins on printer, as the print
// dialog left it (a file to print to, a page range), through run. A print
// stopped on the way tells nothing.
std::optional<Notice> PrintDocument(TRichEdit& memo, QPrinter& printer, const PrintRunner& run);
