#include "mainwindow/w_main_left.h"

#include "app/centerdesktop.h"
#include "app/f_getmusicname.h"
#include "app/globals.h"
#include "core/numbers.h"
#include "dialogs/dialogs.h"

class w_main_left* w_main_left = nullptr;

w_main_left::w_main_left() : rt::Window("w_main_left")
{
    X = 5;
    Y = 4;
    Width = 2926;
    Height = 2236;
    Title = "Tavrel";
    WindowType = rt::Main;
    TitleBar = true;
    ControlMenu = true;
    Border = true;
    MinBox = false;
    MaxBox = false;
    Resizable = false;
}

void w_main_left::create()
{
    ddlb_type = insert<ddlb_type_t>(2414, 2016, 370, 188);
}

rt::Long w_main_left::open()
{
    BackColor = rt::RGB(128, 128, 192);
    centerdesktop(this);
    return 0;
}

w_main_left::ddlb_type_t::ddlb_type_t() : rt::DropDownListBox("ddlb_type")
{
    Item = {"1.数据光盘", "2.音乐光盘"};
    FaceName = "宋体";
    TextSize = -9;
    Weight = 400;
    TextColor = 33554432;
    VScrollBar = true;
    TabOrder = 80;
}

rt::Long w_main_left::ddlb_type_t::selectionchanged(rt::Integer index)
{
    if (index != 2)
        return 0;
    rt::String ls_pathname, ls_filename;
    if (rt::GetFileOpenName("Select File", ls_pathname, ls_filename, "mp3",
                            "mp3 Files (*.mp3),*.mp3," "RM Files (*.RM),*.RM," "WMA Files (*.WMA),*.WMA") != 1)
        return 0;
    if (!f_getmusicname(ls_pathname))
        return 0;
    rt::MessageBox("", gs_path + "\r\n" + gs_mp3pathname + "\r\n" + gs_mp3filename + "\r\n" + gs_mp3title +
                           "\r\n" + gs_mp3artist + "\r\n" + gs_album + "\r\n" + gs_genre + "\r\n" + gs_1 +
                           "\r\n" + gs_2 + "\r\n" + gs_3);
    return 0;
}
