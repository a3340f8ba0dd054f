/*
 * Shows one exclamation box titled "Warning", with the folder name in quotes.
 */
#include "app/folder_warning.h"

#include "dialogs/dialogs.h"

void warnUnlistedFolder(const rt::String& folder)
{
    rt::MessageBox("Warning", "The folder \"" + folder + "\" cannot be listed.", rt::Icon::Exclamation);
}
