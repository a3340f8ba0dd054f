// The picture blob test window on a real SQLite database: a picture stored
// byte for byte under its bare name, its type text, a second import of the
// same name, a failing import rolled back whole, and the stored photo shown.
#include <QImage>
#include <QWidget>

#include <vector>

#include "db/transaction.h"
#include "support/shots.h"
#include "tools/w_test_blob.h"
#include "tools_fixture.h"

using namespace rt;
using namespace rt::dialogs;

namespace {

class TestBlob : public ToolsTest {
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        sqlca->DBMS = "SQLite";
        sqlca->Database = "D:\\pictures.db";
        sqlca->AutoCommit = false;
        sqlca->Connect();
        ASSERT_EQ(sqlca->SQLCode, 0) << sqlca->SQLErrText;
        sqlca->Execute("CREATE TABLE usr (usr_id INTEGER, usr_photo BLOB)");
        sqlca->Execute("CREATE TABLE imgfile (filename TEXT, filelen INTEGER, filetype TEXT, fileblock BLOB, "
                       "img BLOB, no INTEGER)");
        // A store that refuses one picture: its update fails after its row was made.
        sqlca->Execute("CREATE TRIGGER refuse BEFORE UPDATE OF img ON imgfile WHEN new.filename = 'refused.jpg' "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        sqlca->Commit();
        ASSERT_EQ(sqlca->SQLCode, 0) << sqlca->SQLErrText;
        ASSERT_EQ(Open(w_test_blob), 1);
    }
    void TearDown() override
    {
        if (w_test_blob)
            Close(w_test_blob);
        sqlca->Disconnect();
        ToolsTest::TearDown();
    }

    // Chooses the file in the open dialog and presses "Import img".
    void import(const std::string& path)
    {
        dialog.push(DialogAnswer::chosen({path}));
        QWidget* button = w_test_blob->cb_1->widget();
        uitest::click(button, button->rect().center());
        uitest::settle();
    }

    struct Row {
        std::string filename;
        long long filelen;
        std::string filetype;
        std::string img;
        long long no;
        bool operator==(const Row&) const = default;
    };
    std::vector<Row> rows()
    {
        std::vector<Row> out;
        std::vector<SqlValue> into;
        sqlca->Select("SELECT count(*) FROM imgfile", {}, into);
        long long n = into.at(0).asNumber();
        for (long long i = 0; i < n; ++i) {
            sqlca->Select("SELECT filename, filelen, filetype, img, no FROM imgfile ORDER BY rowid LIMIT 1 OFFSET ?",
                          {i}, into);
            out.push_back({into[0].asText(), into[1].asNumber(), into[2].asText(), into[3].asBlob(),
                           into[4].asNumber()});
        }
        return out;
    }
};

} // namespace

TEST_F(TestBlob, ImportStoresTheFileByteForByteUnderItsBareName)
{
    const std::string jpeg = pictureBytes(QColor(200, 30, 30), "JPG");
    const std::string other = pictureBytes(QColor(30, 30, 200), "JPG", 64, 48);
    write("pics/photo.jpg", jpeg);
    write("pics/README", "no dot");
    write("pics/cover.front.jpeg", other);

    import("D:\\pics\\photo.jpg");
    import("D:\\pics\\README");
    import("D:\\pics\\cover.front.jpeg");
    EXPECT_EQ(w_test_blob->sle_1->Text.get(), "D:\\pics\\cover.front.jpeg");
    EXPECT_TRUE(messages().empty());

    // The type is what follows the last dot; each import was committed.
    sqlca->Rollback();
    EXPECT_EQ(rows(), (std::vector<Row>{{"photo.jpg", static_cast<long long>(jpeg.size()), "jpg", jpeg, 1},
                                        {"README", 6, "", "no dot", 1},
                                        {"cover.front.jpeg", static_cast<long long>(other.size()), "jpeg", other, 1}}));

    // A second file of the same name replaces the picture in its row.
    write("elsewhere/photo.jpg", other);
    import("D:\\elsewhere\\photo.jpg");
    sqlca->Rollback();
    std::vector<Row> after = rows();
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0].img, other);
    EXPECT_EQ(after[0].filelen, static_cast<long long>(jpeg.size()));
}

TEST_F(TestBlob, AFailingImportShowsItsStatusAndLeavesNothingBehind)
{
    write("refused.jpg", pictureBytes(Qt::green, "JPG"));
    import("D:\\refused.jpg");
    EXPECT_EQ(messages(), std::vector<std::string>{"-1|Unsuccessfil!"});
    // The row made for it went with the rollback.
    EXPECT_TRUE(rows().empty());

    // A cancelled dialog and a file that cannot be read do nothing at all.
    dialog.push(DialogAnswer::cancelled());
    w_test_blob->cb_1->clicked();
    import("D:\\missing.jpg");
    EXPECT_EQ(w_test_blob->sle_1->Text.get(), "D:\\missing.jpg");
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_TRUE(rows().empty());

    // Without a connection the first statement fails and is reported.
    write("photo.jpg", "bytes");
    sqlca->Disconnect();
    import("D:\\photo.jpg");
    EXPECT_EQ(messages(), (std::vector<std::string>{"-1|Unsuccessfil!", "-1|Unsuccessfil!"}));
    EXPECT_TRUE(runtimeErrors().empty());
}

TEST_F(TestBlob, DisplayShowsThePhotoOfUserOneOrReportsItsStatus)
{
    // No user 1 yet: status 100, and the picture stays empty.
    w_test_blob->cb_2->clicked();
    EXPECT_EQ(messages(), std::vector<std::string>{"100|Unsuccessfil!"});

    sqlca->Execute("INSERT INTO usr VALUES (?, ?)", {2, SqlValue::blob(pictureBytes(Qt::blue, "BMP"))});
    sqlca->Execute("INSERT INTO usr VALUES (?, ?)", {1, SqlValue::blob(pictureBytes(QColor(220, 20, 20), "JPG"))});
    sqlca->Commit();
    w_test_blob->cb_2->clicked();
    EXPECT_EQ(messages().size(), 1u);
    uitest::settle();
    const QImage shot = w_test_blob->widget()->grab().toImage();
    shot.save(testsupport::shotPath("w_test_blob.png"));
    QWidget* picture = w_test_blob->p_1->widget();
    const QRgb middle = shot.pixel(picture->geometry().center());
    EXPECT_GT(qRed(middle), 180);
    EXPECT_LT(qBlue(middle), 60);
}
