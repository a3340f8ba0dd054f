#pragma once
// SHELL32 and OLE32: opening documents and addresses, the file properties
// and About boxes, the folder browser with its item lists, and the shell's
// file operations. Every box goes through the dialog host. Texts in records
// are addresses in the arena (win32/memory.h); an empty text stands for a
// null one.
#include <functional>
#include <string>

#include "core/types.h"
#include "win32/kernel32.h"
#include "win32/records.h"

namespace rt::win32 {

constexpr Long SW_HIDE = 0, SW_SHOWNORMAL = 1;
// Results of ShellExecuteA at or below 32.
constexpr ULong SE_ERR_FNF = 2, SE_ERR_PNF = 3, SE_ERR_ACCESSDENIED = 5, SE_ERR_NOASSOC = 31;
constexpr ULong SEE_MASK_INVOKEIDLIST = 0x0C, SEE_MASK_NOCLOSEPROCESS = 0x40, SEE_MASK_FLAG_NO_UI = 0x400;

constexpr ULong FO_MOVE = 1, FO_COPY = 2, FO_DELETE = 3, FO_RENAME = 4;
constexpr ULong FOF_MULTIDESTFILES = 0x1, FOF_CONFIRMMOUSE = 0x2, FOF_SILENT = 0x4, FOF_RENAMEONCOLLISION = 0x8,
                FOF_NOCONFIRMATION = 0x10, FOF_WANTMAPPINGHANDLE = 0x20, FOF_ALLOWUNDO = 0x40,
                FOF_FILESONLY = 0x80, FOF_SIMPLEPROGRESS = 0x100, FOF_NOCONFIRMMKDIR = 0x200;
// Results of SHFileOperationA other than 0.
constexpr ULong DE_SAMEFILE = 0x71, DE_DIFFDIR = 0x73, DE_DESTSUBTREE = 0x76, DE_FILEDESTISFLD = 0x80;

// Opens a document or folder, or a "mailto:", "http:" or "https:" address,
// with the desktop's handler, as one argument and never through a shell.
// Verbs "", "open" and "explore"; programs are not started (SE_ERR_NOASSOC),
// nor other schemes or addresses with control characters. The desktop
// decides how the handler's window shows. Above 32 on success; else
// SE_ERR_FNF, SE_ERR_PNF or SE_ERR_NOASSOC.
Long ShellExecuteA(Long hwnd, const String& operation, const String& file, const String& parameters,
                   const String& directory, Long showCmd);
// ShellExecuteA over the record; the verb "properties" shows the file's
// properties box. The outcome is in hInstApp (above 32 on success); no
// process handle is given. 1 on success.
ULong ShellExecuteExA(SHELLEXECUTEINFOA& info);
// The About box: the application text ("title#first line" splits as on
// Windows), the system's name and the further text. Returns 1.
ULong ShellAboutA(ULong hwnd, const String& app, const String& otherStuff, ULong icon);

// The folder browser: the chosen folder as an item list (a handle), 0 when
// cancelled. The display name goes to pszDisplayName when it fits there.
ULong SHBrowseForFolderA(const BROWSEINFOA& browseInfo);
// The folder of an item list into the buffer; "" and 0 for 0, a stale list
// or a path that does not fit.
ULong SHGetPathFromIDListA(ULong idList, String& path);
// Frees an item list; anything else is left alone.
void CoTaskMemFree(ULong block);

// Copy, move, delete (to the desktop's trash with FOF_ALLOWUNDO) and rename
// of the names listed at pFrom (each ended by a NUL, the list by a second
// one), to pTo. A last name component with wildcards takes the matching
// entries (files only with FOF_FILESONLY). Deleting asks first (a "No" ends
// it with ERROR_CANCELLED), and so does replacing a file (a "No" skips that
// file), unless FOF_NOCONFIRMATION; FOF_RENAMEONCOLLISION gives a copy or
// move that meets a name "name (2).ext" instead. 0 on success, else a
// Windows error number; fAnyOperationsAborted tells of a "No".
ULong SHFileOperationA(SHFILEOPSTRUCTA& fileOp);


} // namespace rt::win32
