#pragma once
// Controls that the input steps' pages share: the captioned flat button whose
// click runs one routine of its page, and the split bar that keeps one colour.
#include <string>

#include "controls/buttons/uo_imflatbutton.h"
#include "controls/splitbar_tooltip/u_lbs_stsplitbar.h"
#include "ui/ui.h"

// A captioned flat button whose click runs one routine of the page.
template <class Page>
struct page_button : uo_imflatbutton {
    page_button(Page& page, std::string name, void (Page::*action)())
        : uo_imflatbutton(std::move(name)), page(page), action(action)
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

// Gives a page's flat button its caption, tag and tab position, in "Arial"
// at the flat button's 9-point size.
void caption_button(uo_imflatbutton* b, const char* text, const char* tag, rt::Integer taborder);

// A split bar with a minimum object size of 200 that shows `colour` again
// after the pointer's every move over it and after a drag.
struct page_splitbar : u_lbs_stsplitbar {
    page_splitbar(std::string name, rt::Long colour) : u_lbs_stsplitbar(std::move(name)), colour(colour) {}
    rt::Long constructor() override;
    rt::Long mousemove(rt::ULong flags, rt::Integer xpos, rt::Integer ypos) override;
    rt::Long lbuttonup(rt::ULong flags, rt::Integer xpos, rt::Integer ypos) override;
    const rt::Long colour;
};
