#pragma once
// The main window opened on a private drive: the program folder is D:\prog
// with a help index of its own, the dialogs are scripted, and the
// transaction object is a fresh, unconnected one.
#include <gtest/gtest.h>

#include <QTextBrowser>

#include <memory>

#include "app/globals.h"
#include "browser/component.h"
#include "db/transaction.h"
#include "dialogs/dialog_host.h"
#include "mainwindow/w_main_left.h"
#include "runtime/os/os_fixture.h"
#include "runtime/ui/ui_support.h"

class MainWindowFixture : public OsTest {
protected:
    void SetUp() override
    {
        OsTest::SetUp();
        scoped_ = std::make_unique<rt::dialogs::ScopedDialogHost>(dialogs);
        write("prog/help/index.htm", "<html><head><title>Help index</title></head><body>index</body></html>");
        gs_path = "D:\\prog";
        gs_connect = "T";
        sqlca = new rt::Transaction();
        w_main_left::si_oldindex = 0;
        w_main_left::si_newindex = 0;
        w_main_left::ss_path = "";
    }
    void TearDown() override
    {
        if (rt::IsValid(w_main_left))
            rt::Close(w_main_left);
        uitest::settle();
        delete sqlca;
        sqlca = nullptr;
        scoped_.reset();
        gs_path = "";
        gs_os = "";
        OsTest::TearDown();
    }

    // Opens the window with the Windows product name `os`.
    void open(const rt::String& os = "Microsoft Windows XP")
    {
        gs_os = os;
        ASSERT_EQ(rt::Open(w_main_left), 1);
        uitest::settle();
    }

    class w_main_left& window() { return *w_main_left; }
    class tabpage_8& help() { return *w_main_left->tab_1->tabpage_8; }

    // The address the help page's browser shows.
    std::string shown()
    {
        auto* browser = help().ole_1->widget()->findChild<QTextBrowser*>();
        return browser ? rt::browser::invokeComponent(browser, "LocationURL") : "<no browser>";
    }

    rt::dialogs::ScriptedDialogHost dialogs;

private:
    std::unique_ptr<rt::dialogs::ScopedDialogHost> scoped_;
};
