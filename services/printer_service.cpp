#include "services/printer_service.h"

// The printer and page set-up dialogs lock the blocks the dialogs hand back
// through the application object's GlobalLock and GlobalUnlock.
#include "app/declarations.h"

#include <algorithm>

#include "core/object.h"
#include "core/text.h"

using namespace rt;

namespace {

// The NUL-terminated text at an address of the spooler's buffer; "" for none.
String textAt(Long address) { return address == 0 ? String() : win32::memory::textAt(ULong(address)); }

// A buffer of n bytes; its content is not read before the spooler fills it.
Blob buffer(ULong n) { return Blob(n, ' '); }

// The 16-bit number that a by-reference value of any type holds; anything
// else is a runtime error.
UInt numberOf(const any_value& value)
{
    if (const Long* n = std::get_if<Long>(&value))
        return UInt(*n);
    throw RuntimeError("Bad value: a number is needed");
}

// Closes the printer on every way out of a routine, a runtime error included.
class open_printer {
public:
    explicit open_printer(ULong& handle) : handle_(handle) {}
    ~open_printer() { printer_externals::closeprinter(handle_); }
    open_printer(const open_printer&) = delete;
    open_printer& operator=(const open_printer&) = delete;

private:
    ULong& handle_;
};

} // namespace

bool printer_service::read_printer_info(ULong ll_handle, Blob& lbl_buffer, str_printer_info_2& lstr_info)
{
    // The first call goes with an empty buffer and learns the size.
    ULong ll_cbbuf = 0, ll_cbneeded = 0;
    for (;;) {
        lbl_buffer = buffer(ll_cbbuf);
        if (getprinter(ll_handle, 2, lbl_buffer, ll_cbbuf, ll_cbneeded))
            break;
        if (ll_cbneeded <= ll_cbbuf)
            return false;
        ll_cbbuf = ll_cbneeded;
    }
    if (Len(lbl_buffer) < printer_info_2_len)
        return false;
    copymem(lstr_info, lbl_buffer, printer_info_2_len);
    return true;
}

Integer printer_service::of_printer(const String& printername, Integer command, any_value& outpara,
                                    Integer& papersize, Integer& paperwidth, Integer& paperlength)
{
    str_printer_info_2 lstr_info;
    str_printer_defaults lstr_default;
    str_devmode lstr_devmode;
    String ls_drivername, ls_portname;
    ULong ll_handle = 0;
    Blob lbl_buffer;

    // Open.
    if (!openprinter(printername, ll_handle, lstr_default))
        return -1;
    open_printer closing(ll_handle); // closed on every exit from here on

    // The level-2 information, and the driver and port names in it.
    if (!read_printer_info(ll_handle, lbl_buffer, lstr_info))
        return -1;
    ls_drivername = textAt(lstr_info.drivername);
    ls_portname = textAt(lstr_info.portname);

    // The public part of the printer's DEVMODE, read no further than the
    // DEVMODE goes (its dmSize); false when the printer has none.
    auto read_devmode = [&] {
        if (lstr_info.devmode == 0)
            return false;
        copymem(lstr_devmode, ULong(lstr_info.devmode), 40); // up to dmDriverExtra and dmFields
        ULong size = std::min<ULong>(lstr_devmode.dmsize, devmode_len);
        if (size < 48) // not even the paper fields
            return false;
        lstr_devmode = str_devmode();
        copymem(lstr_devmode, ULong(lstr_info.devmode), size);
        return true;
    };

    // Dispatch.
    switch (command) {
    case printer_drivername:
        outpara = ls_drivername;
        return 1;
    case printer_portname:
        outpara = ls_portname;
        return 1;
    case printer_status:
        outpara = lstr_info.status;
        return 1;
    case printer_attributes:
        outpara = lstr_info.attributes;
        return 1;
    case printer_getpaper:
    case printer_getpaper_too:
        if (!read_devmode())
            return -1;
        papersize = Integer(lstr_devmode.dmpapersize);
        paperwidth = Integer(lstr_devmode.dmpaperwidth);
        paperlength = Integer(lstr_devmode.dmpaperlength);
        return 1;
    case printer_getorientation:
        if (!read_devmode())
            return -1;
        outpara = Long(lstr_devmode.dmorientation);
        return 1;
    case printer_setdefault:
        // Only the default bit changes; the address fields still point at
        // the texts of the buffer.
        lstr_info.attributes = Long(ULong(lstr_info.attributes) | printer_attribute_default);
        copymem(lbl_buffer, lstr_info, printer_info_2_len);
        return setprintera(ll_handle, 2, lbl_buffer, 0) ? 1 : -1;
    default:
        break;
    }

    // The rest changes the printer's DEVMODE. A paper must be one the
    // printer offers.
    const bool paperCommand = command == printer_setpaper || command == printer_setpaper_too;
    if (paperCommand && !paper_offered(printername, ls_portname, papersize))
        return -1;
    return change_devmode(ll_handle, ls_drivername, command, outpara, papersize, paperwidth, paperlength);
}

