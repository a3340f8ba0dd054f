// The help pages shipped in the program folder: every page, picture and
// style sheet they name lies inside the help folder, where the browser
// takes them from.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

TEST(HelpFiles, EveryNamedFileIsThereInsideTheHelpFolder)
{
    const QDir help(QDir::current().filePath("help"));
    ASSERT_TRUE(help.exists("index.htm"));
    const QStringList pages = help.entryList({"*.htm"}, QDir::Files);
    ASSERT_GE(pages.size(), 8);
    const QRegularExpression link(R"((?:src|href)="([^"#:]+)(?:#[^"]*)?")");
    int named = 0;
    for (const QString& page : pages) {
        QFile f(help.filePath(page));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << page.toStdString();
        const QString text = QString::fromUtf8(f.readAll());
        for (auto it = link.globalMatch(text); it.hasNext();) {
            const QString target = it.next().captured(1);
            ++named;
            SCOPED_TRACE(page.toStdString() + " -> " + target.toStdString());
            const QFileInfo file(help.filePath(target));
            EXPECT_TRUE(file.isFile());
            EXPECT_TRUE(file.canonicalFilePath().startsWith(help.canonicalPath() + "/"));
        }
    }
    EXPECT_GT(named, 40);
}

} // namespace
