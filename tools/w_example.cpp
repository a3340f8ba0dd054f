/*
 * The window builds its controls in create() through two small helpers that set text, tab order,
 * colours and one shared font, and binds each button or link label to a member handler through the
 * pointer that handled stores. Each handler makes a local service, passes the window handle as the
 * owner where the service takes one, and puts the result in lb_1, sle_1 or the window colour. The
 * handlers dereference lb_1 and sle_1, which are null until create() has run, so create() must
 * come first.
 */
#include "tools/w_example.h"

#include <memory>

#include "app/globals.h"
#include "app/palette.h"
#include "core/numbers.h"
#include "dialogs/dialogs.h"
#include "os/context_service.h"
#include "services/nvo_commdlg.h"

using namespace rt;

// The header declares a variable with the class's own name, so from there on the bare name means
// the variable and the type must be written as class w_example.
class w_example* w_example = nullptr;

namespace {

// The filters are built as tab-separated pairs of a description and its pattern, so three file
// kinds take six fields.
constexpr char kTab = '\t';

// Every control uses the default size except sle_1, which passes -16 for larger text.
void setFont(DragObject& c, Integer size = -12)
{
    c.FaceName = "宋体";
    c.TextSize = size;
    c.Weight = 400;
}

// The same pointer comes back, so inserting, styling and storing a button fit in one statement.
template <class T>
T* styledButton(T* cb, const char* text, Integer taborder)
{
    cb->Text = text;
    cb->TabOrder = taborder;
    setFont(*cb);
    return cb;
}

// Labels get link colours and the hyperlink pointer; their click comes from label_t's clicked
// override.
template <class T>
T* linkLabel(T* st, const char* text)
{
    st->Text = text;
    st->TextColor = palette::kBlue;
    st->BackColor = palette::kButtonFaceSilver;
    st->PointerName = "HyperLink!";
    st->FocusRectangle = false;
    setFont(*st);
    return st;
}

} // namespace

// Only the window's own properties are set here; the controls are made in create().
w_example::w_example() : Window("w_example")
{
    Title = "公共对话框";
    X = 823;
    Y = 360;
    Width = 2779;
    Height = 1640;
    TitleBar = true;
    ControlMenu = true;
    MinBox = false;
    MaxBox = false;
    Resizable = false;
    BackColor = palette::kButtonFaceSilver;
    WindowType = Response;
}

void w_example::create()
{
    // The trailing arguments after the four position numbers match handled's constructor: the
    // owning window, the control name and the handler. The seven buttons share x 142 and width 443
    // and sit 148 apart, from y 168 for cb_open to y 1056 for cb_1.
    cb_2 = styledButton(insert<button_t>(142, 908, 443, 120, *this, "cb_2", &w_example::cb_2_clicked), "颜色(&S)", 60);

    lb_1 = insert<ListBox>(704, 232, 2011, 1284, "lb_1");
    lb_1->TabOrder = 20;
    lb_1->Border = true;
    lb_1->BorderStyle = StyleLowered;
    lb_1->HScrollBar = true;
    lb_1->VScrollBar = true;
    // Unsorted, so the paths stay in the order cb_open_clicked adds them.
    lb_1->Sorted = false;
    lb_1->TextColor = palette::kTeal;
    setFont(*lb_1);

    cb_1 = styledButton(insert<button_t>(142, 1056, 443, 120, *this, "cb_1", &w_example::cb_1_clicked), "打印设置(&S)",
                        50);

    sle_1 = insert<SingleLineEdit>(704, 72, 2007, 124, "sle_1");
    sle_1->TabOrder = 20;
    sle_1->Border = true;
    sle_1->BorderStyle = StyleLowered;
    sle_1->TextColor = palette::kTeal;
    setFont(*sle_1, -16);

    cb_foder = styledButton(insert<button_t>(142, 760, 443, 120, *this, "cb_foder", &w_example::cb_foder_clicked),
                            "目录(&D)", 50);
    st_2 = linkLabel(insert<label_t>(160, 1380, 421, 80, *this, "st_2", &w_example::st_2_clicked), "与作者联系");
    cb_font = styledButton(insert<button_t>(142, 464, 443, 120, *this, "cb_font", &w_example::cb_font_clicked),
                           "字体(&F)", 20);
    st_1 = linkLabel(insert<label_t>(165, 1260, 329, 80, *this, "st_1", &w_example::st_1_clicked), "作者主页");
    cb_save = styledButton(insert<button_t>(142, 316, 443, 120, *this, "cb_save", &w_example::cb_save_clicked),
                           "保存&S)", 10);
    cb_print = styledButton(insert<button_t>(142, 612, 443, 120, *this, "cb_print", &w_example::cb_print_clicked),
                            "打印(&P)", 40);
    cb_open = styledButton(insert<button_t>(142, 168, 443, 120, *this, "cb_open", &w_example::cb_open_clicked),
                           "打开(&O)", 30);

    // The group box spans x 50 to 676, enough to enclose the button column from 142 to 585.
    gb_1 = insert<GroupBox>(50, 32, 626, 1488, "gb_1");
    gb_1->Text = "公共对话框";
    gb_1->TabOrder = 10;
    gb_1->Border = true;
    gb_1->BorderStyle = StyleLowered;
    gb_1->TextColor = palette::kBlue;
    gb_1->BackColor = palette::kButtonFaceSilver;
    setFont(*gb_1);
}

