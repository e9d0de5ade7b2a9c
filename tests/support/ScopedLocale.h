// While this lives, one category of the C library's locale is the locale
// named, as "tr_TR.UTF-8" (the source tr_TR in the character set UTF-8). A
// locale the system lacks is made with localedef in a temporary folder;
// Made() says whether the locale could be set.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QTemporaryDir>

#include <clocale>
#include <string>

class ScopedLocale {
public:
    ScopedLocale(int category, const std::string& name)
        : category_(category), previous_(std::setlocale(category, nullptr)),
          path_(qgetenv("LOCPATH"))
    {
        made_ = std::setlocale(category, name.c_str()) != nullptr;
        const std::size_t dot = name.find('.');
        if (made_ || dot == std::string::npos) return;
        // Warnings about the source give a non-zero status; setlocale has the last word.
        QProcess::execute("localedef", {"-c", "-i", QString::fromStdString(name.substr(0, dot)),
                                        "-f", QString::fromStdString(name.substr(dot + 1)),
                                        dir_.filePath(QString::fromStdString(name))});
        qputenv("LOCPATH", dir_.path().toLocal8Bit());
        made_ = std::setlocale(category, name.c_str()) != nullptr;
    }
    ~ScopedLocale()
    {
        if (path_.isEmpty())
            qunsetenv("LOCPATH");
        else
            qputenv("LOCPATH", path_);
        std::setlocale(category_, previous_.c_str());
    }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

    bool Made() const { return made_; }

private:
    int category_;
    std::string previous_;
    QByteArray path_; // LOCPATH as it was
    QTemporaryDir dir_;
    bool made_ = false;
};
