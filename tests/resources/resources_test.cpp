// The program folder's pictures, icons and help pages: present under the names
// the program asks for, readable, and of the sizes its windows are laid out for.
// Tests run in the program folder, so the paths are relative to it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <QSize>
#include <QString>

namespace {

struct Picture {
    const char* path;
    int width;
    int height;
};

TEST(ProgramPictures, LoadAtTheSizesTheWindowsAreLaidOutFor)
{
    const Picture pictures[] = {
        {"tvz1_logo.jpg", 325, 230},  // start and about windows
        {"titlebar.jpg", 632, 65},    // title band of the main window
        {"5inchCD.jpg", 128, 128},    // disc types
        {"3inchCD.jpg", 128, 128},
        {"callcard.jpg", 128, 128},
        {"DVD.jpg", 128, 128},
        {"1STDOWN.JPG", 32, 32},      // placeholder step tab
        {"corner.bmp", 18, 18},       // status strip corner
        {"img/folder.bmp", 16, 16},   // folder tree and list view
        {"img/foldopen.bmp", 16, 16},
    };
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.path);
        ASSERT_TRUE(QFile::exists(p.path));
        const QImage image(p.path);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(p.width, p.height));
    }
}

TEST(ProgramPictures, FolderBitmapsKeepTheListMaskColourInTheirCorners)
{
    // The lists draw these bitmaps with silver as the transparent colour.
    for (const char* path : {"img/folder.bmp", "img/foldopen.bmp"}) {
        SCOPED_TRACE(path);
        const QImage image(path);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.pixelColor(0, 0).rgb(), qRgb(192, 192, 192));
        EXPECT_EQ(image.pixelColor(15, 0).rgb(), qRgb(192, 192, 192));
    }
}

TEST(ProgramIcons, EveryIconHoldsTransparentSmallAndLargeImages)
{
    const char* icons[] = {
        // caption buttons, list buttons and print buttons, under "\ico\"
        "ico/exit.ico", "ico/minimize.ico", "ico/print.ico", "ico/PrintSetup.ico",
        "ico/top.ico", "ico/up.ico", "ico/down.ico", "ico/bottom.ico",
        "ico/left.ico", "ico/right.ico", "ico/allleft.ico", "ico/allright.ico",
        // pictures named without a folder: step tabs and list pictures
        "tab1.ico", "tab2.ico", "tab3.ico", "Tab4.ico", "tab5.ico", "tab6.ico", "tab8.ico",
        "folder1.ico", "File.ico", "Govermen.ico", "music.ico",
    };
    for (const char* path : icons) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(QFile::exists(path));
        QImageReader reader(path);
        ASSERT_TRUE(reader.canRead());
        QSet<int> sides;
        for (int i = 0; i < reader.imageCount(); ++i) {
            ASSERT_TRUE(reader.jumpToImage(i));
            const QImage image = reader.read();
            ASSERT_FALSE(image.isNull());
            EXPECT_EQ(image.width(), image.height());
            EXPECT_TRUE(image.hasAlphaChannel());
            // A corner pixel is see-through, so the icon sits on any face.
            EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
            sides.insert(image.width());
        }
        EXPECT_TRUE(sides.contains(16));
        EXPECT_TRUE(sides.contains(32));
    }
}

TEST(HelpPages, IndexExistsAndEveryLinkAndPictureOfEveryPageResolves)
{
    ASSERT_TRUE(QFile::exists("help/index.htm"));
    const QDir help("help");
    const QStringList pages = help.entryList({"*.htm"}, QDir::Files);
    ASSERT_GE(pages.size(), 2);
    const QRegularExpression ref(R"re((?:href|src)\s*=\s*"([^"#]+)")re", QRegularExpression::CaseInsensitiveOption);
    QSet<QString> reached;
    for (const QString& page : pages) {
        SCOPED_TRACE(page.toStdString());
        QFile file(help.filePath(page));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(text.contains("<title>"));
        for (auto it = ref.globalMatch(text); it.hasNext();) {
            const QString target = it.next().captured(1);
            EXPECT_TRUE(QFileInfo::exists(help.filePath(target))) << target.toStdString();
            reached.insert(QFileInfo(help.filePath(target)).fileName());
        }
    }
    // Every page can be reached from some page.
    for (const QString& page : pages) {
        if (page != "index.htm") {
            EXPECT_TRUE(reached.contains(page)) << page.toStdString();
        }
    }
}

// Save is offered only after a layout file was opened (Save As leaves it
// greyed out); the pages that speak of it say so and promise no more.
TEST(HelpPages, SaveIsDescribedAsTheDesignerOffersIt)
{
    struct Page {
        const char* file;
        const char* says;
    };
    const Page pages[] = {
        {"help/cover.htm", "<b>Save</b> can be used once you have opened a layout file"},
        {"help/helpstep.htm", "after an Open, Save writes to that file"},
    };
    for (const Page& p : pages) {
        SCOPED_TRACE(p.file);
        QFile file(p.file);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll()).simplified();
        EXPECT_TRUE(text.contains(QString::fromUtf8(p.says)));
        EXPECT_FALSE(text.contains("the file you opened or saved last"));
        EXPECT_FALSE(text.contains("its layout file; Save writes to that file"));
    }
}

} // namespace
