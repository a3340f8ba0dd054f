#pragma once
// Records in Windows layout: packed structs of fixed-width fields, byte for
// byte what crosses an external call. Where the program declares a record
// that differs from the Windows one, the declared layout is the one here.
// Address fields (texts, blocks) are 32-bit addresses of the arena
// (win32/memory.h).
#include <cstdint>

#include "core/types.h"

namespace rt::win32 {

#pragma pack(push, 1)

struct RECT {
    Long left = 0, top = 0, right = 0, bottom = 0;
};
struct POINT {
    Long x = 0, y = 0;
};
struct SIZE {
    Long cx = 0, cy = 0;
};

struct MSG {
    ULong hwnd = 0;
    ULong message = 0;
    ULong wParam = 0;
    ULong lParam = 0;
    Long time = 0;
    POINT pt;
};

struct LOGFONTA {
    Long lfHeight = 0, lfWidth = 0, lfEscapement = 0, lfOrientation = 0, lfWeight = 0;
    std::uint8_t lfItalic = 0, lfUnderline = 0, lfStrikeOut = 0, lfCharSet = 0;
    std::uint8_t lfOutPrecision = 0, lfClipPrecision = 0, lfQuality = 0, lfPitchAndFamily = 0;
    char lfFaceName[32] = {};
};

// The first, 40-byte form: it ends after lpszText.
struct TOOLINFOA {
    ULong cbSize = 40;
    ULong uFlags = 0;
    ULong hwnd = 0;
    ULong uId = 0;
    RECT rect;
    ULong hinst = 0;
    ULong lpszText = 0;
};

struct SYSTEMTIME {
    UInt wYear = 0, wMonth = 0, wDayOfWeek = 0, wDay = 0, wHour = 0, wMinute = 0, wSecond = 0,
         wMilliseconds = 0;
};
struct FILETIME {
    ULong dwLowDateTime = 0, dwHighDateTime = 0;
};

struct WIN32_FIND_DATAA {
    ULong dwFileAttributes = 0;
    FILETIME ftCreationTime, ftLastAccessTime, ftLastWriteTime;
    ULong nFileSizeHigh = 0, nFileSizeLow = 0, dwReserved0 = 0, dwReserved1 = 0;
    char cFileName[260] = {};
    char cAlternateFileName[14] = {};
    // Windows pads the record to 320 bytes; the program's copy of it too.
    char padding[2] = {};
};

// The form without the three members that later systems added.
struct OPENFILENAMEA {
    Long lStructSize = 76;
    ULong hwndOwner = 0, hInstance = 0, lpstrFilter = 0, lpstrCustomFilter = 0;
    Long nMaxCustFilter = 0, nFilterIndex = 0;
    ULong lpstrFile = 0;
    Long nMaxFile = 0;
    ULong lpstrFileTitle = 0;
    Long nMaxFileTitle = 0;
    ULong lpstrInitialDir = 0, lpstrTitle = 0;
    Long Flags = 0;
    Integer nFileOffset = 0, nFileExtension = 0;
    ULong lpstrDefExt = 0, lCustData = 0, lpfnHook = 0, lpTemplateName = 0;
};

// Packed without padding: hInstance follows nCopies directly.
struct PRINTDLGA {
    ULong lStructSize = 66;
    ULong hwndOwner = 0, hDevMode = 0, hDevNames = 0, hDC = 0, Flags = 0;
    UInt nFromPage = 0, nToPage = 0, nMinPage = 0, nMaxPage = 0, nCopies = 0;
    ULong hInstance = 0, lCustData = 0, lpfnPrintHook = 0, lpfnSetupHook = 0;
    ULong lpPrintTemplateName = 0, lpSetupTemplateName = 0, hPrintTemplate = 0, hSetupTemplate = 0;
};

struct CHOOSEFONTA {
    Long lStructSize = 60;
    ULong hwndOwner = 0, hDC = 0, lpLogFont = 0;
    Long iPointSize = 0, Flags = 0;
    ULong rgbColors = 0, lCustData = 0, lpfnHook = 0, lpTemplateName = 0, hInstance = 0, lpszStyle = 0;
    Integer nFontType = 0, alignment = 0;
    Long nSizeMin = 0, nSizeMax = 0;
};

struct CHOOSECOLORA {
    Long lStructSize = 36;
    ULong hwndOwner = 0, hInstance = 0;
    Long rgbResult = 0;
    ULong lpCustColors = 0;
    Long Flags = 0, lCustData = 0, lpfnHook = 0, lpTemplateName = 0;
};

struct PAGESETUPDLGA {
    ULong lStructSize = 84;
    ULong hwndOwner = 0, hDevMode = 0, hDevNames = 0, Flags = 0;
    POINT ptPaperSize;
    RECT rtMinMargin;
    RECT rtMargin;
    ULong hInstance = 0, lCustData = 0, lpfnPageSetupHook = 0, lpfnPagePaintHook = 0;
    ULong lpPageSetupTemplateName = 0, hPageSetupTemplate = 0;
};

struct PRINTER_INFO_1 {
    ULong Flags = 0, pDescription = 0, pName = 0, pComment = 0;
};

struct PRINTER_INFO_2 {
    ULong pServerName = 0, pPrinterName = 0, pShareName = 0, pPortName = 0, pDriverName = 0;
    ULong pComment = 0, pLocation = 0, pDevMode = 0, pSepFile = 0, pPrintProcessor = 0;
    ULong pDatatype = 0, pParameters = 0, pSecurityDescriptor = 0;
    ULong Attributes = 0, Priority = 0, DefaultPriority = 0, StartTime = 0, UntilTime = 0;
    ULong Status = 0, cJobs = 0, AveragePPM = 0;
};

struct PRINTER_DEFAULTS {
    ULong pDatatype = 0, pDevMode = 0, DesiredAccess = 0;
};

// The public part of DEVMODEA.
struct DEVMODEA {
    char dmDeviceName[32] = {};
    UInt dmSpecVersion = 0, dmDriverVersion = 0, dmSize = 0, dmDriverExtra = 0;
    ULong dmFields = 0;
    UInt dmOrientation = 0, dmPaperSize = 0, dmPaperLength = 0, dmPaperWidth = 0;
    Integer dmScale = 0, dmCopies = 0, dmDefaultSource = 0, dmPrintQuality = 0, dmColor = 0, dmDuplex = 0;
    Integer dmYResolution = 0, dmTTOption = 0, dmCollate = 0;
    char dmFormName[32] = {};
    UInt dmLogPixels = 0;
    ULong dmBitsPerPel = 0, dmPelsWidth = 0, dmPelsHeight = 0, dmDisplayFlags = 0, dmDisplayFrequency = 0;
    ULong dmICMMethod = 0, dmICMIntent = 0, dmMediaType = 0, dmDitherType = 0, dmReserved1 = 0,
          dmReserved2 = 0;
};

// The fixed head of a DEVNAMES block; the names follow it in the block.
struct DEVNAMES {
    UInt wDriverOffset = 0, wDeviceOffset = 0, wOutputOffset = 0, wDefault = 0;
};

// 16-bit ulFlags and iImage each occupy a 32-bit field.
struct BROWSEINFOA {
    ULong hwndOwner = 0, pidlRoot = 0, pszDisplayName = 0, lpszTitle = 0;
    ULong ulFlags = 0, lpfn = 0;
    Long lParam = 0;
    Long iImage = 0;
};

// As the program declares it: fFlags and the BOOL each take 32 bits.
struct SHFILEOPSTRUCTA {
    ULong hwnd = 0, wFunc = 0, pFrom = 0, pTo = 0, fFlags = 0;
    Long fAnyOperationsAborted = 0;
    ULong hNameMappings = 0, lpszProgressTitle = 0;
};

struct SHELLEXECUTEINFOA {
    ULong cbSize = 60, fMask = 0, hwnd = 0, lpVerb = 0, lpFile = 0, lpParameters = 0, lpDirectory = 0;
    Long nShow = 0;
    ULong hInstApp = 0, lpIDList = 0, lpClass = 0, hkeyClass = 0, dwHotKey = 0, hIcon = 0, hProcess = 0;
};

#pragma pack(pop)

static_assert(sizeof(RECT) == 16);
static_assert(sizeof(POINT) == 8);
static_assert(sizeof(SIZE) == 8);
static_assert(sizeof(MSG) == 28);
static_assert(sizeof(LOGFONTA) == 60);
static_assert(sizeof(TOOLINFOA) == 40);
static_assert(sizeof(SYSTEMTIME) == 16);
static_assert(sizeof(FILETIME) == 8);
static_assert(sizeof(WIN32_FIND_DATAA) == 320);
static_assert(sizeof(OPENFILENAMEA) == 76);
static_assert(sizeof(PRINTDLGA) == 66);
static_assert(sizeof(CHOOSEFONTA) == 60);
static_assert(sizeof(CHOOSECOLORA) == 36);
static_assert(sizeof(PAGESETUPDLGA) == 84);
static_assert(sizeof(PRINTER_INFO_1) == 16);
static_assert(sizeof(PRINTER_INFO_2) == 84);
static_assert(sizeof(PRINTER_DEFAULTS) == 12);
static_assert(sizeof(DEVMODEA) == 148);
static_assert(sizeof(DEVNAMES) == 8);
static_assert(sizeof(BROWSEINFOA) == 32);
static_assert(sizeof(SHFILEOPSTRUCTA) == 32);
static_assert(sizeof(SHELLEXECUTEINFOA) == 60);

// ---- system facts (KERNEL32) ----------------------------------------------
#pragma pack(push, 1)

// SYSTEM_INFO as the program declares it: nine 32-bit fields. dwOemId holds
// the processor architecture (low word) and a reserved word; dwProcessorLevel
// holds the processor level (low word) and revision (high word).
struct SYSTEM_INFO {
    ULong dwOemId = 0, dwPageSize = 0, lpMinimumApplicationAddress = 0, lpMaximumApplicationAddress = 0;
    ULong dwActiveProcessorMask = 0, dwNumberOfProcessors = 0, dwProcessorType = 0;
    ULong dwAllocationGranularity = 0, dwProcessorLevel = 0;
};

struct MEMORYSTATUS {
    ULong dwLength = 0, dwMemoryLoad = 0, dwTotalPhys = 0, dwAvailPhys = 0;
    ULong dwTotalPageFile = 0, dwAvailPageFile = 0, dwTotalVirtual = 0, dwAvailVirtual = 0;
};

#pragma pack(pop)

static_assert(sizeof(SYSTEM_INFO) == 36);
static_assert(sizeof(MEMORYSTATUS) == 32);

} // namespace rt::win32
