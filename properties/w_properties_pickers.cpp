// The picture, colour and font pickers of the dialog's pages. Each click
// makes its own common-dialog service, so every dialog starts afresh (every
// colour dialog on black), and writes the choice only into controls of its
// own page; Apply and OK take it from there into the cover.
#include "app/globals.h"
#include "core/numbers.h"
#include "properties/w_properties.h"
#include "services/file_dialog_callers.h"
#include "services/nvo_commdlg.h"

#include <cmath>

using rt::Long;
using rt::String;

namespace {

// The font dialog counts a LOGFONT height in pixels of a 96-dpi screen (a
// negative value being the character height), while the item, the sample
// box and its label count in points (negative) or as a cell height in pixels
// (positive). A size in points is turned into the dialog's height and back,
// so that a font keeps its points however often it goes through the dialog.
Long pointsToHeight(rt::Integer textsize)
{
    if (textsize >= 0)
        return textsize;
    return -Long(std::lround(-textsize * 96.0 / 72.0));
}

rt::Integer heightToPoints(Long height)
{
    if (height >= 0)
        return rt::Integer(height);
    return rt::Integer(-std::lround(-double(height) * 72.0 / 96.0));
}

// Asks for a colour, starting on black; true with the colour when confirmed.
bool chooseColour(Long& ll_color)
{
    nvo_commdlg luo_choosecolor;
    ll_color = 0;
    return luo_choosecolor.of_choosecolor(ll_color);
}

// Asks for a cover picture; true with its full path when one was chosen (the
// first, when several were).
bool choosePicture(rt::UserObject& page, String& path)
{
    nvo_commdlg dialogs;
    set_up_file_dialog(dialogs, file_dialog_callers::cover_picture, Long(page.Handle()), gs_path);
    if (!dialogs.opendialog())
        return false;
    path = dialogs.chosen_path(dialogs.files[1]);
    return true;
}

} // namespace

void w_properties::tabpage_b_t::of_frontpicture()
{
    String ls_path;
    if (choosePicture(*this, ls_path)) {
        st_pic_front_path->Text = ls_path;
        p_front->PictureName = ls_path;
    }
}

void w_properties::tabpage_b_t::of_backpicture()
{
    String ls_path;
    if (choosePicture(*this, ls_path)) {
        st_pic_back_path->Text = ls_path;
        p_back->PictureName = ls_path;
    }
}

void w_properties::tabpage_c_t::of_pickswatch(rt::StaticText* swatch)
{
    Long ll_color;
    if (chooseColour(ll_color))
        of_setswatch(swatch, ll_color);
}

void w_properties::tabpage_c_t::of_lbackcolor() { of_pickswatch(st_c_lbgc); }
void w_properties::tabpage_c_t::of_rbackcolor() { of_pickswatch(st_c_rbgc); }
void w_properties::tabpage_c_t::of_lfcolor() { of_pickswatch(st_c_tc); }
void w_properties::tabpage_c_t::of_rfcolor() { of_pickswatch(st_c_fc); }

void w_properties::tabpage_d_t::of_textcolor()
{
    Long ll_color;
    if (chooseColour(ll_color)) {
        mle_font->TextColor = ll_color;
        st_rgbcolor->Text = rt::to::String(ll_color);
    }
}

void w_properties::tabpage_d_t::of_font()
{
    rt::MultiLineEdit& mle = *mle_font;
    nvo_commdlg dialogs;
    dialogs.hwndparent = Long(Handle());
    dialogs.facename = mle.FaceName;
    dialogs.height = pointsToHeight(mle.TextSize);
    dialogs.underline = mle.Underline;
    dialogs.italic = mle.Italic;
    dialogs.rgbcolors = mle.TextColor;

    // The labels show the sample's font, in points, also when the dialog is
    // then cancelled.
    auto showFont = [&](rt::Integer points) {
        st_facename->Text = dialogs.facename;
        st_italic->Text = rt::to::String(dialogs.italic);
        st_height->Text = rt::to::String(points);
        st_underline->Text = rt::to::String(dialogs.underline);
        st_rgbcolor->Text = rt::to::String(dialogs.rgbcolors);
    };
    showFont(mle.TextSize);

    // Scalable fonts only (0x20000 to the font dialog), screen and printer
    // fonts, the effects, and the dialog starts from the sample's font.
    dialogs.flags = dialogs.bitor_({0x20000, dialogs.cf_both, dialogs.cf_effects, dialogs.cf_inittologfontstruct});
    if (!dialogs.fontdialog())
        return;
    const rt::Integer li_points = heightToPoints(dialogs.height);
    showFont(li_points);
    mle.FaceName = dialogs.facename;
    mle.Italic = dialogs.italic;
    mle.TextSize = li_points;
    mle.Underline = dialogs.underline;
    mle.TextColor = dialogs.rgbcolors;
}
