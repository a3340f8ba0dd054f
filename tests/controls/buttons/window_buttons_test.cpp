// Every drawn button of every window as its window sets it up: the caption it
// shows and the font it paints that caption in. A drawn button a window
// creates without a row here fails too, so none is left unchecked.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "controls/buttons/drawnbutton.h"
#include "core/fonts.h"
#include "gdi/objects.h"
#include "properties/properties_fixture.h"
#include "win32/user32.h"

namespace {

struct ButtonLook {
    const char* window;
    const char* control;
    const char* caption;
    // The font of the caption; no face for the icon buttons, which show none.
    const char* face;
    rt::Integer size;
    rt::Integer weight;
};

const ButtonLook kButtons[] = {
    // The main window: the About bar and the two caption buttons.
    {"w_main_left", "cb_info", "&About Tavrel", "Arial", -9, 700},
    {"w_main_left", "cb_halt", "", "Times New Roman", -11, 700},
    {"w_main_left", "cb_min", "", "Times New Roman", -11, 700},
    // "Select Folder": the row of captioned buttons and the icon column.
    {"w_main_left", "cb_1_selectfolder", "&Folder...", "Arial", -9, 400},
    {"w_main_left", "cb_1_lastdir", "&Last Dir", "Arial", -9, 400},
    {"w_main_left", "cb_1_nextstep", "&NextStep", "Arial", -9, 400},
    {"w_main_left", "cb_reset", "&Reset", "Arial", -9, 400},
    {"w_main_left", "cb_1_explore", "F&Explore", "Arial", -9, 400},
    {"w_main_left", "cb_1_top", "", nullptr, 0, 0},
    {"w_main_left", "cb_1_up", "", nullptr, 0, 0},
    {"w_main_left", "cb_1_selectall", "", nullptr, 0, 0},
    {"w_main_left", "cb_1_sel", "", nullptr, 0, 0},
    {"w_main_left", "cb_1_unsel", "", nullptr, 0, 0},
    {"w_main_left", "cb_1_unselall", "", nullptr, 0, 0},
    {"w_main_left", "cb_1_down", "", nullptr, 0, 0},
    {"w_main_left", "cb_1_bottom", "", nullptr, 0, 0},
    // "Description".
    {"w_main_left", "cb_2_exp", "Ex&port", "Arial", -9, 400},
    {"w_main_left", "cb_2_imp", "&Import", "Arial", -9, 400},
    {"w_main_left", "cb_2_nextstep", "&NextStep", "Arial", -9, 400},
    {"w_main_left", "cb_2_reset", "&Reset", "Arial", -9, 400},
    // "File List", with its hidden gradient button.
    {"w_main_left", "cb_3_open", "&Open Txt", "Arial", -9, 400},
    {"w_main_left", "cb_3_savaas", "Save &As", "Arial", -9, 400},
    {"w_main_left", "cb_txt_nextstep", "&NextStep", "Arial", -9, 400},
    {"w_main_left", "cb_3_reset", "&Reset", "Arial", -9, 400},
    {"w_main_left", "cb_10", "A", "Arial", -9, 400},
    // "Select style".
    {"w_main_left", "cb_style_nextstep", "&NextStep", "Arial", -9, 400},
    // "Edit Cover".
    {"w_main_left", "cb_4_nextstep", "&NextStep", "Arial", -9, 400},
    {"w_main_left", "cb_4_reset", "&Reset", "Arial", -9, 400},
    {"w_main_left", "cb_4_rotate", "&Char Vertical", "Arial", -9, 400},
    {"w_main_left", "cb_4_save", "&Save", "Arial", -9, 400},
    {"w_main_left", "cb_4_open", "&Open...", "Arial", -9, 400},
    {"w_main_left", "cb_4_saveas", "Sav&e As...", "Arial", -9, 400},
    {"w_main_left", "cb_ruler", "Ru&ler", "Arial", -9, 400},
    {"w_main_left", "cb_preview", "Pre&view", "Arial", -9, 400},
    {"w_main_left", "cb_4_bcolor", "Back Color", "Arial", -9, 400},
    {"w_main_left", "cb_4_ccolor", "Cover Color", "Arial", -9, 400},
    {"w_main_left", "cb_4_bckcvr", "Back Cover", "Arial", -9, 400},
    {"w_main_left", "cb_4_cvr", "Cover", "Arial", -9, 400},
    {"w_main_left", "cb_4_prop", "&Properties", "Arial", -9, 400},
    // "Print Cover".
    {"w_main_left", "cb_6_prntsetup", "Print&Setup", "Arial", -9, 400},
    {"w_main_left", "cb_6_print", "&Print", "Arial", -9, 400},
    // "Help".
    {"w_main_left", "cb_8_openfolder", "Folder", "Arial", -9, 400},
    // The properties dialog: every text in 9-point Arial.
    {"w_properties", "cb_p_ok", "&OK", "Arial", -9, 400},
    {"w_properties", "cb_p_apply", "&Apply", "Arial", -9, 400},
    {"w_properties", "cb_p_cancel", "&Cancel", "Arial", -9, 400},
    {"w_properties", "cb_b_front", "Open front picture", "Arial", -9, 400},
    {"w_properties", "cb_b_back", "Open back picture.", "Arial", -9, 400},
    {"w_properties", "cb_c_lbackcolor", "Left Backgroud color", "Arial", -9, 400},
    {"w_properties", "cb_c_rbackcolor", "Right Backgroud color", "Arial", -9, 400},
    {"w_properties", "cb_c_lfcolor", "Left Frame color", "Arial", -9, 400},
    {"w_properties", "cb_c_rfcolor", "Right Frame color", "Arial", -9, 400},
    {"w_properties", "cb_d_font", "&Font", "Arial", -9, 400},
    {"w_properties", "cb_d_scolor", "Select &Color", "Arial", -9, 400},
};

// The drawn buttons of a window, its pages and tab controls, by name.
void collect(rt::Container& container, std::map<std::string, drawnpushbutton*>& found)
{
    for (rt::DragObject* control : container.Control) {
        if (auto* button = dynamic_cast<drawnpushbutton*>(control)) {
            EXPECT_TRUE(found.emplace(button->ClassName(), button).second)
                << "two drawn buttons are named " << button->ClassName();
        }
        if (auto* inner = dynamic_cast<rt::Container*>(control))
            collect(*inner, found);
    }
}

// Checks every drawn button of `window` against the table: its caption, its
// font properties and the font its painting takes from its window.
void checkButtons(const std::string& name, rt::Window& window)
{
    std::map<std::string, drawnpushbutton*> found;
    collect(window, found);
    for (const ButtonLook& row : kButtons) {
        if (row.window != name)
            continue;
        SCOPED_TRACE(name + "." + row.control);
        auto it = found.find(row.control);
        ASSERT_NE(it, found.end()) << "the window has no such drawn button";
        drawnpushbutton& button = *it->second;
        found.erase(it);
        EXPECT_EQ(button.Text.get(), row.caption);
        if (!row.face)
            continue;
        EXPECT_EQ(button.FaceName.get(), row.face);
        EXPECT_EQ(button.TextSize.get(), row.size);
        EXPECT_EQ(button.Weight.get(), row.weight);
        const rt::Long hfont = rt::win32::SendMessageA(button.Handle(), rt::win32::WM_GETFONT, 0, 0ul);
        const rt::win32::gdi::Font* painted = rt::win32::gdi::font(rt::win32::HFONT(hfont));
        ASSERT_NE(painted, nullptr);
        const QFont wanted = rt::makeFont({row.face, row.size, row.weight});
        EXPECT_EQ(painted->font.family().toStdString(), wanted.family().toStdString());
        EXPECT_EQ(painted->font.pixelSize(), wanted.pixelSize());
        EXPECT_EQ(painted->font.weight(), wanted.weight());
    }
    for (const auto& [control, button] : found)
        ADD_FAILURE() << name << "." << control << " is a drawn button the table does not know";
}

using WindowButtons = PropertiesTest;

TEST_F(WindowButtons, CaptionAndFontOfEveryDrawnButton)
{
    checkButtons("w_main_left", *w_main_left);
    bool dialogChecked = false;
    withDialog("title_left", [&](class w_properties& dialog) {
        checkButtons("w_properties", dialog);
        dialogChecked = true;
    });
    EXPECT_TRUE(dialogChecked);
}

} // namespace
