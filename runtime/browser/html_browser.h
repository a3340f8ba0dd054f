#pragma once
// The embedded HTML browser: shows local HTML and text files, pictures and
// generated folder listings. It never reaches the network: a web address,
// a missing file or a file it cannot show gives an error page of its own.
#include <QTextBrowser>
#include <QUrl>

#include "core/types.h"

namespace rt::browser {

class HtmlBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit HtmlBrowser(QWidget* parent = nullptr);

    // Shows an address: a Windows path ("C:\help\index.htm", "\help",
    // relative to the current folder), a file: URL, or anything else, which
    // is refused with an error page. Blank addresses are ignored.
    void Navigate(const String& address);
    void GoBack();
    void GoForward();
    void Refresh();
    // Pages load at once, so there is never a load to stop.
    void Stop() {}

    // The URL shown and the page's title (or the file or folder name).
    String LocationURL() const;
    String LocationName() const;

    // The URL Navigate shows for an address (empty for a blank one).
    static QUrl urlForAddress(const String& address);

signals:
    void titleChanged(const QString& title);
    void locationChanged(const QString& location);

protected:
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;
    QVariant loadResource(int type, const QUrl& name) override;

private:
    QString pageFor(const QUrl& url);
    QVariant localResource(const QUrl& url) const;
    QString titleOf(const QUrl& url) const;

    QUrl current_;     // the page being shown, for relative resources
    QString root_;     // pictures and style sheets load only from this tree
};

} // namespace rt::browser
