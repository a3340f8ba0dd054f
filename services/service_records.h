#pragma once
// The records the dialog, shell and printer services declare, under their
// own field names. Each is packed with no gaps and has the Windows layout of
// the structure it mirrors; where a record carries more than the Windows
// structure (a spare area, a trailing field), only the Windows size crosses
// a call. Records that hold texts or blobs (the folder browser's, the colour
// dialog's, the shell's) are converted by their declarations in
// service_externals.h.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <variant>
#include <vector>

#include "core/object.h"
#include "core/types.h"
#include "win32/records.h"

// A value of any type passed by reference (of_printer's `outpara`): empty,
// a text or a number.
using any_value = std::variant<std::monostate, rt::String, rt::Long>;

#pragma pack(push, 1)

// OPENFILENAMEA without the three members later systems added: 76 bytes.
struct openfilename {
    rt::Long lstructsize = 0, hwndowner = 0, hinstance = 0, lpstrfilter = 0, lpstrcustomfilter = 0;
    rt::Long nmaxcustomfilter = 0, nfilterindex = 0, lpstrfile = 0, nmaxfile = 0, lpstrfiletitle = 0;
    rt::Long nmaxfiletitle = 0, lpstrinitialdir = 0, lpstrtitle = 0, flags = 0;
    rt::Integer nfileoffset = 0, nfileextension = 0;
    rt::Long lpstrdefext = 0, lcustdata = 0, lpfnhook = 0, lptemplatename = 0;
};

// PRINTDLGA, packed: 66 bytes.
struct printdlg {
    rt::Long lstructsize = 0, hwndowner = 0, hdevmode = 0, hdevnames = 0, hdc = 0, flags = 0;
    rt::Integer nfrompage = 0, ntopage = 0, nminpage = 0, nmaxpage = 0, ncopies = 0;
    rt::Long hinstance = 0, lcustdata = 0, lpfnprinthook = 0, lpfnsetuphook = 0, lpprinttemplatename = 0;
    rt::Long lpsetuptemplatename = 0, hprinttemplate = 0, hsetuptemplate = 0;
};

// DEVMODEA as the print dialog reads it: 148 bytes.
struct devmode {
    char dmdevicename[32] = {};
    rt::Integer dmspecversion = 0, dmdriverversion = 0, dmsize = 0, dmdriverextra = 0;
    rt::Long dmfields = 0;
    rt::Integer dmorientation = 0, dmpapersize = 0, dmpaperlength = 0, dmpaperwidth = 0, dmscale = 0;
    rt::Integer dmcopies = 0, dmdefaultsource = 0, dmprintquality = 0, dmcolor = 0, dmduplex = 0;
    rt::Integer dmyresolution = 0, dmttoption = 0, dmcollate = 0;
    char dmformname[32] = {};
    rt::Integer dmlogpixels = 0;
    rt::Long dmbitsperpel = 0, dmpelswidth = 0, dmpelsheight = 0, dmdisplayflags = 0, dmdisplayfrequency = 0;
    rt::Long dmicmmethod = 0, dmicmintent = 0, dmmediatype = 0, dmdithertype = 0, dmreserved1 = 0,
             dmreserved2 = 0;
};

// The fixed head of DEVNAMES: offsets of the driver, device and port names.
struct devnames {
    rt::Integer wdriveroffset = 0, wdeviceoffset = 0, woutputoffset = 0, wdefault = 0;
};

// CHOOSEFONTA: 60 bytes.
struct choosefont {
    rt::Long lstructsize = 0, hwndowner = 0, hdc = 0, lplogfont = 0, ipointsize = 0, flags = 0;
    rt::Long rgbcolors = 0, lcustdata = 0, lpfnhook = 0, lptemplatename = 0, hinstance = 0, lpszstyle = 0;
    rt::Integer nfonttype = 0, ___missing_alignment__ = 0;
    rt::Long nsizemin = 0, nsizemax = 0;
};

