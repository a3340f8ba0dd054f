// Pictures that the program names without a folder are its own files: they
// show from the program folder whatever folder the user has made current
// (browsing folders makes each listed folder the current one), as its layout
// definitions load whatever drive that folder is on.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "os/paths.h"
#include "report/render.h"
#include "report/report.h"
#include "runtime/os/os_fixture.h"
#include "ui/pictures.h"

namespace {

class ProgramPictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = QDir::currentPath();
        ASSERT_TRUE(elsewhere.isValid());
        ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
        rt::report::clearPictureCache();
    }
    void TearDown() override
    {
        QDir::setCurrent(saved_);
        rt::report::clearPictureCache();
    }
    static QString canonical(const std::string& path) { return QFileInfo(QString::fromStdString(path)).canonicalFilePath(); }

    QTemporaryDir elsewhere;

private:
    QString saved_;
};

} // namespace

TEST_F(ProgramPictures, ANameWithoutAFolderIsFoundInTheProgramFolder)
{
    // The title band's picture lies in the program folder only.
    const QString inProgram = QFileInfo(QDir(QCoreApplication::applicationDirPath()).filePath("titlebar.jpg")).canonicalFilePath();
    ASSERT_FALSE(inProgram.isEmpty());
    EXPECT_EQ(canonical(rt::os::findProgramFile("titlebar.jpg")), inProgram);
    EXPECT_EQ(canonical(rt::os::findProgramFile("TITLEBAR.JPG")), inProgram);
    EXPECT_EQ(QFileInfo(rt::ui::findPictureFile("titlebar.jpg")).canonicalFilePath(), inProgram);
    EXPECT_FALSE(rt::ui::loadPicture("titlebar.jpg").isNull());
    EXPECT_TRUE(rt::report::pictureReadable("titlebar.jpg"));
}

TEST_F(ProgramPictures, TheCurrentFolderComesFirstAndAPathNamesOnlyItsOwnPlace)
{
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(elsewhere.filePath("titlebar.jpg"), "JPG"));
    EXPECT_EQ(canonical(rt::os::findProgramFile("titlebar.jpg")),
              QFileInfo(elsewhere.filePath("titlebar.jpg")).canonicalFilePath());
    EXPECT_EQ(rt::ui::loadPicture("titlebar.jpg").size(), QSize(8, 8));

    for (const char* name : {"\\nowhere\\titlebar.jpg", "C:\\nowhere\\titlebar.jpg", "missing.jpg", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(rt::os::findProgramFile(name), "");
        EXPECT_FALSE(rt::report::pictureReadable(name));
    }
}

namespace {

class ProgramFilesFromAnotherDrive : public OsTest {};

} // namespace

TEST_F(ProgramFilesFromAnotherDrive, LayoutsAndPicturesAreFoundWhateverDriveIsCurrent)
{
    // The user has browsed to a folder on a drive of their own.
    mkdir("music");
    ASSERT_TRUE(rt::os::setCurrentFolder("D:\\music"));
    rt::ReportView v;
    v.setDataObject("d_12cm");
    EXPECT_EQ(v.loadStatus(), rt::LoadStatus::Loaded) << v.loadError();
    EXPECT_TRUE(rt::report::pictureReadable("titlebar.jpg"));
    EXPECT_FALSE(rt::ui::loadPicture("titlebar.jpg").isNull());
}