// Open several documents: each chosen file is shown and added to the list.
Long w_example::cb_open_clicked()
{
    nvo_commdlg dialogs;
    dialogs.hwndparent = Long(Handle());
    dialogs.title = "打开文档";
    dialogs.filter = String("Word 文档(*.doc)") + kTab + "*.doc" + kTab + "WPS 文档(*.wps)" + kTab + "*.wps" + kTab +
                     "TXT 文档(*.TXT)" + kTab + "*.TXT";
    dialogs.filterindex = 1;
    dialogs.initialdir = gs_path;
    dialogs.flags = dialogs.bitor_({524288, 4096, 2097152, 512});
    if (!dialogs.opendialog())
        return 0;
    // File indices run from 1 to filecount, so a count of zero adds nothing. std::as_const makes
    // the read go through the const overload of operator[].
    for (Integer li_files = 1; li_files <= dialogs.filecount; ++li_files) {
        String ls_path = dialogs.chosen_path(std::as_const(dialogs.files)[li_files]);
        MessageBox("你选中的文件是", ls_path);
        lb_1->AddItem(ls_path);
    }
    return 0;
}

// Save as: the chosen name is only shown.
Long w_example::cb_save_clicked()
{
    nvo_commdlg dialogs;
    dialogs.hwndparent = Long(Handle());
    dialogs.title = "保存文件为";
    dialogs.filter = String("Word 文件(*.doc)") + kTab + "*.doc" + kTab + "文本文件(*.txt)" + kTab + "*.txt" + kTab +
                     "WPS 文件(*.wps)" + kTab + "*.wps";
    dialogs.filterindex = 1;
    dialogs.initialdir = "C:\\My Documents";
    dialogs.filename = "Doc1.doc";
    dialogs.flags = dialogs.bitor_({524288, 2097152, 2048});
    if (dialogs.savedialog())
        MessageBox("你选择的文件是", dialogs.chosen_path(dialogs.filename));
    return 0;
}

// Font: the chosen font is shown, not applied.
Long w_example::cb_font_clicked()
{
    nvo_commdlg dialogs;
    dialogs.hwndparent = Long(Handle());
    dialogs.facename = "Times New Roman";
    dialogs.height = -15;
    dialogs.underline = true;
    dialogs.italic = true;
    dialogs.flags = dialogs.bitor_({131072, 3, 256, 64});
    if (dialogs.fontdialog())
        MessageBox("Font Options", "Font is " + dialogs.facename + " of size " + to::String(dialogs.height) +
                                       ", italic is " + to::String(dialogs.italic) + ", underline is " +
                                       to::String(dialogs.underline));
    return 0;
}

// Print: the chosen pages and copies are shown; nothing is printed.
Long w_example::cb_print_clicked()
{
    nvo_commdlg dialogs;
    dialogs.hwndparent = Long(Handle());
    dialogs.minpage = 1;
    dialogs.maxpage = 5;
    dialogs.frompage = 1;
    dialogs.topage = 5;
    dialogs.flags = dialogs.bitor_({0, 1048576});
    if (dialogs.printdialog())
        MessageBox("Message", "Choose to print from page " + to::String(dialogs.frompage) + " to " +
                                  to::String(dialogs.topage) + ",  " + to::String(dialogs.copies) + " copies");
    return 0;
}

Long w_example::cb_foder_clicked()
{
    nvo_commdlg dialogs;
    // The edit box is overwritten on every click; the returned text is not checked.
    String ls_a = dialogs.browseforfolder(this, "选择文件夹");
    sle_1->Text = "你的选择是:" + ls_a;
    return 0;
}

// Colour: the window and the edit box take the chosen colour.
Long w_example::cb_2_clicked()
{
    nvo_commdlg luo_choosecolor;
    Long ll_color = 0;
    // ll_color starts at 0 and is only filled in when the dialog returns true; on false the
    // colours stay as they are.
    Boolean lb_rc = luo_choosecolor.of_choosecolor(ll_color);
    if (lb_rc) {
        BackColor = ll_color;
        sle_1->BackColor = ll_color;
    } else {
        MessageBox("", "Cancel");
    }
    return 0;
}

// Page set-up: what stays are the paper settings and the default printer.
Long w_example::cb_1_clicked()
{
    nvo_commdlg lnv_printer;
    Long li_left = 0, li_right = 0, li_top = 0, li_bottom = 0;
    lnv_printer.of_pagesetup(Handle(), li_left, li_right, li_top, li_bottom);
    return 0;
}

Long w_example::st_1_clicked()
{
    // When the context service cannot be had, the pointer stays null and the click does nothing;
    // the service is released when the handler returns.
    std::unique_ptr<inet> iinet_base;
    GetContextService("Internet", iinet_base);
    if (iinet_base)
        iinet_base->HyperlinkToURL(kAuthorHomePage);
    return 0;
}

Long w_example::st_2_clicked() { return 0; }
