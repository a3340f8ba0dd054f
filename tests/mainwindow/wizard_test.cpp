// The wizard's door as the main window keeps it: the steps by their tabs,
// the window it hands out while its variable holds one, the layout file in
// the title band, and the parts the pages reach through it.
#include "main_window_fixture.h"

#include "wizard/wizard.h"

namespace {

using Wizard = MainWindowFixture;
using step = wizard::step;

TEST_F(Wizard, EachStepIsTheTabOfItsPage)
{
    open();
    auto* tab = window().tab_1;
    const struct {
        step s;
        rt::UserObject* page;
        rt::Integer index;
        const char* text;
    } steps[] = {
        {step::select_folder, tab->tabpage_1, 2, "Select Folder"},
        {step::description, tab->tabpage_2, 3, "Description"},
        {step::file_list, tab->tabpage_3, 4, "File List"},
        {step::select_style, tab->tabpage_5, 5, "Select style"},
        {step::edit_cover, tab->tabpage_4, 6, "Edit Cover"},
        {step::print_cover, tab->tabpage_6, 7, "Print Cover"},
        {step::help, tab->tabpage_8, 8, "Help"},
    };
    wizard& door = window();
    // Away from the first step, which shows at opening, so that every step
    // below is a change.
    door.go_to(step::help);
    for (const auto& s : steps) {
        EXPECT_EQ(door.page(s.s), s.page) << s.text;
        EXPECT_EQ(s.page->Text.get(), s.text);
        door.go_to(s.s);
        EXPECT_EQ(rt::Integer(tab->SelectedTab), s.index) << s.text;
        // Going to a step is a change of step like a click on its tab.
        EXPECT_EQ(w_main_left::si_newindex, s.index) << s.text;
    }
}

TEST_F(Wizard, TheCurrentWizardIsTheWindowItsVariableHolds)
{
    EXPECT_EQ(wizard::current(), nullptr);
    open();
    EXPECT_EQ(wizard::current(), static_cast<wizard*>(w_main_left));
    rt::Close(w_main_left);
    EXPECT_EQ(wizard::current(), nullptr);
}

TEST_F(Wizard, TheLayoutFileIsTheTitleBandsRow)
{
    open();
    wizard& door = window();
    auto* band = window().dw_5;
    auto* save = window().tab_1->tabpage_4->cb_4_save;
    EXPECT_EQ(door.layout_file(), "");

    const rt::String path = "D:\\covers\\disc one.rvr";
    save->Enabled = false;
    door.set_layout_file(path);
    EXPECT_EQ(band->GetItemString(1, 1), path);
    EXPECT_FALSE(save->Enabled); // a path set by the program is no edit

    band->SetItem(1, "c_filename", rt::String("D:\\other.rvr"));
    EXPECT_EQ(door.layout_file(), "D:\\other.rvr");
    door.set_layout_file("");
    EXPECT_EQ(band->GetItemString(1, 1), "");
}

TEST_F(Wizard, HandsOutTheCoverTextsAndTheWindowsServices)
{
    open();
    wizard& door = window();
    auto* file_list = window().tab_1->tabpage_3;
    EXPECT_EQ(door.cover(), window().tab_1->tabpage_4->dw_1);

    file_list->mle_title->Text = "Title";
    file_list->mle_item->Text = "01. One\r\n02. Two";
    file_list->mle_copyright->Text = "Mine";
    const wizard::cover_texts texts = door.texts();
    EXPECT_EQ(texts.title, "Title");
    EXPECT_EQ(texts.items, "01. One\r\n02. Two");
    EXPECT_EQ(texts.copyright, "Mine");

    EXPECT_EQ(door.system_information(), window().uo_1);
    EXPECT_EQ(door.temp_folder(), window().uo_1->of_gettemppath());
    EXPECT_EQ(door.tooltips(), window().tool_tip.get());
}

} // namespace
