#pragma once
// The printer machinery that `n_printer` and `nvo_commdlg` both carry: the
// spooler declarations, the named constants, the printer command routine and
// the routines built on it (default printer, paper size, the DEVMODE store,
// the page set-up dialog). One body each; both objects take them over.
#include "core/types.h"
#include "services/service_externals.h"
#include "services/service_records.h"

class printer_service : public printer_externals {
public:
    // Print-dialog flags. The last four sit one bit above the Windows values
    // of the same names; the dialog reads each by the Windows meaning of its
    // bit.
    static constexpr rt::ULong pd_allpages = 0, pd_selection = 1, pd_pagenums = 2, pd_noselection = 4,
                               pd_nopagenums = 8, pd_collate = 16, pd_printtofile = 32, pd_printsetup = 64,
                               pd_nowarning = 128, pd_returndc = 256, pd_returnic = 512, pd_returndefault = 1024,
                               pd_showhelp = 2048, pd_enableprinthook = 4096, pd_enablesetuphook = 8192,
                               pd_enableprinttemplate = 16384, pd_enablesetuptemplate = 32768,
                               pd_enableprinttemplatehandle = 65536, pd_enablesetuptemplatehandle = 131072,
                               pd_usedevmodecopies = 262144, pd_usedevmodecopiesandcollate = 524288,
                               pd_disableprinttofile = 1048576, pd_hideprinttofile = 2097152,
                               pd_nonetworkbutton = 4194304;

    // The commands of of_printer. Reading: the driver name, the port name,
    // the status and the attribute bits (into outpara), the paper (size,
    // width, length; two codes read the same) and the orientation. Writing:
    // a paper (two codes, the same), the orientation (from outpara) and the
    // default-printer bit.
    enum printer_command : rt::Integer {
        printer_drivername = 1, printer_portname = 2, printer_status = 3, printer_attributes = 4,
        printer_getpaper = 5, printer_getpaper_too = 6, printer_getorientation = 7,
        printer_setpaper = 101, printer_setpaper_too = 102, printer_setorientation = 103, printer_setdefault = 105
    };

    // Runs one printer command on the named printer (see the .cpp): 1 on
    // success, -1 on failure, or the spooler's answer (0 or less) to the
    // final update of the DEVMODE path.
    rt::Integer of_printer(const rt::String& printername, rt::Integer command, any_value& outpara,
                           rt::Integer& papersize, rt::Integer& paperwidth, rt::Integer& paperlength);
    // Marks the printer as the default printer (command 105).
    rt::Integer of_setdefault(const rt::String& printername);
    // Stores a paper for the printer (command 101).
    rt::Integer of_setpapersize(const rt::String& printername, rt::Integer papersize, rt::Integer paperwidth,
                                rt::Integer paperheight);
    // The bytes from the 1-based `offset` up to the first NUL or the end.
    static rt::String of_getstringfromblob(const rt::Blob& source, rt::Long offset);
    // Stores the DEVMODE's marked fields as the printer's settings: 1, the
    // spooler's answer when that is 0 or less, -1 when the printer cannot be
    // opened or read.
    rt::Integer of_modifyprinter(const rt::String& printername, str_devmode devmode);
    // The page set-up dialog; its printer and settings become the stored
    // settings and the default printer, and the margins (hundredths of a
    // millimetre) come back. 1, or -1 when cancelled or when the choice
    // could not be stored; the margins change only on 1.
    rt::Integer of_pagesetup(rt::ULong hwnd, rt::Long& left, rt::Long& right, rt::Long& top, rt::Long& bottom);

protected:
    // Whether the printer offers the paper.
    bool paper_offered(const rt::String& printername, const rt::String& portname, rt::Integer papersize);
    // Changes the paper or the orientation in the printer's DEVMODE and
    // stores it as the printer's default (of_printer's writing commands).
    rt::Integer change_devmode(rt::ULong handle, const rt::String& drivername, rt::Integer command,
                               any_value& outpara, rt::Integer papersize, rt::Integer paperwidth,
                               rt::Integer paperlength);

