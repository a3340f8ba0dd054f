/*
 * Gives a drawn button an icon file under the program folder (gs_path) and rebuilds its face, or
 * sets its caption, tag, Arial font and tab position.
 */
#include "controls/buttons/page_button.h"

#include "app/globals.h"

void show_icon(drawnpushbutton& button, const rt::String& icon)
{
    button.normalpicname = gs_path + icon;
    button.of_init_draw(button.normalpicname);
}

void caption_button(drawnpushbutton* b, const char* text, const char* tag, rt::Integer taborder)
{
    b->Text = text;
    b->Tag = tag;
    b->FaceName = "Arial";
    b->TextSize = -9;
    b->TabOrder = taborder;
}