bool printer_service::paper_offered(const String& printername, const String& portname, Integer papersize)
{
    Long ll_count = devicecapabilities(printername, portname, UInt(dc_papers), 0, 0);
    if (ll_count <= 0)
        return false;
    // Two bytes per paper, however many the printer offers.
    Blob lbl_buffer = buffer(ULong(std::max<Long>(1024, 2 * ll_count)));
    Long n = devicecapabilities(printername, portname, UInt(dc_papers), lbl_buffer, 0);
    n = std::min<Long>(n, Len(lbl_buffer) / 2);
    for (Long li_i = 1; li_i <= n; ++li_i) {
        auto lo = static_cast<unsigned char>(lbl_buffer[std::size_t((li_i - 1) * 2)]);
        auto hi = static_cast<unsigned char>(lbl_buffer[std::size_t((li_i - 1) * 2 + 1)]);
        if (UInt(lo | (hi << 8)) == UInt(papersize))
            return true;
    }
    return false;
}

Integer printer_service::change_devmode(ULong ll_handle, const String& ls_drivername, Integer command,
                                        any_value& outpara, Integer papersize, Integer paperwidth,
                                        Integer paperlength)
{
    str_devmode lstr_devmode;
    Blob lbl_buffer;
    // The size of the printer's full DEVMODE.
    ULong ll_cbbuf = ULong(documentproperties(0, ll_handle, ls_drivername, lbl_buffer, 0, 0));
    if (Long(ll_cbbuf) < 0)
        return -1;
    // The printer's current DEVMODE; without it there is nothing to change.
    lbl_buffer = buffer(ll_cbbuf);
    if (documentproperties(0, ll_handle, ls_drivername, lbl_buffer, 0, dm_out_buffer) < 1)
        return -1;
    // Its public part; a DEVMODE that claims more than the buffer holds
    // is not handed back to the spooler.
    const ULong publicPart = std::min<ULong>(ULong(Len(lbl_buffer)), devmode_len);
    if (publicPart < 48)
        return -1;
    copymem(lstr_devmode, lbl_buffer, publicPart);
    if (ULong(lstr_devmode.dmsize) + lstr_devmode.dmdriverextra > ULong(Len(lbl_buffer)))
        return -1;
    // Change the record.
    if (command == printer_setpaper || command == printer_setpaper_too) {
        lstr_devmode.dmpapersize = UInt(papersize);
        lstr_devmode.dmfields = dm_papersize;
        if (UInt(papersize) == dmpaper_user) {
            lstr_devmode.dmpaperwidth = UInt(paperwidth);
            lstr_devmode.dmpaperlength = UInt(paperlength);
            lstr_devmode.dmfields = lstr_devmode.dmfields + 12;
        }
    } else if (command == printer_setorientation) {
        lstr_devmode.dmorientation = numberOf(outpara);
        lstr_devmode.dmfields = dm_orientation;
    }
    // Update: the changed public part over the full DEVMODE, merged into
    // the printer's settings and stored as its default.
    copymem(lbl_buffer, lstr_devmode, publicPart);
    Integer li_rc =
        Integer(documentproperties(0, ll_handle, ls_drivername, 0, lbl_buffer, dm_in_buffer + dm_out_default));
    if (li_rc > 0)
        li_rc = 1;
    return li_rc;
}

Integer printer_service::of_setdefault(const String& printername)
{
    any_value la_any;
    Integer li_size = 0, li_width = 0, li_length = 0;
    return of_printer(printername, printer_setdefault, la_any, li_size, li_width, li_length);
}

