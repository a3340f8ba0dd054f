// A picture that a layout names is looked for inside the drive table only:
// a layout made by someone else cannot bring any picture of the machine into
// the cover, nor into the properties dialog's preview of it.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "os/paths.h"
#include "report/render.h"
#include "report/report.h"
#include "runtime/os/os_fixture.h"
#include "ui/pictures.h"

namespace {

class PicturePaths : public OsTest {
protected:
    void SetUp() override
    {
        OsTest::SetUp();
        ASSERT_TRUE(outside_.isValid());
        ASSERT_TRUE(elsewhere_.isValid());
        mkdir("pics");
        mkdir("work/deep");
        ASSERT_TRUE(red().save(QString::fromStdString(host("pics/a.png"))));
        outsidePicture = QDir(outside_.path()).filePath("outside.png").toStdString();
        ASSERT_TRUE(red().save(QString::fromStdString(outsidePicture)));
        rt::report::clearPictureCache();
    }
    void TearDown() override
    {
        rt::report::clearPictureCache();
        OsTest::TearDown();
    }

    static QImage red()
    {
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(Qt::red);
        return img;
    }

    // The 8 cm cover at 100 %: the front frame's centre lies at (150, 300),
    // the back frame's at (450, 300).
    static QImage painted(const rt::ReportView& v)
    {
        QImage img(700, 400, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        rt::report::paint(p, v, rt::report::Target{1.0, {}, {}, false});
        return img;
    }

    // Whether the cover shows the picture in its front frame (else the frame
    // stays empty), and whether the properties dialog's preview shows it;
    // both must agree with what pictureReadable tells beforehand.
    bool drawn(const std::string& name)
    {
        rt::ReportView v;
        v.setDataObject("d_8cm");
        v.InsertRow(0);
        v.Object("pic_face")["filename"] = name;
        const bool onCover = QColor(painted(v).pixel(150, 300)) == QColor(Qt::red);
        EXPECT_EQ(rt::report::pictureReadable(name), onCover) << name;
        EXPECT_EQ(!rt::ui::loadPicture(name).isNull(), onCover) << name;
        return onCover;
    }

    std::string outsidePicture; // a host file in no drive but C:, the whole disk
    QTemporaryDir elsewhere_;   // a current folder on C:

private:
    QTemporaryDir outside_;
};

} // namespace

TEST_F(PicturePaths, OnlyPathsInsideTheDriveTableAreDrawn)
{
    struct Case {
        const char* current; // the current folder; "" for `elsewhere_`, on C:
        std::string name;
        bool drawn;
    };
    const std::string outsideWin = rt::os::toWindowsPath(outsidePicture); // "C:\tmp\...\outside.png"
    ASSERT_EQ(outsideWin.rfind("C:\\", 0), 0u);
    const std::string outsideFromRoot = outsideWin.substr(3);
    const std::string climbs = "..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\";
    const std::vector<Case> cases = {
        // Drive paths, as the file dialog gives them.
        {"D:\\work\\deep", "D:\\pics\\a.png", true},
        {"D:\\work\\deep", "d:/pics/a.png", true},
        {"D:\\work\\deep", "D:\\pics/A.PNG", true},
        {"D:\\work\\deep", "D:\\..\\..\\pics\\a.png", true}, // ".." stays at D:'s root
        {"D:\\work\\deep", "Q:\\pics\\a.png", false},         // no such drive
        // Relative names, from the current folder.
        {"D:\\work\\deep", "..\\..\\pics\\a.png", true},
        {"D:\\work\\deep", "../..\\pics/./a.png", true},
        {"D:\\work\\deep", "D:..\\..\\pics\\a.png", true},
        {"D:\\pics", "a.png", true},
        // Relative names that climb above the drive's root.
        {"D:\\work\\deep", "..\\..\\..\\pics\\a.png", false},
        {"D:\\work\\deep", "D:..\\..\\..\\pics\\a.png", false},
        {"", climbs + outsideFromRoot, false},
        // Names without a drive: host paths, UNC names, a root of whichever
        // drive is current.
        {"", outsidePicture, false},
        {"", "\\" + outsideFromRoot, false},
        {"D:\\work\\deep", "/pics/a.png", false},
        {"D:\\work\\deep", "\\pics\\a.png", false},
        {"D:\\work\\deep", "\\\\server\\share\\pics\\a.png", false},
        {"D:\\work\\deep", "//server/share/pics/a.png", false},
        {"D:\\work\\deep", "", false},
        // What a drive reaches is the drive table's choice: C: is the whole
        // disk unless the table says otherwise.
        {"", outsideWin, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.current) + " | " + c.name);
        if (*c.current)
            ASSERT_TRUE(rt::os::setCurrentFolder(c.current));
        else
            ASSERT_TRUE(QDir::setCurrent(elsewhere_.path()));
        EXPECT_EQ(drawn(c.name), c.drawn);
    }
}

TEST_F(PicturePaths, ALayoutFileNamingAHostPictureOpensWithTheEmptyFrame)
{
    ASSERT_TRUE(QDir::setCurrent(elsewhere_.path()));
    rt::ReportView saved;
    saved.setDataObject("d_8cm");
    saved.InsertRow(0);
    saved.Object("pic_face")["filename"] = outsidePicture;
    saved.Object("pic_back")["filename"] = "D:\\pics\\a.png";
    ASSERT_EQ(saved.SaveAs("D:\\cover.rvr", rt::SaveAsType::ReportFile, false), 1);

    rt::ReportView opened;
    opened.setDataObject("D:\\cover.rvr");
    ASSERT_EQ(opened.loadStatus(), rt::LoadStatus::Loaded) << opened.loadError();
    const QImage img = painted(opened);
    EXPECT_EQ(QColor(img.pixel(150, 300)), QColor(Qt::white)); // the front frame stays empty
    EXPECT_EQ(QColor(img.pixel(450, 300)), QColor(Qt::red));   // the drive path on the back shows
}
