#include "browser/html_browser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QStringDecoder>

#include "os/paths.h"
#include "os/text_encoding.h"

namespace rt::browser {

namespace {

// Larger files are not shown: the view lays out the whole document at once.
constexpr qint64 kLargestPage = 16 * 1024 * 1024;

QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

QString page(const QString& title, const QString& body)
{
    return "<html><head><meta charset=\"utf-8\"><title>" + escaped(title) + "</title></head><body>" + body
        + "</body></html>";
}

QString errorPage(const QString& title, const QString& text)
{
    return page(title, "<h2>" + escaped(title) + "</h2><p>" + escaped(text) + "</p>");
}

QString href(const QString& localPath)
{
    return escaped(QUrl::fromLocalFile(localPath).toString(QUrl::FullyEncoded));
}

// Text files as every other text the runtime reads (os/text_encoding.h).
QString decodeText(const QByteArray& bytes)
{
    return QString::fromStdString(os::decodeText(bytes.toStdString()));
}

// An HTML file names its encoding in a meta tag or a byte-order mark;
// without one it is decoded like any other text.
QString decodeHtml(const QByteArray& bytes)
{
    static const QRegularExpression declared(R"(<meta[^>]+charset\s*=)", QRegularExpression::CaseInsensitiveOption);
    if (bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")
        || declared.match(QString::fromLatin1(bytes.left(4096))).hasMatch()) {
        QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
        if (decoder.isValid())
            return decoder(bytes);
    }
    return decodeText(bytes);
}

bool isHtmlFile(const QFileInfo& info)
{
    const QString suffix = info.suffix().toLower();
    return suffix == "htm" || suffix == "html" || suffix == "xhtml" || suffix == "shtml";
}

bool isUnder(const QString& path, const QString& root)
{
    if (root.isEmpty())
        return false;
    return path == root || path.startsWith(root.endsWith('/') ? root : root + '/');
}

QString folderListing(const QString& folder)
{
    QDir dir(folder);
    const QString shown = QDir::toNativeSeparators(dir.absolutePath());
    QString body = "<h3>" + escaped(shown) + "</h3><p>";
    QDir up(dir);
    if (up.cdUp() && up.absolutePath() != dir.absolutePath())
        body += "<a href=\"" + href(up.absolutePath()) + "\">[..]</a><br>";
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::DirsFirst | QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries) {
        // A name holding a backslash cannot be written as a program path.
        if (entry.fileName().contains('\\'))
            continue;
        const QString name = entry.isDir() ? "[" + entry.fileName() + "]" : entry.fileName();
        body += "<a href=\"" + href(entry.absoluteFilePath()) + "\">" + escaped(name) + "</a><br>";
    }
    body += "</p>";
    return page(shown, body);
}

} // namespace

HtmlBrowser::HtmlBrowser(QWidget* parent) : QTextBrowser(parent)
{
    // Links are followed here, never handed to the desktop's own browser.
    setOpenExternalLinks(false);
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { setSource(url); });
    // The signal comes before source() changes; the page is already shown.
    connect(this, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
        emit locationChanged(url.toString());
        emit titleChanged(titleOf(url));
    });
}

namespace {
// A program path as a host file; a path on no known drive becomes a name that
// cannot exist, so it shows the error page instead of some other folder.
QString localFile(const QString& programPath)
{
    const std::string host = os::hostPathFor(programPath.toStdString());
    if (host.empty())
        return QStringLiteral("/nonexistent:/") + QString(programPath).replace('\\', '/');
    return QString::fromStdString(host);
}
} // namespace

QUrl HtmlBrowser::urlForAddress(const String& address)
{
    const QString text = QString::fromStdString(address).trimmed();
    if (text.isEmpty())
        return {};
    static const QRegularExpression drive(R"(^[A-Za-z]:([\\/]|$))");
    if (drive.match(text).hasMatch() || text.startsWith('/')
        || (text.startsWith('\\') && !text.startsWith("\\\\")))
        return QUrl::fromLocalFile(localFile(text));
    if (text.startsWith("\\\\")) // a share on another machine
        return QUrl("file:" + QString(text).replace('\\', '/'));

    static const QRegularExpression scheme(R"(^[A-Za-z][A-Za-z0-9+.\-]+:)");
    if (scheme.match(text).hasMatch()) {
        const QUrl url(text);
        if (url.scheme().compare("file", Qt::CaseInsensitive) != 0 || !(url.host().isEmpty() || url.host() == "localhost"))
            return url;
        // file:///C:/help/index.htm names a program path.
        QString local = url.toLocalFile();
        if (local.size() >= 3 && local[0] == '/' && local[2] == ':')
            local.remove(0, 1);
        return QUrl::fromLocalFile(localFile(local));
    }
    return QUrl::fromLocalFile(localFile(text));
}

