#pragma once
// The one door between the wizard's steps. The main window is a wizard: the
// step pages, the properties dialog and printing reach the window, the
// other steps and the designer's cover through this class alone, and never
// include the main window itself.
#include <string>

#include "ui/ui.h"

class nvoc_tooltip;
class u_sysinfo;

class wizard : public rt::Window {
public:
    // The steps, by the index of their tab in the window's step tab control
    // (index 1 holds a placeholder page that never shows). "Help" is the last.
    enum class step : rt::Integer {
        select_folder = 2,
        description = 3,
        file_list = 4,
        select_style = 5,
        edit_cover = 6,
        print_cover = 7,
        help = 8,
    };

    // The three texts of the cover, as the "File List" step holds them.
    struct cover_texts {
        rt::String title;
        rt::String items;
        rt::String copyright;
    };

    // The main window, as long as its window variable holds one; else null.
    static wizard* current();

    // Selects the step's tab, with the step change that goes with it.
    virtual void go_to(step s) = 0;
    // The step's page.
    virtual rt::UserObject* page(step s) = 0;
    virtual cover_texts texts() = 0;
    // The designer's report control that holds the cover; null when there is
    // none (before the window has built its pages, or after they are gone).
    virtual rt::ReportControl* cover() = 0;
    // The full path of the current layout file, kept in the title band where
    // the user sees it; empty while the cover has no file.
    virtual rt::String layout_file() = 0;
    virtual void set_layout_file(const rt::String& path) = 0;
    // The program's private temporary folder.
    virtual rt::String temp_folder() = 0;
    // The window's hidden system-information object.
    virtual u_sysinfo* system_information() = 0;
    // The tooltips of the window's own and its pages' buttons.
    virtual nvoc_tooltip* tooltips() = 0;

    // Disc type chosen on "Select style": 1 for 12 cm or DVD, 2 for 8 cm or card.
    rt::Integer ii_style = 0;
    // 1 for a DVD, 0 for a CD.
    rt::Integer ii_dvdcd = 0;

    // Shared by the steps, alive for the whole run.
    static rt::Integer si_oldindex;  // step left at the last change
    static rt::Integer si_newindex;  // current step
    static rt::String ss_path;       // folder in use by the steps
    static rt::String ss_subdir;     // sub-folder last entered on "Select Folder"
    static rt::String ss_tab_2_path; // last track-text export
    static rt::String ls_rtn;        // designer's print preview: "T" = off
    static rt::String ss_rule;       // designer's rulers: "T" = off
    static rt::String ss_colobject;  // cover item last clicked in the designer
    static rt::Integer si_i;
    static rt::String ss_sort;

protected:
    // `variable` reads the main window's window variable; `current` asks it
    // each time, so the door closes as soon as the variable lets go.
    wizard(std::string className, wizard* (*variable)());
};