Integer printer_service::of_setpapersize(const String& printername, Integer papersize, Integer paperwidth,
                                         Integer paperheight)
{
    any_value la_any;
    return of_printer(printername, printer_setpaper, la_any, papersize, paperwidth, paperheight);
}

String printer_service::of_getstringfromblob(const Blob& source, Long offset)
{
    String ls_result;
    for (Long li_pos = offset; li_pos >= 1 && li_pos <= Len(source); ++li_pos) {
        char c = source[std::size_t(li_pos - 1)];
        if (c == '\0')
            break;
        ls_result += c;
    }
    return ls_result;
}

Integer printer_service::of_modifyprinter(const String& printername, str_devmode devmode)
{
    str_printer_defaults lstr_default;
    str_printer_info_2 lstr_info;
    ULong ll_handle = 0;
    Blob lbl_buffer;
    Integer li_rc = -1;

    if (!openprinter(printername, ll_handle, lstr_default))
        return -1;
    open_printer closing(ll_handle); // closed on every exit from here on
    if (!read_printer_info(ll_handle, lbl_buffer, lstr_info))
        return -1;
    String ls_drivername = textAt(lstr_info.drivername);
    // The record carries the public part only: it says so, so that no
    // driver-private bytes are read behind it. Its marked fields are the
    // ones the dialog filled.
    devmode.dmdriverextra = 0;
    if (devmode.dmsize == 0 || devmode.dmsize > devmode_len)
        devmode.dmsize = devmode_len;
    li_rc = Integer(documentproperties(0, ll_handle, ls_drivername, 0, devmode, dm_in_buffer + dm_out_default));
    if (li_rc > 0)
        li_rc = 1;
    return li_rc;
}

bool printer_service::take_over_choice(ULong hdevmode, ULong hdevnames, String& ls_printer)
{
    str_devmode lstr_devmode;
    str_devnames lstr_devnames;
    Blob lbl_buffer;
    bool lb_read = true;

    // DEVMODE, no further than the block goes.
    ULong ll_mem = ::globallock(hdevmode);
    if (ll_mem != 0) {
        copymem(lstr_devmode, ll_mem, std::min<ULong>(devmode_len, globalsize(hdevmode)));
        ::globalunlock(hdevmode);
    } else {
        lb_read = false;
    }
    // DEVNAMES: its head as far as the block reaches, and a byte copy.
    ULong ll_length = globalsize(hdevnames);
    ll_mem = ::globallock(hdevnames);
    if (ll_mem != 0) {
        copymem(lstr_devnames, ll_mem, std::min<ULong>(devnames_len, ll_length));
        lbl_buffer = buffer(ll_length);
        copymem(lbl_buffer, ll_mem, ll_length);
        ::globalunlock(hdevnames);
    } else {
        lb_read = false;
    }
    ls_printer = lb_read ? of_getstringfromblob(lbl_buffer, Long(lstr_devnames.wdeviceoffset) + 1) : String();
    globalfree(hdevmode);
    globalfree(hdevnames);
    if (!lb_read || ls_printer == "")
        return false;
    // Both must succeed for the choice to count as taken over.
    if (of_modifyprinter(ls_printer, lstr_devmode) != 1)
        return false;
    return of_setdefault(ls_printer) == 1;
}

Integer printer_service::of_pagesetup(ULong hwnd, Long& left, Long& right, Long& top, Long& bottom)
{
    str_pagesetupdlg lstr_dlg;
    lstr_dlg.lstructsize = pagesetupdlg_len;
    lstr_dlg.hwndowner = hwnd;
    lstr_dlg.hdevmode = 0;
    lstr_dlg.hdevnames = 0;
    lstr_dlg.flags = psd_inhundredthsofmillimeters;
    lstr_dlg.hinstance = 0;
    lstr_dlg.lcustdata = 0;
    if (!pagesetupdlg(lstr_dlg))
        return -1;
    String ls_printer;
    if (!take_over_choice(lstr_dlg.hdevmode, lstr_dlg.hdevnames, ls_printer))
        return -1;
    left = lstr_dlg.rtmargin.left;
    right = lstr_dlg.rtmargin.right;
    top = lstr_dlg.rtmargin.top;
    bottom = lstr_dlg.rtmargin.bottom;
    return 1;
}