// LOGFONTA (60 bytes) and a trailing field that never takes part in a copy.
struct logfont {
    rt::Long lfheight = 0, lfwidth = 0, lfescapement = 0, lforientation = 0, lfweight = 0;
    std::uint8_t lfitalic = 0, lfunderline = 0, lfstrikeout = 0, lfcharset = 0;
    std::uint8_t lfoutprecision = 0, lfclipprecision = 0, lfquality = 0, lfpitchandfamily = 0;
    char lffacename[32] = {};
    rt::Integer lffontcolors = 0;
};

// PRINTER_INFO_1: 16 bytes.
struct str_printer_info_1 {
    rt::Long flags = 0, description = 0, name = 0, comment = 0;
};

// PRINTER_INFO_2 (84 bytes exchanged) and a spare area.
struct str_printer_info_2 {
    rt::Long servername = 0, printername = 0, sharename = 0, portname = 0, drivername = 0, comment = 0;
    rt::Long location = 0, devmode = 0, sepfile = 0, printprocessor = 0, datatype = 0, parameters = 0;
    rt::Long securitydescriptor = 0, attributes = 0, priority = 0, defaultpriority = 0, starttime = 0;
    rt::Long untiltime = 0, status = 0, cjobs = 0, averageppm = 0;
    char reserve[500] = {};
};

// PRINTER_DEFAULTS: 12 bytes.
struct str_printer_defaults {
    rt::Long datatype = 0, devmode = 0, desiredaccess = 0;
};

// The public part of DEVMODEA (148 bytes exchanged) and a field that never
// takes part in a copy.
struct str_devmode {
    char dmdevicename[32] = {};
    rt::UInt dmspecversion = 0, dmdriverversion = 0, dmsize = 0, dmdriverextra = 0;
    rt::ULong dmfields = 0;
    rt::UInt dmorientation = 0, dmpapersize = 0, dmpaperlength = 0, dmpaperwidth = 0;
    rt::Integer dmscale = 0, dmcopies = 0, dmdefaultsource = 0, dmprintquality = 0, dmcolor = 0, dmduplex = 0;
    rt::Integer dmyresolution = 0, dmttoption = 0, dmcollate = 0;
    char dmformname[32] = {};
    rt::UInt dmlogpixels = 0;
    rt::ULong dmbitsperpel = 0, dmpelswidth = 0, dmpelsheight = 0, dmdisplayflags = 0, dmdisplayfrequency = 0;
    rt::ULong dmicmmethod = 0, dmicmintent = 0, dmmediatype = 0, dmdithertype = 0, dmreserved1 = 0,
              dmreserved2 = 0, dmreserved3 = 0;
};

// DEVNAMES with room for its three names: 104 bytes.
struct str_devnames {
    rt::UInt wdriveroffset = 0, wdeviceoffset = 0, woutputoffset = 0, wdefault = 0;
    char drivername[32] = {};
    char devicename[32] = {};
    char portname[32] = {};
};

struct str_point {
    rt::Long x = 0, y = 0;
};
struct str_rect {
    rt::Long left = 0, top = 0, right = 0, bottom = 0;
};

// PRINTDLGA (66 bytes exchanged) and a trailing field.
struct str_printdlg {
    rt::ULong lstructsize = 0, hwndowner = 0, hdevmode = 0, hdevnames = 0, hdc = 0, flags = 0;
    rt::UInt nfrompage = 0, ntopage = 0, nminpage = 0, nmaxpage = 0, ncopies = 0;
    rt::ULong hinstance = 0, lcustdata = 0, lpfnprinthook = 0, lpfnsetuphook = 0, lpprinttemplatename = 0;
    rt::ULong lpsetuptemplatename = 0, hprinttemplate = 0, hsetuptemplate = 0;
    rt::UInt reserve1 = 0;
};

// PAGESETUPDLGA: 84 bytes.
struct str_pagesetupdlg {
    rt::ULong lstructsize = 0, hwndowner = 0, hdevmode = 0, hdevnames = 0, flags = 0;
    str_point ptpapersize;
    str_rect rtminmargin;
    str_rect rtmargin;
    rt::ULong hinstance = 0, lcustdata = 0, lpfnpagesetuphook = 0, lpfnpagepainthook = 0;
    rt::ULong lppagesetuptemplatename = 0, hpagesetuptemplate = 0;
};

