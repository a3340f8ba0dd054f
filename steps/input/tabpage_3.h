#pragma once
// The "File List" step: the disc title, the track items and the other
// information in three boxes; disc-text files (".tvz") saved and opened,
// playlists and other text files loaded into the items.
#include "controls/buttons/page_button.h"
#include "controls/buttons/uo_gradientfillbutton.h"
#include "steps/input/disc_text.h"
#include "ui/ui.h"

class tabpage_3 : public rt::UserObject {
public:
    using page_button_t = page_button<tabpage_3>;
    // A hidden button that shows its tip through the main window's service.
    struct cb_10_t : uo_gradientfillbutton {
        cb_10_t() : uo_gradientfillbutton("cb_10") {}
        rt::Long constructor() override;
        rt::Long ue_mousemove(rt::ULong flags, rt::Integer xpos, rt::Integer ypos) override;
        rt::Long clicked() override;
    };

    tabpage_3();
    void create() override;
    rt::Long constructor() override;

    page_button_t* cb_txt_nextstep = nullptr;
    page_button_t* cb_3_reset = nullptr;
    page_button_t* cb_3_savaas = nullptr;
    page_button_t* cb_3_open = nullptr;
    cb_10_t* cb_10 = nullptr;
    rt::CommandButton* cb_3_update = nullptr;
    rt::MultiLineEdit* mle_title = nullptr;
    rt::MultiLineEdit* mle_copyright = nullptr;
    rt::MultiLineEdit* mle_item = nullptr;
    page_button<tabpage_3, rt::CommandButton>* cb_3_nextstep = nullptr; // of_selectpage, without size
    rt::RoundRectangle* rr_1 = nullptr;
    rt::RoundRectangle* rr_4 = nullptr;

    void of_nextstep();
    // Selects this page's own step.
    void of_selectpage();
    void of_resetprompts();
    void of_saveas();
    void of_open();

    // The largest file that Open reads.
    static constexpr rt::Long il_openlimit = 16 * 1024 * 1024;
    // The longest line, in characters, that Open puts into a box: the boxes
    // do not wrap, and a longer line cannot be laid out without holding up
    // the window.
    static constexpr rt::Long il_linelimit = 32768;
    // The most lines a text may have to go into the boxes: laying out more
    // would hold up the window for more than a moment, and no disc needs
    // them.
    static constexpr rt::Long il_linecountlimit = 100000;
    // How the lines of a text are finally written: as they stand (a box, a
    // disc-text file, the track list that Next Step carries over), or as the
    // description grid writes back the lines of a track text file it
    // imports, where a line without a TAB is a name alone and gains the TAB
    // before its empty description.
    enum class written { as_they_stand, by_the_description_grid };
    // Why `text` cannot go into a box ("has more than … lines."), or empty
    // when it can, each line counted as it is finally written. This is the
    // one rule for a track line, whichever way it comes: Import, Next Step,
    // Open and Save all ask it, so a line one of them takes, the others
    // take too. Each box is judged by the text it receives: the headers of
    // a disc-text file count for none of them.
    static rt::String of_unshowable(const rt::String& text, written form = written::as_they_stand);
    // Why a file of `length` bytes is not opened ("is larger than …"), or
    // empty when it is.
    static rt::String of_unopenable(rt::Long length);
    // Why a disc text would not open again ("The item list has more than …
    // lines."), or empty when it would: Save asks Open's two questions of
    // the file it is about to write, so that it never writes what Open
    // refuses.
    static rt::String of_unsaveable(const disc_texts& texts, rt::Long fileLength);
};
