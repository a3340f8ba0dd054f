/*
 * Reads printer data through the spooler and the common print dialogs. The getters each run one
 * command through query, which calls the shared of_printer routine and discards its paper-size
 * outputs; the answer comes back in an any_value variant. of_getprinterlist calls EnumPrinters at
 * level 2, and the two dialogs hand their DEVMODE and DEVNAMES handles to take_over_choice.
 */
#include "services/n_printer.h"

#include "core/text.h"
#include "os/profile.h"
#include "win32/scoped_handles.h"

using namespace rt;

Integer n_printer::of_getprinterlist(unbounded_array<String>& printerlist)
{
    str_printer_info_2 lstr_info;
    ULong ll_cbneeded = 0, ll_returned = 0;
    Nullable<String> ls_null;
    // A size wide enough for any list; the buffer grows for as long as
    // the spooler asks for more than it was given.
    ULong li_size = 1;
    Blob lbl_buffer;
    // The first call, with one byte, fails and reports the size needed in ll_cbneeded; the loop
    // retries with that size. A failure that asked for no more than li_size is a real error and
    // gives -1.
    for (;;) {
        lbl_buffer = Blob(li_size, ' ');
        if (enumprinters(printer_enum_local, ls_null, 2, lbl_buffer, li_size, ll_cbneeded, ll_returned))
            break;
        if (li_size >= ll_cbneeded)
            return -1;
        li_size = ll_cbneeded;
    }
    // The names lie inside the buffer, which lives until the return.
    for (ULong li_i = 1; li_i <= ll_returned; ++li_i) {
        // BlobMid counts from 1: with records of L bytes, record 3 starts at byte 2L+1 and spans L
        // bytes.
        Blob ls_record = BlobMid(lbl_buffer, Long((li_i - 1) * printer_info_2_len + 1), printer_info_2_len);
        copymem(lstr_info, ls_record, printer_info_2_len);
        // printername holds an address inside lbl_buffer, read as a zero-terminated text.
        printerlist[long(li_i)] = win32::memory::textAt(ULong(lstr_info.printername));
    }
    return Integer(ll_returned);
}

Integer n_printer::of_direct(const String& printername, const String& data)
{
    const win32::ScopedDC ll_hdc(createdc(0, printername, 0, 0));
    return 1;
}

Integer n_printer::query(const String& printername, Integer command, any_value& outpara)
{
    Integer li_size = 0, li_width = 0, li_length = 0;
    return of_printer(printername, command, outpara, li_size, li_width, li_length);
}

String n_printer::of_getdrivername(const String& printername)
{
    any_value la_any;
    if (query(printername, 1, la_any) != 1)
        return "";
    // std::get throws if of_printer put a value of another type into the variant.
    return std::get<String>(la_any);
}

String n_printer::of_getportname(const String& printername)
{
    any_value la_any;
    if (query(printername, 2, la_any) != 1)
        return "";
    return std::get<String>(la_any);
}

Long n_printer::of_getattribute(const String& printername)
{
    any_value la_any;
    if (query(printername, 4, la_any) != 1)
        return -1;
    return std::get<Long>(la_any);
}

Long n_printer::of_getstatus(const String& printername)
{
    any_value la_any;
    if (query(printername, 3, la_any) != 1)
        return -1;
    return std::get<Long>(la_any);
}

Integer n_printer::of_getpapersize(const String& printername, Integer& papersize, Integer& paperwidth,
                                   Integer& paperheight)
{
    any_value la_any;
    return of_printer(printername, printer_getpaper, la_any, papersize, paperwidth, paperheight);
}

String n_printer::of_getpbprinter()
{
    // The entry reads name,driver,port.
    String ls_device = ProfileString("win.ini", "windows", "device", "");
    if (ls_device == "")
        return "";
    // Example: "Laser,winspool,LPT1:" has its first comma at 6, so Left keeps 5 characters,
    // "Laser"; a value without a comma is returned whole.
    Long li_comma = Pos(ls_device, ",");
    if (li_comma > 0)
        return Left(ls_device, li_comma - 1);
    return ls_device;
}

Integer n_printer::of_printsetup(ULong hwnd)
{
    // The full print dialog: no page range or selection, print to file
    // checked, copies and collation in the DEVMODE.
    str_printdlg lstr_dlg;
    lstr_dlg.lstructsize = printdlg_len;
    lstr_dlg.hwndowner = hwnd;
    lstr_dlg.hdevmode = 0;
    lstr_dlg.hdevnames = 0;
    lstr_dlg.flags = pd_usedevmodecopiesandcollate + pd_printtofile + pd_nopagenums + pd_noselection;
    // A zero return means cancelled or failed; both give -1.
    if (printdlg(lstr_dlg) == 0)
        return -1;
    String ls_printer;
    if (!take_over_choice(lstr_dlg.hdevmode, lstr_dlg.hdevnames, ls_printer))
        return -1;
    return 1;
}

Integer n_printer::of_getpaperora()
{
    // As the page set-up, without an owner window.
    str_pagesetupdlg lstr_dlg;
    lstr_dlg.lstructsize = pagesetupdlg_len;
    lstr_dlg.hwndowner = 0;
    lstr_dlg.flags = psd_inhundredthsofmillimeters;
    if (!pagesetupdlg(lstr_dlg))
        return -1;
    String ls_printer;
    if (!take_over_choice(lstr_dlg.hdevmode, lstr_dlg.hdevnames, ls_printer))
        return -1;
    // The orientation as the printer now stores it.
    any_value la_orientation;
    // ls_printer is the name take_over_choice filled from the dialog's choice.
    if (query(ls_printer, 7, la_orientation) != 1)
        return -1;
    return Integer(std::get<Long>(la_orientation));
}
