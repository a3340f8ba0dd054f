#pragma once
// What the designer tests share: the main window opened on a private home
// with drive D:, a scripted dialog host, the two designer pages, clicks on
// the cover at layout units, and the window's class-wide state put back
// after each test.
#include <gtest/gtest.h>

#include <QAbstractSlider>
#include <QImage>
#include <QWidget>

#include "app/globals.h"
#include "core/numbers.h"
#include "db/transaction.h"
#include "dialogs/dialog_host.h"
#include "mainwindow/w_main_left.h"
#include "report/render.h"
#include "runtime/os/os_fixture.h"
#include "runtime/ui/ui_support.h"
#include "steps/designer/tabpage_4.h"
#include "steps/designer/tabpage_5.h"
#include "steps/input/tabpage_3.h"

class DesignerTest : public OsTest {
protected:
    void SetUp() override
    {
        OsTest::SetUp();
        scoped_ = std::make_unique<rt::dialogs::ScopedDialogHost>(dialogs);
        gs_path = "D:\\prog";
        mkdir("prog");
        sqlca = new rt::Transaction(); // as the application object makes it
        ASSERT_EQ(rt::Open(w_main_left), 1);
        uitest::settle(); // the posted choice of the 12 cm CD
    }
    void TearDown() override
    {
        if (rt::IsValid(w_main_left))
            rt::Close(w_main_left);
        uitest::settle();
        scoped_.reset();
        delete sqlca;
        sqlca = nullptr;
        gs_path = "";
        w_main_left::ss_colobject = "";
        w_main_left::ls_rtn = "T";
        w_main_left::ss_rule = "T";
        sstr_properties = ob_dw_properties{};
        rt::report::clearPictureCache();
        OsTest::TearDown();
    }

    tabpage_5& style() { return *w_main_left->tab_1->tabpage_5; }
    tabpage_4& designer() { return *w_main_left->tab_1->tabpage_4; }
    rt::ReportControl& cover() { return *designer().dw_1; }
    tabpage_3& texts() { return *w_main_left->tab_1->tabpage_3; }
    rt::String layoutFile() { return w_main_left->dw_5->GetItemString(1, rt::Integer(1)); }

    // The disc type chosen on "Select style" and its Next Step.
    void choose(tabpage_5::p_disc_t* picture)
    {
        uitest::click(picture->widget(), QPoint(5, 5));
        uitest::settle();
    }
    void nextStep()
    {
        style().cb_style_nextstep->clicked();
        uitest::settle();
    }
    // A press and release on the cover at layout units (zoom 100, not scrolled).
    void clickCover(double ux, double uy)
    {
        QWidget* viewport = cover().reportWidget()->viewport();
        uitest::click(viewport, QPoint(int(ux * 7.0 / 32.0), int(uy / 4.0)));
        cover().reportWidget()->cancelEdit();
        uitest::settle();
    }
    // A picture file on drive D: ("pics/a.jpg"), its Windows path back.
    std::string picture(const std::string& rel, const char* format, QRgb colour = qRgb(200, 40, 40))
    {
        mkdir(rel.substr(0, rel.rfind('/')));
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(colour);
        EXPECT_TRUE(image.save(QString::fromStdString(host(rel)), format));
        std::string path = "D:\\" + rel;
        for (char& c : path)
            if (c == '/')
                c = '\\';
        return path;
    }
    QImage grabCover() { return cover().reportWidget()->viewport()->grab().toImage(); }

    rt::dialogs::ScriptedDialogHost dialogs;

private:
    std::unique_ptr<rt::dialogs::ScopedDialogHost> scoped_;
};
