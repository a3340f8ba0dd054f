#pragma once
// The buttons of the program's pages and windows: a drawn button whose click
// runs one routine of the page (or window) that holds it, and its variant
// that shows an icon from the program's icon folder. A page's header lists
// its buttons with the routines they call; the page's `create` places them
// and gives them caption, tip and tab position with `caption_button`.
#include <string>

#include "controls/buttons/uo_imflatbutton.h"
#include "ui/ui.h"

// A drawn button (the flat one unless `Base` says otherwise) whose click
// runs `action` of `page`.
template <class Page, class Base = uo_imflatbutton>
struct page_button : Base {
    page_button(Page& page, std::string name, void (Page::*action)())
        : Base(std::move(name)), page(page), action(action)
    {
    }
    rt::Long clicked() override
    {
        (page.*action)();
        return 0;
    }
    Page& page;
    void (Page::*action)();
};

// Gives the button the icon file `icon`, named below the program folder
// (e.g. "\ico\top.ico"), and builds its face with it.
void show_icon(drawnpushbutton& button, const rt::String& icon);

// A page button that shows an icon of the program folder from its
// construction on.
template <class Page, class Base = uo_imflatbutton>
struct icon_button : page_button<Page, Base> {
    icon_button(Page& page, std::string name, void (Page::*action)(), rt::String icon)
        : page_button<Page, Base>(page, std::move(name), action), icon(std::move(icon))
    {
    }
    rt::Long constructor() override
    {
        Base::constructor();
        show_icon(*this, icon);
        return 0;
    }
    rt::String icon; // below the program folder
};

// Gives a button its caption, tag (its tip) and tab position, in "Arial" at
// the drawn button's 9-point size.
void caption_button(drawnpushbutton* b, const char* text, const char* tag, rt::Integer taborder);
