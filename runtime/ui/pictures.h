#pragma once
// Pictures of controls: files (JPEG, BMP, ICO, PNG, GIF) named as the
// program names them, with "\" separators and any letter case, or picture
// bytes; a mask colour becomes transparent. A name ending in "!" is a stock
// picture of the runtime module ("ScriptYes!"), drawn from that module.
#include <QPixmap>

#include <optional>

#include "core/types.h"

namespace rt::ui {

// The host path of a picture file, or empty when none is found. A relative
// name is looked up in the current folder, then in the program folder.
QString findPictureFile(const String& name);
// The picture, or a null pixmap. `mask` (a colour value) becomes transparent;
// a stock picture without one drops its silver background.
QPixmap loadPicture(const String& name, std::optional<Long> mask = std::nullopt);
QPixmap pictureFromBytes(const Blob& bytes);

} // namespace rt::ui
