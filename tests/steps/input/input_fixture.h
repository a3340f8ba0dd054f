#pragma once
// What the input-step tests share: a private drive D:, the scripted dialog
// host, the main window opened with its three input pages, and small
// helpers to act on the pages as the user does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/globals.h"
#include "dialogs/dialog_host.h"
#include "mainwindow/w_main_left.h"
#include "runtime/os/os_fixture.h"
#include "runtime/ui/ui_support.h"
#include "steps/input/tabpage_1.h"
#include "steps/input/tabpage_2.h"
#include "steps/input/tabpage_3.h"

using rt::dialogs::DialogAnswer;
using rt::dialogs::DialogKind;
using rt::dialogs::DialogRequest;

class InputSteps : public OsTest {
protected:
    void SetUp() override
    {
        OsTest::SetUp();
        scoped_ = std::make_unique<rt::dialogs::ScopedDialogHost>(dialog);
        gs_path = "D:\\prog";
        mkdir("prog");
        w_main_left::ss_path = "";
        w_main_left::ss_subdir = "";
        w_main_left::ss_tab_2_path = "";
        ASSERT_EQ(rt::Open(w_main_left), 1);
        p1 = w_main_left->tab_1->tabpage_1;
        p2 = w_main_left->tab_1->tabpage_2;
        p3 = w_main_left->tab_1->tabpage_3;
    }
    void TearDown() override
    {
        if (rt::IsValid(w_main_left))
            rt::Close(w_main_left);
        uitest::settle();
        scoped_.reset();
        gs_path = "";
        OsTest::TearDown();
    }

    // The entries of a list box, top to bottom.
    static std::vector<std::string> entries(rt::ListBox* l)
    {
        std::vector<std::string> out;
        for (rt::Long i = 1; i <= l->TotalItems(); ++i)
            out.push_back(l->Text(i));
        return out;
    }
    static std::vector<int> selected(rt::ListBox* l)
    {
        std::vector<int> out;
        for (rt::Long i = 1; i <= l->TotalItems(); ++i)
            if (l->State(i) == 1)
                out.push_back(i);
        return out;
    }
    // Position of an entry of the folder list (0 when absent).
    rt::Long find(const std::string& text)
    {
        for (rt::Long i = 1; i <= p1->plb_file->TotalItems(); ++i)
            if (p1->plb_file->Text(i) == text)
                return i;
        return 0;
    }
    void browse(const std::string& folder)
    {
        dialog.push(folder.empty() ? DialogAnswer::cancelled() : DialogAnswer::chosen({folder}));
        p1->cb_1_selectfolder->clicked();
    }
    void enter(const std::string& text)
    {
        rt::Long i = find(text);
        ASSERT_GT(i, 0) << text;
        p1->plb_file->doubleclicked(i);
    }
    // Selects the named entries of the folder list and adds them.
    void choose(const std::vector<std::string>& names)
    {
        p1->plb_file->SelectItem(0);
        for (const std::string& n : names) {
            rt::Long i = find(n);
            ASSERT_GT(i, 0) << n;
            p1->plb_file->SetState(i, true);
        }
        p1->cb_1_sel->clicked();
    }
    // The message boxes shown so far, as "title|text".
    std::vector<std::string> messages() const
    {
        std::vector<std::string> out;
        for (const DialogRequest& r : dialog.requests())
            if (r.kind == DialogKind::MessageBox)
                out.push_back(r.title + "|" + r.text);
        return out;
    }
    std::string box() const { return p1->mle_1_path->Text; }
    std::string header() const { return p2->dw_3->Describe("t_filemask.text"); }
    std::string cell(rt::ReportControl* dw, rt::Long row, const char* column) const
    {
        return dw->GetItemString(row, column);
    }

    rt::dialogs::ScriptedDialogHost dialog;
    tabpage_1* p1 = nullptr;
    tabpage_2* p2 = nullptr;
    tabpage_3* p3 = nullptr;

private:
    std::unique_ptr<rt::dialogs::ScopedDialogHost> scoped_;
};
