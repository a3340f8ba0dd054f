/*
 * Checks an address with QUrl in strict mode, then passes it to the opener held in a
 * function-local static or, when that is empty, to QDesktopServices.
 */
#include "os/url_handler.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace rt::os {

namespace {

UrlOpener& installedOpener()
{
    static UrlOpener opener;
    return opener;
}

} // namespace

bool openUrlWithDesktop(const std::string& url)
{
    QUrl parsed(QString::fromStdString(url), QUrl::StrictMode);
    // Relative addresses, such as "index.html" with no scheme, are refused before any opener sees
    // them.
    if (url.empty() || !parsed.isValid() || parsed.isRelative())
        return false;
    if (installedOpener())
        return installedOpener()(url);
    return QDesktopServices::openUrl(parsed);
}

UrlOpener setUrlOpener(UrlOpener opener)
{
    UrlOpener previous = std::move(installedOpener());
    installedOpener() = std::move(opener);
    return previous;
}

} // namespace rt::os