    static constexpr rt::Integer printer_info_1_len = 16, printer_info_2_len = 84, devmode_len = 148,
                                 printdlg_len = 66, devnames_len = 104, pagesetupdlg_len = 84;
    static constexpr rt::ULong printer_enum_default = 1, printer_enum_local = 2, printer_enum_connections = 4,
                               printer_enum_favorite = 4, printer_enum_name = 8, printer_enum_remote = 16,
                               printer_enum_shared = 32, printer_enum_network = 64, printer_enum_expand = 16384,
                               printer_enum_container = 32768, printer_enum_iconmask = 16711680,
                               printer_enum_icon1 = 65536, printer_enum_icon2 = 131072,
                               printer_enum_icon3 = 262144, printer_enum_icon4 = 545288,
                               printer_enum_icon5 = 1048576, printer_enum_icon6 = 2097152,
                               printer_enum_icon7 = 4194304, printer_enum_icon8 = 8388608;
    static constexpr rt::ULong dm_orientation = 1, dm_papersize = 2, dm_paperlength = 4, dm_paperwidth = 8,
                               dm_scale = 16, dm_copies = 256, dm_defaultsource = 512, dm_printquality = 1024,
                               dm_color = 2048, dm_duplex = 4096, dm_yresolution = 8192, dm_ttoption = 16384,
                               dm_collate = 32768, dm_formname = 65536, dm_logpixels = 131072,
                               dm_bitsperpel = 262144, dm_pelswidth = 524288, dm_pelsheight = 1048576,
                               dm_displayflags = 2097152, dm_displayfrequency = 4194304,
                               dm_icmmethod = 8388608, dm_icmintent = 16777216, dm_mediatype = 33554432,
                               dm_dithertype = 67108864, dm_panningwidth = 134217728,
                               dm_panningheight = 268435456;
    static constexpr rt::ULong dmorient_portrait = 1, dmorient_landscape = 2;
    static constexpr rt::ULong printer_attribute_queued = 1, printer_attribute_direct = 2,
                               printer_attribute_default = 4, printer_attribute_shared = 8,
                               printer_attribute_network = 16, printer_attribute_hidden = 32,
                               printer_attribute_local = 64, printer_attribute_enable_devq = 128,
                               printer_attribute_keepprintedjobs = 256, printer_attribute_do_complete_first = 512,
                               printer_attribute_work_offline = 1024, printer_attribute_enable_bidi = 2048,
                               printer_attribute_raw_only = 4096;
    static constexpr rt::ULong dm_in_buffer = 8, dm_in_prompt = 4, dm_out_buffer = 2, dm_out_default = 1;
    static constexpr rt::ULong dc_fields = 1, dc_papers = 2, dc_papersize = 3, dc_minextent = 4, dc_maxextent = 5,
                               dc_bins = 6, dc_duplex = 7, dc_size = 8, dc_extra = 9, dc_version = 10,
                               dc_driver = 11, dc_binnames = 12, dc_enumresolutions = 13,
                               dc_filedependencies = 14, dc_truetype = 15, dc_papernames = 16,
                               dc_orientation = 17, dc_copies = 18;
    static constexpr rt::ULong psd_defaultminmargins = 0, psd_inwininiintlmeasure = 0, psd_minmargins = 1,
                               psd_margins = 2, psd_inthousandthsofinches = 4, psd_inhundredthsofmillimeters = 8,
                               psd_disablemargins = 16, psd_disableprinter = 32, psd_nowarning = 128,
                               psd_disableorientation = 256, psd_disablepaper = 512, psd_returndefault = 1024,
                               psd_showhelp = 2048, psd_enablepagesetuphook = 8192,
                               psd_enablepagesetuptemplate = 32768, psd_enablepagesetuptemplatehandle = 131072,
                               psd_enablepagepainthook = 262144, psd_disablepagepainting = 524288,
                               psd_nonetworkbutton = 2097152;
    static constexpr rt::UInt gmem_moveable = 2;
    // The paper codes 1 to 68 in DEVMODE's order, and a paper of its own size.
    enum : rt::UInt {
        dmpaper_letter = 1, dmpaper_lettersmall, dmpaper_tabloid, dmpaper_ledger, dmpaper_legal,
        dmpaper_statement, dmpaper_executive, dmpaper_a3, dmpaper_a4, dmpaper_a4small, dmpaper_a5, dmpaper_b4,
        dmpaper_b5, dmpaper_folio, dmpaper_quarto, dmpaper_10x14, dmpaper_11x17, dmpaper_note, dmpaper_env_9,
        dmpaper_env_10, dmpaper_env_11, dmpaper_env_12, dmpaper_env_14, dmpaper_csheet, dmpaper_dsheet,
        dmpaper_esheet, dmpaper_env_dl, dmpaper_env_c5, dmpaper_env_c3, dmpaper_env_c4, dmpaper_env_c6,
        dmpaper_env_c65, dmpaper_env_b4, dmpaper_env_b5, dmpaper_env_b6, dmpaper_env_italy, dmpaper_env_monarch,
        dmpaper_env_personal, dmpaper_fanfold_us, dmpaper_fanfold_std_german, dmpaper_fanfold_lgl_german,
        dmpaper_iso_b4, dmpaper_japanese_postcard, dmpaper_9x11, dmpaper_10x11, dmpaper_15x11,
        dmpaper_env_invite, dmpaper_reserved_48, dmpaper_reserved_49, dmpaper_letter_extra,
        dmpaper_legal_extra, dmpaper_tabloid_extra, dmpaper_a4_extra, dmpaper_letter_transverse,
        dmpaper_a4_transverse, dmpaper_letter_extra_transverse, dmpaper_a_plus, dmpaper_b_plus,
        dmpaper_letter_plus, dmpaper_a4_plus, dmpaper_a5_transverse, dmpaper_b5_transverse, dmpaper_a3_extra,
        dmpaper_a5_extra, dmpaper_b5_extra, dmpaper_a2, dmpaper_a3_transverse, dmpaper_a3_extra_transverse,
        dmpaper_user = 256
    };

    // Reads the printer's level-2 information into `lbl_buffer`, growing it
    // for as long as the spooler asks for more, and its fixed part into
    // `lstr_info`; false when it cannot be read or is too short.
    static bool read_printer_info(rt::ULong ll_handle, rt::Blob& lbl_buffer, str_printer_info_2& lstr_info);
    // Takes over what a printer or page set-up dialog chose (its DEVMODE and
    // DEVNAMES blocks, which are freed): the settings are stored for the
    // chosen printer and it becomes the default printer. The printer's name
    // comes back; false when the blocks cannot be read or the settings or
    // the default cannot be stored.
    bool take_over_choice(rt::ULong hdevmode, rt::ULong hdevnames, rt::String& ls_printer);
};
