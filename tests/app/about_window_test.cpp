// The about window: its report, its shape and its clicks, dispatched by the
// name of the object under the pointer.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "app/about_addresses.h"
#include "app/w_about.h"
#include "os/url_handler.h"
#include "runtime/ui/ui_support.h"
#include "support/shots.h"
#include "win32/window_target.h"

namespace {

// Converts report units to viewport pixels by scaling x by 7/32 and y by 1/4, truncating toward
// zero; for example, pixel(100, 785) gives (21, 196) and pixel(1000, 760) gives (218, 190).
QPoint pixel(double ux, double uy)
{
    return QPoint(int(ux * 7.0 / 32.0), int(uy / 4.0));
}

class AboutWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every address the window asks the desktop to open is recorded instead of launched, so
        // the link test can compare them in click order; the old opener is kept for TearDown.
        previous_ = rt::os::setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        rt::Open(w_about);
        ASSERT_NE(w_about, nullptr);
        // Clicks go to the report's viewport, the widget that receives the mouse events, not to
        // the window itself.
        viewport = w_about->dw_1->reportWidget()->viewport();
    }
    void TearDown() override
    {
        // The logo click closes the window and leaves w_about null, so closing it again is
        // guarded.
        if (w_about)
            rt::Close(w_about);
        uitest::settle();
        // The recording opener is swapped out only after pending events have run, so nothing
        // queued still reaches it.
        rt::os::setUrlOpener(previous_);
    }
    std::vector<std::string> opened;
    QWidget* viewport = nullptr;

private:
    rt::os::UrlOpener previous_;
};

TEST_F(AboutWindowTest, ShowsTheLogoReportInTheShapeOfTheLogo)
{
    EXPECT_EQ(w_about->dw_1->loadStatus(), rt::LoadStatus::Loaded);
    EXPECT_EQ(w_about->dw_1->RowCount(), 1);
    EXPECT_EQ(w_about->dw_1->Describe("t_version.text"), "Version 1.0.0.1\r\nBuild 2006-01-10\r\nCD and DVD covers made easy");
    EXPECT_EQ(w_about->dw_1->Describe("t_homepage.text"), kHomePageAddress);
    EXPECT_EQ(w_about->dw_1->Describe("t_email.pointer"), "HyperLink!");

    std::optional<QRegion> region = rt::win32::windowFromHandle(w_about->Handle())->windowRegion();
    ASSERT_TRUE(region.has_value());
    // The logo shows: its navy band at the bottom is far from the grey background.
    const QImage shot = w_about->widget()->grab().toImage();
    shot.save(testsupport::shotPath("about_window.png"));
    // At (160, 215) blue must exceed red, which holds for the navy band and fails for a grey
    // pixel, where the channels are equal.
    EXPECT_GT(qBlue(shot.pixel(160, 215)), qRed(shot.pixel(160, 215)));
    struct Case { int x, y; bool inside; const char* what; };
    // Points are in window pixels; each names the part of the logo outline it probes, so a failure
    // reports which part moved.
    for (const Case& c : {Case{5, 5, false, "top-left corner"}, Case{140, 3, true, "top of the large bulge"},
                          Case{300, 10, false, "above the rectangle on the right"}, Case{163, 200, true, "body"},
                          Case{0, 231, false, "rounded bottom-left corner"}, Case{325, 100, true, "right edge"}})
        EXPECT_EQ(region->contains(QPoint(c.x, c.y)), c.inside) << c.what;
}

TEST_F(AboutWindowTest, LinksOpenTheirTargetsAndLeaveItOpenWhileTheLogoClosesIt)
{
    // The first two clicks hit text that is not a link and must open nothing; only the home page
    // and mail address reach the opener, in that order.
    uitest::click(viewport, pixel(1000, 760)); // the version text: nothing
    uitest::click(viewport, pixel(100, 720));  // the empty column: nothing
    uitest::click(viewport, pixel(100, 785));  // the home page
    uitest::click(viewport, pixel(100, 860));  // the mail address
    uitest::settle();
    EXPECT_EQ(opened, (std::vector<std::string>{kHomePageAddress, "mailto:" + kSupportMailAddress}));
    ASSERT_NE(w_about, nullptr);

    // The logo itself closes the window, which is why the links are checked first, while it is
    // still open.
    uitest::click(viewport, pixel(700, 300)); // the logo
    uitest::settle();
    EXPECT_EQ(w_about, nullptr);
}

} // namespace
