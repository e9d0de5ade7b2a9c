// While this lives, one category of the C library's locale is the locale
// named, as a user's settings make it. A locale the system lacks is made
// from its source with localedef in a temporary folder; Made() says whether
// the locale could be set.
#pragma once

#include <QByteArray>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <string>

class ScopedLocale {
public:
    // name as "tr_TR.UTF-8": the source tr_TR in the character set UTF-8.
    ScopedLocale(int category, const std::string& name);
    ~ScopedLocale();
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

    bool Made() const { return made_; }

private:
    int category_;
    std::string previous_;
    std::optional<QByteArray> previousPath_; // LOCPATH, when it was changed
    std::unique_ptr<QTemporaryDir> dir_;
    bool made_ = false;
};
