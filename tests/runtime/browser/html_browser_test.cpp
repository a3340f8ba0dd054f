/*
 * Tests the HtmlBrowser widget through a fixture that writes files into a temporary folder and
 * reads back the shown document's plain text, anchors and pictures. The tests navigate by Windows
 * paths, file URLs, folder listings and failing addresses. They check the location name and URL,
 * the title and location signals, history, relative resources and the fallback for text that is
 * not UTF-8. Links are followed by press and release events sent to the viewport, as a user's
 * click arrives. A last test goes through the component factory and the late-bound calls, which
 * create the browser by name or class id and throw rt::RuntimeError on calls they do not accept.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTextCursor>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>

#include <memory>

#include "browser/component.h"
#include "browser/html_browser.h"
#include "core/object.h"

using rt::browser::HtmlBrowser;

namespace {

class BrowserTest : public ::testing::Test {
protected:
    // Each test gets a fresh folder, deleted together with its files when the fixture goes.
    QTemporaryDir dir;
    HtmlBrowser browser;

    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }

    // Parent folders are made first, so names such as "docs/sub/page.htm" can be written directly;
    // a failed open ends only this helper, and the test goes on.
    void write(const QString& name, const QByteArray& bytes)
    {
        QDir(dir.path()).mkpath(QFileInfo(path(name)).path());
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // The Windows form of a host path, as the program passes it.
    static std::string windowsPath(const QString& hostPath)
    {
        // Prefixes a drive and turns the slashes, so "/tmp/x/help/index.htm" becomes
        // "C:\tmp\x\help\index.htm".
        return "C:" + QString(hostPath).replace('/', '\\').toStdString();
    }

    QString text() const { return browser.toPlainText(); }

    // The href of every link of the page.
    QStringList links() const
    {
        QStringList found;
        // Walks every fragment of every block, so a link whose text is split into several
        // formatted fragments is listed once per fragment.
        for (QTextBlock b = browser.document()->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isAnchor())
                    found << it.fragment().charFormat().anchorHref();
        return found;
    }

    // A click on the page's first link, as the user makes it.
    void clickFirstLink()
    {
        // Shown with a size so the document is laid out and cursorRect gives real viewport
        // positions.
        browser.resize(400, 300);
        browser.show();
        for (QTextBlock b = browser.document()->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isAnchor()) {
                    QTextCursor c(browser.document());
                    // After the link's first character; the cursor rectangle's centre moved 2
                    // pixels left lies on that character and not on the gap before it.
                    c.setPosition(it.fragment().position() + 1);
                    const QPointF at = browser.cursorRect(c).center() - QPointF(2, 0);
                    QMouseEvent press(QEvent::MouseButtonPress, at, browser.viewport()->mapToGlobal(at),
                                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
                    QMouseEvent release(QEvent::MouseButtonRelease, at, browser.viewport()->mapToGlobal(at),
                                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
                    // Sent synchronously, press then release at the same point, with no button
                    // held in the release, which a click on a link needs.
                    QApplication::sendEvent(browser.viewport(), &press);
                    QApplication::sendEvent(browser.viewport(), &release);
                    return;
                }
        // Reached only when no fragment is an anchor; FAIL records the failure and returns from
        // this helper.
        FAIL() << "no link on the page";
    }

    // Whether the page's first picture was loaded (a missing one has no size).
    bool pictureLoaded() const
    {
        for (QTextBlock b = browser.document()->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat()) {
                    const QString name = it.fragment().charFormat().toImageFormat().name();
                    // The document may hold the picture as an image or as raw bytes, so both forms
                    // are tried.
                    const QVariant res = browser.document()->resource(QTextDocument::ImageResource, QUrl(name));
                    if (res.canConvert<QImage>() && !res.value<QImage>().isNull())
                        return true;
                    // Only the first picture is judged; a later one is never looked at.
                    return !QImage::fromData(res.toByteArray()).isNull();
                }
        return false;
    }
};

TEST_F(BrowserTest, ShowsHtmlByWindowsPathAndFileUrlWithTitleSignals)
{
    write("help/index.htm", "<html><head><title>Help Index</title></head><body><p>Welcome to the help</p></body></html>");
    QStringList titles, locations;
    QObject::connect(&browser, &HtmlBrowser::titleChanged, [&](const QString& t) { titles << t; });
    QObject::connect(&browser, &HtmlBrowser::locationChanged, [&](const QString& l) { locations << l; });

    // The Windows form of the path must reach the host file, and both signals must carry the new
    // state.
    browser.Navigate(windowsPath(path("help/index.htm")));
    EXPECT_TRUE(text().contains("Welcome to the help"));
    EXPECT_EQ(browser.LocationName(), "Help Index");
    EXPECT_EQ(browser.LocationURL(), QUrl::fromLocalFile(path("help/index.htm")).toString().toStdString());
    ASSERT_FALSE(titles.isEmpty());
    EXPECT_EQ(titles.last(), "Help Index");
    ASSERT_FALSE(locations.isEmpty());
    EXPECT_EQ(locations.last().toStdString(), browser.LocationURL());

    // The same page by file: URL, in host and in Windows form.
    browser.Navigate("file:///tmp/");
    browser.Navigate(QUrl::fromLocalFile(path("help/index.htm")).toString().toStdString());
    EXPECT_TRUE(text().contains("Welcome to the help"));
    browser.Navigate("file:///tmp/");
    browser.Navigate("file:///" + windowsPath(path("help/index.htm")).substr(0, 2) + path("help/index.htm").toStdString());
    EXPECT_TRUE(text().contains("Welcome to the help"));

    // Spaces around the address and a blank address.
    browser.Navigate("  " + windowsPath(path("help/index.htm")) + "  ");
    EXPECT_EQ(browser.LocationName(), "Help Index");
    // A blank address leaves the page shown as it was.
    browser.Navigate("   ");
    EXPECT_EQ(browser.LocationName(), "Help Index");
}

TEST_F(BrowserTest, FolderListingLinksEveryEntryAndTheLinksOpen)
{
    // The name holds markup characters so the listing must escape them in its text.
    write("docs/a <b>.txt", "plain & simple <text>");
    write("docs/sub/page.htm", "<p>inside</p>");
    write("docs/b.htm", "<p>bee</p>");
    browser.Navigate(windowsPath(path("docs")));

    EXPECT_TRUE(text().contains("[..]"));
    EXPECT_TRUE(text().contains("[sub]"));
    EXPECT_TRUE(text().contains("a <b>.txt")); // shown as text, not markup
    EXPECT_TRUE(text().contains("b.htm"));
    const QStringList hrefs = links();
    // Compared in fully encoded form, where the space and angle brackets of a name are
    // percent-encoded.
    EXPECT_TRUE(hrefs.contains(QUrl::fromLocalFile(path("docs/sub")).toString(QUrl::FullyEncoded)));
    EXPECT_TRUE(hrefs.contains(QUrl::fromLocalFile(path("docs/a <b>.txt")).toString(QUrl::FullyEncoded)));
    EXPECT_TRUE(hrefs.contains(QUrl::fromLocalFile(path("docs/b.htm")).toString(QUrl::FullyEncoded)));

    // A text file from the listing shows its text literally.
    browser.setSource(QUrl(QUrl::fromLocalFile(path("docs/a <b>.txt")).toString(QUrl::FullyEncoded)));
    EXPECT_TRUE(text().contains("plain & simple <text>"));
    EXPECT_EQ(browser.LocationName(), "a <b>.txt");

    // History steps back to the listing and forward to the text file again.
    browser.GoBack();
    EXPECT_TRUE(text().contains("[sub]"));
    browser.GoForward();
    EXPECT_TRUE(text().contains("plain & simple <text>"));
}

TEST_F(BrowserTest, RelativeLinksAndPicturesStayInTheLocalTree)
{
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    QDir(dir.path()).mkpath("site/img");
    ASSERT_TRUE(img.save(path("site/img/red.png")));
    ASSERT_TRUE(img.save(path("outside.png")));
    write("site/index.htm", "<a href=\"next.htm\">next</a> <img src=\"img/red.png\">");
    // The picture's "../" climbs out of the site folder, which the browser must refuse.
    write("site/next.htm", "<title>Next</title><p>second page</p><img src=\"../outside.png\">");

    browser.Navigate(windowsPath(path("site/index.htm")));
    EXPECT_TRUE(pictureLoaded());
    ASSERT_EQ(links().size(), 1);
    clickFirstLink();
    EXPECT_TRUE(text().contains("second page"));
    EXPECT_EQ(browser.LocationURL(), QUrl::fromLocalFile(path("site/next.htm")).toString().toStdString());
    // A picture above the page's folder is not loaded.
    EXPECT_FALSE(pictureLoaded());
}

TEST_F(BrowserTest, WhatCannotBeShownGivesAnErrorPage)
{
    // Bytes that are not text, so the file can be neither shown as a page nor as plain text.
    write("binary.dat", QByteArray("MZ\0\0\x01\x02", 6));
    struct Case {
        std::string address;
        const char* title;
    } cases[] = {
        {windowsPath(path("missing.htm")), "Page not found"},
        {"http://example.com/index.htm", "Network address not opened"},
        {"https://example.com/", "Network address not opened"},
        {"\\\\server\\share\\index.htm", "Network address not opened"},
        {"mailto:someone@example.com", "Address cannot be opened"},
        {windowsPath(path("binary.dat")), "File cannot be shown"},
    };
    for (const Case& c : cases) {
        browser.Navigate(c.address);
        EXPECT_EQ(browser.LocationName(), c.title) << c.address;
        EXPECT_TRUE(text().contains(c.title)) << c.address;
    }
    // A web link on a local page is not handed to any other program.
    write("links.htm", "<a href=\"http://example.com/\">away</a>");
    browser.Navigate(windowsPath(path("links.htm")));
    clickFirstLink();
    EXPECT_EQ(browser.LocationName(), "Network address not opened");
    // The error page keeps the requested address as its location.
    EXPECT_EQ(browser.LocationURL(), "http://example.com/");
}

TEST_F(BrowserTest, NavigatingThePageShownReadsItAgain)
{
    write("page.htm", "<p>first</p>");
    browser.Navigate(windowsPath(path("page.htm")));
    EXPECT_TRUE(text().contains("first"));
    // The same path rewritten: the second navigation must read the file again rather than keep the
    // first text.
    write("page.htm", "<p>second</p>");
    browser.Navigate(windowsPath(path("page.htm")));
    EXPECT_TRUE(text().contains("second"));
}

TEST_F(BrowserTest, TextThatIsNotUtf8IsReadAsGb18030)
{
    write("gbk.txt", QByteArray("\xC4\xE3\xBA\xC3")); // "你好" in GBK
    browser.Navigate(windowsPath(path("gbk.txt")));
    EXPECT_TRUE(text().contains(QString::fromUtf8("你好")));
}

TEST(BrowserComponent, CreatedByNameOrClassIdAndCalledLateBound)
{
    // Names differ in case, version suffix and braces, and each must give the browser.
    for (const char* name : {"Shell.Explorer.2", "shell.explorer", "{8856F961-340A-11D0-A96B-00C04FD705A2}",
                             "8856f961-340a-11d0-a96b-00c04fd705a2"}) {
        std::unique_ptr<QWidget> w(rt::browser::createComponent(name, nullptr));
        EXPECT_NE(qobject_cast<HtmlBrowser*>(w.get()), nullptr) << name;
    }
    EXPECT_EQ(rt::browser::createComponent("Some.Other.Control", nullptr), nullptr);

    QTemporaryDir dir;
    QFile f(QDir(dir.path()).filePath("t.htm"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<title>T</title>hello");
    f.close();
    std::unique_ptr<QWidget> w(rt::browser::createComponent("Shell.Explorer.2", nullptr));
    // The lowercase method name is accepted, with the host path given directly.
    rt::browser::invokeComponent(w.get(), "navigate", {f.fileName().toStdString()});
    EXPECT_EQ(rt::browser::invokeComponent(w.get(), "LocationName"), "T");
    // A call without its argument, a method the browser does not offer, and a widget that is no
    // browser each throw.
    EXPECT_THROW(rt::browser::invokeComponent(w.get(), "Navigate"), rt::RuntimeError);
    EXPECT_THROW(rt::browser::invokeComponent(w.get(), "Print"), rt::RuntimeError);
    QWidget plain;
    EXPECT_THROW(rt::browser::invokeComponent(&plain, "Navigate", {"x"}), rt::RuntimeError);
}

} // namespace
