/*
 * Sets one category of the C locale while the object lives, first by name; if that fails and the
 * name has a character set after a dot, the locale is compiled with localedef into a temporary
 * folder that LOCPATH then points to. The destructor restores LOCPATH, if it was changed, and the
 * earlier locale.
 */
#include "ScopedLocale.h"

#include <QProcess>

#include <clocale>

ScopedLocale::ScopedLocale(int category, const std::string& name)
    : category_(category), previous_(std::setlocale(category, nullptr))
{
    made_ = std::setlocale(category, name.c_str()) != nullptr;
    const std::size_t dot = name.find('.');
    if (made_ || dot == std::string::npos) return;
    dir_ = std::make_unique<QTemporaryDir>();
    const QString target = dir_->filePath(QString::fromStdString(name));
    // Warnings about the source give a non-zero status; setlocale has the last word.
    QProcess::execute("localedef", {"-c", "-i", QString::fromStdString(name.substr(0, dot)), "-f",
                                    QString::fromStdString(name.substr(dot + 1)), target});
    // An unset LOCPATH reads as empty and is unset again in the destructor.
    previousPath_ = qgetenv("LOCPATH");
    qputenv("LOCPATH", dir_->path().toLocal8Bit());
    made_ = std::setlocale(category, name.c_str()) != nullptr;
}

ScopedLocale::~ScopedLocale()
{
    if (previousPath_) {
        if (previousPath_->isEmpty())
            qunsetenv("LOCPATH");
        else
            qputenv("LOCPATH", *previousPath_);
    }
    std::setlocale(category_, previous_.c_str());
}
