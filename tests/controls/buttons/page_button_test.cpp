// The page button: a click on either drawn face runs the routine of the page
// that holds it, and the icon variant shows its icon from the program folder.
#include "app/globals.h"
#include "button_fixture.h"
#include "controls/buttons/page_button.h"

namespace buttontest {
namespace {

// The test window holds four page buttons, one flat and one gradient, each with and without an
// icon; each pair splits its clicks between of_ok and of_cancel, which only count.
struct w_page : rt::Window {
    template <class Base>
    struct counted : icon_button<w_page, Base> {
        using icon_button<w_page, Base>::icon_button;
        rt::ULong normalpic() const { return this->h_normalpic; }
    };
    page_button<w_page>* cb_flat = nullptr;
    page_button<w_page, uo_gradientfillbutton>* cb_grad = nullptr;
    counted<uo_imflatbutton>* cb_flaticon = nullptr;
    counted<uo_gradientfillbutton>* cb_gradicon = nullptr;
    int ok = 0, cancel = 0;

    w_page() : rt::Window("w_page")
    {
        Width = 1490;
        Height = 924;
    }
    void create() override
    {
        cb_flat = insert<page_button<w_page>>(46, 40, 407, 124, *this, "cb_flat", &w_page::of_ok);
        cb_grad = insert<page_button<w_page, uo_gradientfillbutton>>(46, 240, 407, 124, *this, "cb_grad",
                                                                     &w_page::of_cancel);
        // The icon path is relative; the icon test expects it joined to gs_path as
        // "D:\\prog\\ico\\page.ico".
        cb_flaticon = insert<counted<uo_imflatbutton>>(600, 40, 407, 124, *this, "cb_flaticon", &w_page::of_ok,
                                                       "\\ico\\page.ico");
        cb_gradicon = insert<counted<uo_gradientfillbutton>>(600, 240, 407, 124, *this, "cb_gradicon",
                                                             &w_page::of_cancel, "\\ico\\page.ico");
    }
    void of_ok() { ++ok; }
    void of_cancel() { ++cancel; }
};
w_page* w_page_var = nullptr;

class PageButton : public OsTest {
protected:
    void SetUp() override
    {
        OsTest::SetUp();
        // The program folder and its icon file are set up before rt::Open, because create() builds
        // the icon buttons when the window opens.
        gs_path = "D:\\prog";
        QImage img(24, 24, QImage::Format_ARGB32);
        img.fill(QColor(255, 0, 0));
        mkdir("prog/ico");
        ASSERT_TRUE(img.save(QString::fromStdString(host("prog/ico/page.ico")), "ICO"));
        ASSERT_EQ(rt::Open(w_page_var), 1);
        w = w_page_var;
        uitest::settle();
    }
    void TearDown() override
    {
        if (rt::IsValid(w_page_var))
            rt::Close(w_page_var);
        uitest::settle();
        // Clearing gs_path keeps later tests from resolving icons against this folder.
        gs_path = "";
        OsTest::TearDown();
    }
    static void click(rt::CommandButton* b)
    {
        // A move comes first so the button sees the pointer over it before the press, all at (10,
        // 10), well inside the 407 x 124 face.
        uitest::mouse(b->widget(), QEvent::MouseMove, {10, 10}, Qt::NoButton, Qt::NoButton);
        uitest::mouse(b->widget(), QEvent::MouseButtonPress, {10, 10});
        uitest::mouse(b->widget(), QEvent::MouseButtonRelease, {10, 10}, Qt::LeftButton, Qt::NoButton);
        // Settling lets the click routine run before the counters are read.
        uitest::settle();
    }
    w_page* w = nullptr;
};

TEST_F(PageButton, AClickRunsTheHoldingPagesRoutineOnEitherFace)
{
    click(w->cb_flat);
    EXPECT_EQ(w->ok, 1);
    EXPECT_EQ(w->cancel, 0);
    // cb_grad and cb_gradicon both run of_cancel, so after these two clicks cancel is 2 while ok
    // stays 1.
    click(w->cb_grad);
    click(w->cb_gradicon);
    EXPECT_EQ(w->cancel, 2);
    click(w->cb_flaticon);
    EXPECT_EQ(w->ok, 2);
}

TEST_F(PageButton, TheIconVariantShowsItsIconFromTheProgramFolderOnEitherFace)
{
    EXPECT_EQ(w->cb_flaticon->normalpicname, "D:\\prog\\ico\\page.ico");
    EXPECT_NE(w->cb_flaticon->normalpic(), 0u);
    EXPECT_EQ(w->cb_gradicon->normalpicname, "D:\\prog\\ico\\page.ico");
    EXPECT_NE(w->cb_gradicon->normalpic(), 0u);
}

} // namespace
} // namespace buttontest