// SHITEMID and ITEMIDLIST: declared, never filled.
struct shitemid {
    rt::UInt cb = 0;
    char abid = 0;
};
struct itemidlist {
    shitemid mkid;
};

#pragma pack(pop)

static_assert(sizeof(openfilename) == 76);
static_assert(sizeof(printdlg) == 66);
static_assert(sizeof(devmode) == 148);
static_assert(sizeof(devnames) == 8);
static_assert(sizeof(choosefont) == 60);
static_assert(sizeof(logfont) == 62);
static_assert(sizeof(str_printer_info_1) == 16);
static_assert(sizeof(str_printer_info_2) == 584);
static_assert(sizeof(str_printer_defaults) == 12);
static_assert(sizeof(str_devmode) == 152);
static_assert(sizeof(str_devnames) == 104);
static_assert(sizeof(str_printdlg) == 68);
static_assert(sizeof(str_pagesetupdlg) == 84);

// BROWSEINFOA with its two texts; in the block handed over the texts are
// addresses and the 16-bit flags and image take 32 bits each.
struct browseinfo {
    rt::ULong howner = 0;
    rt::ULong pidlroot = 0;
    rt::String pszdisplayname;
    rt::String lpsztitle;
    rt::UInt ulflags = 0;
    rt::Nullable<rt::ULong> lpfn = rt::ULong(0);
    rt::Long lparam = 0;
    rt::Integer iimage = 0;
};

// CHOOSECOLORA with the custom colours as a 64-byte blob; in the block
// handed over, lpcustcolors is the blob's address.
struct os_choosecolor {
    rt::Long lstructsize = 0;
    rt::Nullable<rt::ULong> hwndowner = rt::ULong(0);
    rt::ULong hinstance = 0;
    rt::Long rgbresult = 0;
    rt::Blob lpcustcolors;
    rt::Long flags = 0, lcustdata = 0, lpfnhook = 0, lptemplatename = 0;
};

// The windows layout of a record that mirrors it (its first sizeof(W)
// bytes), and back.
template <class W, class R>
W windowsLayout(const R& record)
{
    static_assert(sizeof(R) >= sizeof(W));
    W w;
    std::memcpy(static_cast<void*>(&w), static_cast<const void*>(&record), sizeof w);
    return w;
}
template <class W, class R>
void takeBack(R& record, const W& w)
{
    static_assert(sizeof(R) >= sizeof(W));
    std::memcpy(static_cast<void*>(&record), static_cast<const void*>(&w), sizeof w);
}

// A call that takes a Windows record, made with the program's record: the
// record crosses in Windows layout and what the call wrote comes back.
template <class W, class R, class Call>
auto callInWindowsLayout(R& record, Call call)
{
    W w = windowsLayout<W>(record);
    auto rc = call(w);
    takeBack(record, w);
    return rc;
}

// An unbounded array as the program indexes it: from 1, growing when an
// entry past its end is set. Reading past the end is a runtime error.
template <class T>
class unbounded_array {
public:
    unbounded_array() = default;
    unbounded_array(std::initializer_list<T> values) : items_(values) {}

    T& operator[](long index)
    {
        if (index < 1)
            throw rt::RuntimeError("Array boundary exceeded");
        if (std::size_t(index) > items_.size())
            items_.resize(std::size_t(index));
        return items_[std::size_t(index) - 1];
    }
    const T& operator[](long index) const
    {
        if (index < 1 || std::size_t(index) > items_.size())
            throw rt::RuntimeError("Array boundary exceeded");
        return items_[std::size_t(index) - 1];
    }
    // The highest index, 0 for an empty array.
    long UpperBound() const { return long(items_.size()); }
    bool operator==(const unbounded_array&) const = default;

private:
    std::vector<T> items_;
};
