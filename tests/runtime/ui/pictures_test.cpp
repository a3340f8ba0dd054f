/*
 * Checks that a Windows path (drive letter, backslashes, any letter case) finds the real file on
 * disk, that a missing or empty name gives an empty path, and that a mask colour turns matching
 * pixels transparent while other pixels stay as they are.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include "ui/pictures.h"

namespace {

TEST(Pictures, FoundByWindowsPathInAnyLetterCaseWithTheMaskColourCleared)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkdir("Ico");
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(QColor(192, 192, 192));
    img.setPixel(1, 1, qRgb(255, 0, 0));
    ASSERT_TRUE(img.save(dir.path() + "/Ico/TVZ1_Logo.BMP", "BMP"));

    QString windowsPath = "C:" + QDir::toNativeSeparators(dir.path()).replace('/', '\\');
    std::string name = (windowsPath + "\\ico\\tvz1_logo.bmp").toStdString();
    EXPECT_EQ(rt::ui::findPictureFile(name), dir.path() + "/Ico/TVZ1_Logo.BMP");
    EXPECT_TRUE(rt::ui::findPictureFile(windowsPath.toStdString() + "\\ico\\missing.bmp").isEmpty());
    EXPECT_TRUE(rt::ui::findPictureFile("").isEmpty());

    // 0x00C0C0C0 is the fill colour (192, 192, 192), so the corner pixel becomes transparent and
    // the red pixel keeps its colour.
    QImage masked = rt::ui::loadPicture(name, 0x00C0C0C0).toImage();
    ASSERT_EQ(masked.size(), QSize(4, 4));
    EXPECT_EQ(qAlpha(masked.pixel(0, 0)), 0);
    EXPECT_EQ(masked.pixelColor(1, 1), QColor(255, 0, 0));
    QImage plain = rt::ui::loadPicture(name).toImage();
    EXPECT_EQ(plain.pixelColor(0, 0), QColor(192, 192, 192));
}

} // namespace
