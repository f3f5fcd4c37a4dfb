// Where the help pages are found: the data directory's own copy wins, else the installed or
// source copy; topics by file name, keywords by the anchors in the pages.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <cstdint>
#include <functional>

#include "HelpSystem.h"

namespace rg {

// Opens an address outside the program (the default browser); false when
// that failed.
using UrlOpener = std::function<bool(const QUrl&)>;

// Opens the address with the desktop's default application.
bool OpenWithDesktop(const QUrl& url);

// The version this platform layer reports: the NT family, version 6.2,
// build 9200, as current systems report it to programs without a
// compatibility manifest. So the HTML help is used.
std::uint32_t PlatformVersion();

// The folders searched for help pages, in order: the current (data)
// directory, beside the installed program (../share/rautengitter/help),
// then the source tree's data/help.
QStringList HelpDirectories();

// The absolute path of the readable page with that file name in the first
// folder that has one; empty when none has.
QString FindHelpPage(const QString& name, const QStringList& directories);

// The page that holds the anchor of the keyword (<a name="keyword"> or
// id="keyword"), searching the pages of each folder in name order; empty
// when no page has it.
QString FindKeywordPage(const QString& keyword, const QStringList& directories);

// The start page of the help for a browser: "index.htm", else
// "Übersicht.htm"; an empty URL when neither is found.
QUrl HelpIndexUrl(const QStringList& directories);

} // namespace rg
