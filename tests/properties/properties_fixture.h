#pragma once
// What the properties dialog tests share: a private home with drive D:, a
// scripted dialog host, the main window with a cover (a layout with its one
// row) in its designer for the dialog to edit, and opening the modal dialog
// with something to do while it is up.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/globals.h"
#include "dialogs/dialog_host.h"
#include "mainwindow/w_main_left.h"
#include "properties/w_properties.h"
#include "runtime/os/os_fixture.h"
#include "runtime/ui/ui_support.h"
#include "ui/ui.h"

class PropertiesTest : public OsTest {
protected:
    void SetUp() override
    {
        OsTest::SetUp();
        guard_ = new rt::dialogs::ScopedDialogHost(dialog);
        // No database here: closing the main window disconnects nothing.
        gs_connect = "F";
        ASSERT_EQ(rt::Open(w_main_left), 1);
        cover = w_main_left->tab_1->tabpage_4->dw_1;
        loadCover("d_12cm");
        sstr_properties = ob_dw_properties{};
    }
    void TearDown() override
    {
        if (w_properties)
            rt::Close(w_properties);
        if (rt::IsValid(w_main_left))
            rt::Close(w_main_left);
        uitest::settle();
        delete guard_;
        sstr_properties = ob_dw_properties{};
        gs_connect = "T";
        OsTest::TearDown();
    }

    // A fresh layout with its one row and texts in the front columns.
    void loadCover(const std::string& layout)
    {
        cover->DataObject = layout;
        cover->InsertRow(0);
        cover->SetItem(1, "title_left", "My Disc");
        cover->SetItem(1, "item_left", "1. One\r\n2. Two");
    }

    // Opens the dialog on `item` and runs `act` while it is up. The dialog is
    // closed afterwards unless `act` closed it.
    void withDialog(const std::string& item, const std::function<void(class w_properties&)>& act)
    {
        uitest::whenModal([act](QWidget*) {
            if (w_properties)
                act(*w_properties);
            if (w_properties)
                rt::Close(w_properties);
        });
        rt::OpenWithParm(w_properties, item);
        uitest::settle();
    }

    std::string describe(const std::string& what) { return cover->Describe(what); }

    rt::dialogs::ScriptedDialogHost dialog;
    rt::ReportControl* cover = nullptr;

private:
    rt::dialogs::ScopedDialogHost* guard_ = nullptr;
};
