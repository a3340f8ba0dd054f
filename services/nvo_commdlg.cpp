/*
 * Runs the common dialogs for the nvo_commdlg object, keeping each dialog's inputs and results in
 * the object's fields. The colour dialog uses a record kept in the object, with its 16 custom
 * colours held as a 64-byte blob, so colours the user defines carry over to the next call. The
 * print dialog reads the chosen DEVMODE and DEVNAMES from the handles it returns, frees them, and
 * records the printer as the default through setprinter. The font dialog passes a LOGFONT built
 * from the fields in a local block and reads it back; the open, save and folder dialogs are shared
 * with n_fileprop.
 */
#include "services/nvo_commdlg.h"

#include <algorithm>
#include <cstring>

#include "core/environment.h"
#include "core/text.h"
#include "os/profile.h"
#include "os/registry.h"

using namespace rt;

nvo_commdlg::nvo_commdlg() : Object("nvo_commdlg", "nonvisualobject")
{
    // The 16 initial custom colours as bytes, least significant first.
    for (int i = 0; i < 16; ++i)
        for (int b = 0; b < 4; ++b)
            ibl_customcolors[std::size_t(i * 4 + b)] = char((ULong(il_custominitcolors[i]) >> (8 * b)) & 0xFF);
    // The record holds the blob itself; choosecolora copies the bytes back after each call, which
    // is how custom colours persist in this object.
    istr_choosecolor.lpcustcolors = ibl_customcolors;
    istr_choosecolor.lstructsize = 36;
    istr_choosecolor.hwndowner.SetNull();
    istr_choosecolor.flags = 1;
}

Boolean nvo_commdlg::choosecolora(os_choosecolor& lpcc)
{
    // The custom colours cross as the address of a copy of the blob, and
    // come back with the record.
    win32::memory::ScopedBlock colours(lpcc.lpcustcolors.c_str(), ULong(std::max<std::size_t>(lpcc.lpcustcolors.size(), 1)));
    win32::CHOOSECOLORA w;
    w.lStructSize = lpcc.lstructsize;
    w.hwndOwner = lpcc.hwndowner.valueOr(0);
    w.hInstance = lpcc.hinstance;
    w.rgbResult = lpcc.rgbresult;
    w.lpCustColors = lpcc.lpcustcolors.empty() ? 0 : colours.address();
    w.Flags = lpcc.flags;
    w.lCustData = lpcc.lcustdata;
    w.lpfnHook = lpcc.lpfnhook;
    w.lpTemplateName = lpcc.lptemplatename;
    Boolean ok = win32::ChooseColorA(w);
    // Of the record's fields only rgbResult and the custom colours are copied back.
    lpcc.rgbresult = w.rgbResult;
    if (!lpcc.lpcustcolors.empty())
        win32::memory::read(colours.address(), lpcc.lpcustcolors.data(), ULong(lpcc.lpcustcolors.size()));
    return ok;
}

Boolean nvo_commdlg::opendialog() { return run_opendialog("Warning"); }

Boolean nvo_commdlg::savedialog() { return run_savedialog(); }

String nvo_commdlg::browseforfolder(Window* awi_parent, const String& as_caption)
{
    return run_browseforfolder(awi_parent, as_caption);
}

Boolean nvo_commdlg::printdialog()
{
    struct printdlg lstr_printdlg;
    devmode lstr_devmode;
    devnames lstr_devnames;
    Long pdevmode = 0, pdevnames = 0;

    lstr_printdlg.lstructsize = printdlg_len;
    lstr_printdlg.hwndowner = hwndparent;
    lstr_printdlg.hdevmode = 0;
    lstr_printdlg.hdevnames = 0;
    lstr_printdlg.hdc = 0;
    lstr_printdlg.flags = flags;
    lstr_printdlg.nfrompage = frompage;
    lstr_printdlg.ntopage = topage;
    lstr_printdlg.nminpage = minpage;
    lstr_printdlg.nmaxpage = maxpage;
    lstr_printdlg.ncopies = 0;
    if (printdlga(lstr_printdlg) != 1)
        return false;
    // The DEVMODE, no further than its block goes.
    pdevmode = locallock(lstr_printdlg.hdevmode);
    if (pdevmode != 0) {
        getdevmode(lstr_devmode, pdevmode,
                   Long(std::min<ULong>(devmode_len, globalsize(ULong(lstr_printdlg.hdevmode)))));
        localunlock(lstr_printdlg.hdevmode);
    }
    // The names, read while the DEVNAMES block is locked.
    String ls_device, ls_driver, ls_port;
    pdevnames = locallock(lstr_printdlg.hdevnames);
    if (pdevnames != 0) {
        // The first 8 bytes of DEVNAMES hold the offsets; each name is a zero-terminated text at
        // its offset from the block's start.
        getdevnames(lstr_devnames, pdevnames, 8);
        ls_device = win32::memory::textAt(ULong(pdevnames + lstr_devnames.wdeviceoffset));
        ls_driver = win32::memory::textAt(ULong(pdevnames + lstr_devnames.wdriveroffset));
        ls_port = win32::memory::textAt(ULong(pdevnames + lstr_devnames.woutputoffset));
        localunlock(lstr_printdlg.hdevnames);
    }
    // Both handles are freed whether or not they could be locked.
    globalfree(ULong(lstr_printdlg.hdevmode));
    globalfree(ULong(lstr_printdlg.hdevnames));
    if (pdevmode == 0 || pdevnames == 0)
        return false; // the dialog handed back no choice to take over
    frompage = lstr_printdlg.nfrompage;
    topage = lstr_printdlg.ntopage;
    minpage = lstr_printdlg.nminpage;
    maxpage = lstr_printdlg.nmaxpage;
    copies = lstr_printdlg.ncopies;
    // One copy in the record: the driver keeps the count in the DEVMODE.
    if (copies == 1)
        copies = lstr_devmode.dmcopies;
    // The printer becomes the default only after the dialog succeeded and both blocks were read.
    setprinter(ls_device, ls_driver, ls_port);
    return true;
}

