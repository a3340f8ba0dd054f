#include "tools/w_test_blob.h"

#include <vector>

#include "app/globals.h"
#include "core/colors.h"
#include "core/numbers.h"
#include "core/text.h"
#include "db/transaction.h"
#include "dialogs/dialogs.h"
#include "os/files.h"

using namespace rt;

class w_test_blob* w_test_blob = nullptr;

namespace {

void setFont(DragObject& c)
{
    c.FaceName = "宋体";
    c.TextSize = -9;
    c.Weight = 400;
}

// The failure box of a statement: its status code as the title.
void unsuccessful(const Transaction& db)
{
    MessageBox(to::String(db.SQLCode), "Unsuccessfil!");
}

} // namespace

w_test_blob::w_test_blob() : Window("w_test_blob")
{
    Title = "Untitled";
    X = 823;
    Y = 360;
    Width = 2016;
    Height = 1208;
    TitleBar = true;
    ControlMenu = true;
    MinBox = true;
    MaxBox = true;
    Resizable = true;
    BackColor = rt::kColorButtonFace;
}

void w_test_blob::create()
{
    p_1 = insert<Picture>(82, 340, 1755, 532, "p_1");
    p_1->FocusRectangle = false;

    cb_2 = insert<cb_2_t>(654, 948, 640, 148, *this);
    cb_2->Text = "Display img";
    cb_2->TabOrder = 20;
    setFont(*cb_2);

    sle_1 = insert<SingleLineEdit>(82, 132, 1792, 80, "sle_1");
    sle_1->TabOrder = 10;
    sle_1->Border = true;
    sle_1->BorderStyle = StyleLowered;
    sle_1->AutoHScroll = false;
    setFont(*sle_1);

    cb_1 = insert<cb_1_t>(9, 948, 640, 148, *this);
    cb_1->Text = "Import img";
    cb_1->TabOrder = 20;
    setFont(*cb_1);
}

String w_test_blob::filetype(const String& as_filename)
{
    const String ls_name = Trim(as_filename);
    const size_t li_dot = ls_name.rfind('.');
    return li_dot == String::npos ? String() : ls_name.substr(li_dot + 1);
}

// Display img: the photo of user 1, read in a transaction of its own.
Long w_test_blob::cb_2_t::clicked()
{
    Transaction& db = *checked(sqlca, "sqlca");
    Blob lbl_photo;
    std::vector<SqlValue> into;
    db.Select("SELECT usr_photo FROM usr WHERE usr_id = 1", {}, into);
    if (db.SQLCode != 0) {
        unsuccessful(db);
        db.Rollback();
    } else {
        if (!into.empty())
            lbl_photo = into[0].asBlob();
        db.Commit();
    }
    parent.p_1->SetPicture(lbl_photo);
    return 0;
}

// Import img: the chosen file goes into imgfile under its bare name. A row
// of that name is made when there is none; the picture then goes into every
// row of that name. It all runs in one transaction: a failing statement
// shows its status and rolls everything back.
Long w_test_blob::cb_1_t::clicked()
{
    String ls_pathname, ls_filename;
    if (GetFileOpenName("Select File", ls_pathname, ls_filename, "BMP", "BMP Files (*.BMP),*.BMP") != 1)
        return 0;

    Long ll_filelen = FileLength(ls_pathname);
    String ls_filetype = filetype(ls_filename);
    Integer li_fileno = FileOpen(ls_pathname, FileMode::StreamMode);
    parent.sle_1->Text = ls_pathname;
    if (li_fileno == -1)
        return 0;
    Blob lbl_file;
    FileReadBlob(li_fileno, lbl_file);
    FileClose(li_fileno);

    Transaction& db = *checked(sqlca, "sqlca");
    auto failed = [&db] {
        if (db.SQLCode == 0)
            return false;
        unsuccessful(db);
        db.Rollback();
        return true;
    };

    std::vector<SqlValue> into;
    db.Select("SELECT count(*) FROM imgfile WHERE filename = ?", {ls_filename}, into);
    if (failed())
        return 0;
    Long ll_count = into.empty() ? 0 : Long(into[0].asNumber());

    if (ll_count == 0) {
        db.Execute("INSERT INTO imgfile (filename, filelen, filetype, fileblock, img, no) "
                   "VALUES (?, ?, ?, NULL, NULL, 1)",
                   {ls_filename, ll_filelen, ls_filetype});
        if (failed())
            return 0;
    }

    db.Execute("UPDATE imgfile SET img = ? WHERE filename = ?", {SqlValue::blob(lbl_file), ls_filename});
    if (failed())
        return 0;
    db.Commit();
    return 0;
}
