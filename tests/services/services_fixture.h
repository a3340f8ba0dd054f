#pragma once
// What the service tests share: a private runtime home and drive D: (the
// registry, WIN.INI and printer settings they write stay their own), a
// scripted dialog host, and a window with the controls the search and the
// folder browser need; for the printer tests, the default-printer entry and
// the PDF printer's stored settings.
#include <gtest/gtest.h>

#include "dialogs/dialog_host.h"
#include "os/printers.h"
#include "os/registry.h"
#include "runtime/os/os_fixture.h"
#include "ui/ui.h"

struct w_services : rt::Window {
    rt::ListView* lv_1 = nullptr;
    rt::ListBox* lb_file = nullptr;
    rt::StaticText* st_status = nullptr;
    w_services() : rt::Window("w_services")
    {
        Width = 1600;
        Height = 1200;
    }
    void create() override
    {
        lv_1 = insert<rt::ListView>(10, 10, 1000, 600, "lv_1");
        lv_1->View = rt::ListViewReport;
        lv_1->AddColumn("File", 0, 1000);
        lb_file = insert<rt::ListBox>(10, 700, 600, 300, "lb_file");
        lb_file->Sorted = false;
        st_status = insert<rt::StaticText>(10, 1050, 1000, 68, "st_status");
    }
};

class ServiceTest : public OsTest {
protected:
    void SetUp() override
    {
        OsTest::SetUp();
        guard_ = new rt::dialogs::ScopedDialogHost(dialog);
    }
    void TearDown() override
    {
        delete guard_;
        if (window_)
            rt::Close(window_);
        rt::PostedQueue::drain();
        OsTest::TearDown();
    }
    // The window, opened on first use.
    w_services* window()
    {
        if (!window_)
            rt::Open(window_);
        return window_;
    }

    rt::dialogs::ScriptedDialogHost dialog;

private:
    rt::dialogs::ScopedDialogHost* guard_ = nullptr;
    w_services* window_ = nullptr;
};

class PrinterServiceTest : public ServiceTest {
protected:
    static inline const std::string kDeviceKey =
        "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows";
    // The "Device" entry that names the default printer ("name,driver,port").
    std::string device()
    {
        rt::String value;
        rt::RegistryGet(kDeviceKey, "Device", value);
        return value;
    }
    rt::os::PrinterSettings pdf() { return rt::os::printerSettings("PDF").value(); }
};