void nvo_commdlg::setprinter(const String& printername, const String& driver, const String& port)
{
    Environment env;
    GetEnvironment(env);
    // This is the name,driver,port form that n_printer::of_getpbprinter splits at its first comma.
    const String device = printername + "," + driver + "," + port;
    switch (env.OSType) {
    case ostypes::Windows: {
        RegistrySet("HKEY_LOCAL_MACHINE\\Config\\0001\\System\\CurrentControlSet\\Control\\Print\\Printers",
                    "Default", printername);
        // Space(260) is the 260-character buffer getwindowsdirectorya fills.
        String ls_windir = Space(260);
        getwindowsdirectorya(ls_windir, 260);
        SetProfileString(ls_windir + "\\WIN.INI", "Windows", "Device", device);
        break;
    }
    case ostypes::WindowsNT: {
        RegistrySet("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows", "Device", device);
        // The NT family keeps WIN.INI's [windows] section in that key: the
        // runtime's WIN.INI says the same, so readers of either agree.
        String ls_windir = Space(260);
        getwindowsdirectorya(ls_windir, 260);
        SetProfileString(ls_windir + "\\WIN.INI", "Windows", "Device", device);
        break;
    }
    // Other OS types leave the default printer as it was.
    default:
        break;
    }
}

Boolean nvo_commdlg::fontdialog()
{
    choosefont lstr_choosefont;
    logfont lstr_logfont;
    Boolean lb_result = false;

    // No flags: scalable fonts, screen and printer, effects, from the LOGFONT.
    if (flags == 0)
        flags = bitor_({cf_forcefontexist, cf_both, cf_effects, cf_inittologfontstruct});
    // At most 31 characters are copied and byte 31 is always zeroed, so a 40-character face name
    // is cut to its first 31.
    std::strncpy(lstr_logfont.lffacename, facename.c_str(), 31);
    lstr_logfont.lffacename[31] = '\0';
    lstr_logfont.lfheight = height;
    lstr_logfont.lfweight = weight;
    // Italic goes in as 255 but reads back true for any non-zero; underline and strikeout read
    // back true only when exactly 1.
    lstr_logfont.lfitalic = italic ? 255 : 0;
    lstr_logfont.lfunderline = underline ? 1 : 0;
    lstr_logfont.lfstrikeout = strikeout ? 1 : 0;
    lstr_choosefont.lstructsize = 60;
    lstr_choosefont.hwndowner = hwndparent;
    lstr_choosefont.hdc = 0;
    // A 60-byte local block carries the LOGFONT; it is freed at the end whenever it was allocated.
    lstr_choosefont.lplogfont = localalloc(0, 60);
    if (lstr_choosefont.lplogfont != 0) {
        putlogfont(lstr_choosefont.lplogfont, lstr_logfont, 60);
        lstr_choosefont.ipointsize = 0;
        lstr_choosefont.flags = flags;
        lstr_choosefont.rgbcolors = rgbcolors;
        lstr_choosefont.lcustdata = 0;
        lstr_choosefont.lpfnhook = 0;
        lstr_choosefont.lptemplatename = 0;
        lstr_choosefont.hinstance = 0;
        lstr_choosefont.lpszstyle = 0;
        lstr_choosefont.nfonttype = fonttype;
        lstr_choosefont.nsizemin = sizemin;
        lstr_choosefont.nsizemax = sizemax;
        if (choosefonta(lstr_choosefont) == 1) {
            getlogfont(lstr_logfont, lstr_choosefont.lplogfont, 60);
            fonttype = lstr_choosefont.nfonttype;
            facename = String(lstr_logfont.lffacename, strnlen(lstr_logfont.lffacename, 32));
            rgbcolors = lstr_choosefont.rgbcolors;
            height = lstr_logfont.lfheight;
            weight = lstr_logfont.lfweight;
            italic = lstr_logfont.lfitalic != 0;
            underline = lstr_logfont.lfunderline == 1;
            strikeout = lstr_logfont.lfstrikeout == 1;
            lb_result = true;
        }
    }
    // Cancelled, failed, or no block for the LOGFONT.
    if (!lb_result) {
        // Every font field is cleared on failure, but flags keeps any default set above.
        fonttype = 0;
        facename = "";
        rgbcolors = 0;
        height = 0;
        weight = 0;
        italic = false;
        underline = false;
        strikeout = false;
    }
    if (lstr_choosefont.lplogfont != 0)
        localfree(lstr_choosefont.lplogfont);
    return lb_result;
}

Boolean nvo_commdlg::of_choosecolor(Long& al_rgbresult)
{
    // On cancel the dialog leaves the colour as it was.
    istr_choosecolor.rgbresult = al_rgbresult;
    // al_rgbresult seeds the dialog and receives the record's colour afterwards, chosen or not.
    Boolean lb_ok = choosecolora(istr_choosecolor);
    al_rgbresult = istr_choosecolor.rgbresult;
    return lb_ok;
}