void HtmlBrowser::Navigate(const String& address)
{
    const QUrl url = urlForAddress(address);
    if (url.isEmpty())
        return;
    // Asking again for the page shown reads it again, as a fresh navigation.
    if (url == source())
        reload();
    else
        setSource(url);
}

void HtmlBrowser::GoBack()
{
    backward();
}

void HtmlBrowser::GoForward()
{
    forward();
}

void HtmlBrowser::Refresh()
{
    reload();
}

String HtmlBrowser::LocationURL() const
{
    return source().toString().toStdString();
}

String HtmlBrowser::LocationName() const
{
    return titleOf(source()).toStdString();
}

QString HtmlBrowser::titleOf(const QUrl& url) const
{
    const QString title = documentTitle();
    if (!title.isEmpty())
        return title;
    return url.isLocalFile() ? QFileInfo(url.toLocalFile()).fileName() : url.toString();
}

void HtmlBrowser::doSetSource(const QUrl& name, QTextDocument::ResourceType)
{
    // Every page this browser shows is HTML: text files and listings are
    // turned into HTML before they are shown.
    QTextBrowser::doSetSource(name.isRelative() ? source().resolved(name) : name, QTextDocument::HtmlResource);
}

QVariant HtmlBrowser::loadResource(int type, const QUrl& name)
{
    if (type == QTextDocument::HtmlResource) {
        current_ = name;
        root_.clear();
        return pageFor(name);
    }
    return localResource(name.isRelative() ? current_.resolved(name) : name);
}

QString HtmlBrowser::pageFor(const QUrl& url)
{
    const QString address = url.toString();
    const bool local = url.scheme() == "file" && (url.host().isEmpty() || url.host() == "localhost");
    if (!local) {
        static const QStringList network{"http", "https", "ftp", "file"};
        if (network.contains(url.scheme().toLower()))
            return errorPage("Network address not opened",
                             "This browser shows local files and folders only; " + address + " was not opened.");
        return errorPage("Address cannot be opened", address + " is not the address of a local file or folder.");
    }

    const QFileInfo info(url.toLocalFile());
    const QString shown = QDir::toNativeSeparators(info.absoluteFilePath());
    if (!info.exists())
        return errorPage("Page not found", "The file or folder " + shown + " does not exist.");
    if (info.isDir()) {
        if (!info.isReadable() || !info.isExecutable())
            return errorPage("Folder cannot be opened", "The folder " + shown + " cannot be read.");
        root_ = info.canonicalFilePath();
        return folderListing(info.absoluteFilePath());
    }
    if (info.size() > kLargestPage)
        return errorPage("File too large", "The file " + shown + " is too large to be shown.");

    QFile file(info.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return errorPage("File cannot be opened", "The file " + shown + " cannot be read.");
    const QByteArray bytes = file.readAll();
    root_ = info.canonicalPath();
    if (isHtmlFile(info))
        return decodeHtml(bytes);
    if (!QImageReader::imageFormat(info.absoluteFilePath()).isEmpty())
        return page(info.fileName(), "<img src=\"" + href(info.absoluteFilePath()) + "\">");
    if (bytes.left(8192).contains('\0')) {
        root_.clear();
        return errorPage("File cannot be shown",
                         "The file " + shown + " is neither a page, a text nor a picture that this browser can show.");
    }
    return page(info.fileName(), "<pre>" + escaped(decodeText(bytes)) + "</pre>");
}

QVariant HtmlBrowser::localResource(const QUrl& url) const
{
    // A refused resource is answered with no bytes: an empty answer would let
    // the document read the file itself.
    const QVariant refused = QByteArray();
    if (url.scheme() == "data")
        return {}; // inline data: the document decodes it
    if (url.scheme() != "file" || !(url.host().isEmpty() || url.host() == "localhost"))
        return refused;
    const QFileInfo info(url.toLocalFile());
    const QString path = info.canonicalFilePath(); // empty when missing
    if (path.isEmpty() || !info.isFile() || !isUnder(path, root_) || info.size() > kLargestPage)
        return refused;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refused;
    return file.readAll();
}

} // namespace rt::browser
