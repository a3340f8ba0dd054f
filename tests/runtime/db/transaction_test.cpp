/*
 * Exercises the Transaction object against SQLite database files in a fresh temporary folder:
 * connecting, executing statements with bound values, selecting one row into host values,
 * committing, rolling back and disconnecting. Each call reports through the fields SQLCode (0
 * success, 100 nothing found, -1 failure), SQLErrText and SQLNRows rather than through a return
 * value, so every test checks those fields after the call. A second Transaction opening the same
 * file shows what the first one made durable.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "db/system_objects.h"
#include "db/transaction.h"

using rt::SqlValue;
using rt::Transaction;

namespace {

// Each test gets its own QTemporaryDir, removed with the fixture, so database files never carry
// over from one test to the next.
class TransactionTest : public ::testing::Test {
protected:
    QTemporaryDir dir;

    // Only the path inside the temporary folder is built here; no file is made.
    std::string dbFile(const char* name = "work.db") const { return QDir(dir.path()).filePath(name).toStdString(); }

    // ASSERT_EQ inside a void helper ends only this helper on failure, not the calling test, so
    // the caller goes on with an unconnected object.
    void connect(Transaction& t, const std::string& file)
    {
        t.DBMS = "SQLite";
        t.Database = file;
        t.Connect();
        ASSERT_EQ(t.SQLCode, 0) << t.SQLErrText;
    }

    // Counts imgfile rows with a one-column Select; -1 marks that no row came back, which no real
    // count can be.
    static rt::Long count(Transaction& t)
    {
        std::vector<SqlValue> row;
        t.Select("SELECT count(*) FROM imgfile", {}, row);
        EXPECT_EQ(t.SQLCode, 0) << t.SQLErrText;
        return row.empty() ? -1 : rt::Long(row[0].asNumber());
    }
};

TEST_F(TransactionTest, CommitKeepsRollbackDiscardsAndDisconnectCommits)
{
    Transaction t;
    connect(t, dbFile());
    EXPECT_TRUE(t.isConnected());
    t.Execute("CREATE TABLE imgfile (filename TEXT, filelen INTEGER, img BLOB)");
    ASSERT_EQ(t.SQLCode, 0) << t.SQLErrText;
    t.Commit();
    EXPECT_EQ(t.SQLCode, 0);

    // rt::Null binds SQL NULL for the blob column; without a Commit this insert stays pending, so
    // the Rollback below leaves the table empty.
    t.Execute("INSERT INTO imgfile VALUES (?, ?, ?)", {"a.bmp", 3, rt::Null});
    EXPECT_EQ(t.SQLNRows, 1);
    t.Rollback();
    EXPECT_EQ(t.SQLCode, 0);
    EXPECT_EQ(count(t), 0);

    t.Execute("INSERT INTO imgfile VALUES (?, ?, ?)", {"a.bmp", 3, rt::Null});
    t.Commit();
    t.Execute("INSERT INTO imgfile VALUES (?, ?, ?)", {"b.bmp", 4, rt::Null});
    // b.bmp was never committed; the count of 2 in the second transaction shows that Disconnect
    // commits pending work.
    t.Disconnect();
    EXPECT_EQ(t.SQLCode, 0) << t.SQLErrText;
    EXPECT_FALSE(t.isConnected());

    // A second transaction on the same file sees both rows.
    Transaction other;
    connect(other, dbFile());
    EXPECT_EQ(count(other), 2);
    other.Disconnect();
}

TEST_F(TransactionTest, ValuesAreBoundNotSplicedAndComeBackByKind)
{
    Transaction t;
    connect(t, dbFile());
    t.Execute("CREATE TABLE imgfile (filename TEXT, filelen INTEGER, img BLOB)");
    // Bound as a value, this text is stored verbatim; spliced into the SQL text it would close the
    // VALUES list and add a DROP statement.
    const std::string tricky = "x'); DROP TABLE imgfile; --";
    // Five bytes with a leading NUL and 0xFF, built with an explicit length because a C string
    // would stop at the NUL.
    const std::string bytes("\x00\x01\xFF" "BM", 5);
    t.Execute("INSERT INTO imgfile VALUES (?, ?, NULL)", {tricky, 7});
    ASSERT_EQ(t.SQLCode, 0) << t.SQLErrText;
    // SqlValue::blob marks the bytes as a BLOB, so the value read back compares equal to a blob
    // rather than to text.
    t.Execute("UPDATE imgfile SET img = ? WHERE filename = ?", {SqlValue::blob(bytes), tricky});
    EXPECT_EQ(t.SQLCode, 0);
    EXPECT_EQ(t.SQLNRows, 1);

    std::vector<SqlValue> row;
    t.Select("SELECT filename, filelen, img FROM imgfile WHERE filename = ?", {tricky}, row);
    ASSERT_EQ(t.SQLCode, 0) << t.SQLErrText;
    ASSERT_EQ(row.size(), 3u);
    EXPECT_EQ(row[0], SqlValue(tricky));
    EXPECT_EQ(row[1].asNumber(), 7);
    EXPECT_EQ(row[2], SqlValue::blob(bytes));

    // Not found: a select without a row and an update that changes none give
    // 100 and leave the host variables alone.
    std::vector<SqlValue> kept{SqlValue("old")};
    t.Select("SELECT img FROM imgfile WHERE filename = ?", {"none.bmp"}, kept);
    EXPECT_EQ(t.SQLCode, 100);
    EXPECT_EQ(kept[0], SqlValue("old"));
    t.Execute("UPDATE imgfile SET img = NULL WHERE filename = ?", {"none.bmp"});
    EXPECT_EQ(t.SQLCode, 100);
    EXPECT_EQ(t.SQLNRows, 0);

    // Execute also runs a SELECT text; an unknown table gives -1 and an error text that names it.
    t.Execute("SELECT nonsense FROM nowhere");
    EXPECT_EQ(t.SQLCode, -1);
    EXPECT_NE(t.SQLErrText.find("nowhere"), std::string::npos) << t.SQLErrText;
}

TEST_F(TransactionTest, FailedConnectsReportAndLeaveTheObjectUnconnected)
{
    QFile notDb(QDir(dir.path()).filePath("text.db"));
    ASSERT_TRUE(notDb.open(QIODevice::WriteOnly));
    notDb.write("this is not a database file at all, just words and more words and more.");
    notDb.close();

    // Each case pairs a connection Connect must refuse with a word the error text has to contain:
    // an unsupported DBMS, an empty DBMS, an empty Database, a file holding plain text, and a file
    // in a folder that does not exist.
    struct Case {
        const char* dbms;
        std::string database;
        const char* mentions;
    } cases[] = {
        {"ODBC", dbFile(), "\"ODBC\""},
        {"", dbFile(), "DBMS"},
        {"sqlite", "", "Database"},
        {"SQLite", dbFile("text.db"), "text.db"},
        {"SQLite", dbFile("missing-folder/x.db"), "x.db"},
    };
    for (const Case& c : cases) {
        Transaction t;
        t.DBMS = c.dbms;
        t.Database = c.database;
        // Passwords are set so the check below can confirm the error text never repeats them.
        t.LogPass = "s3cret-pass";
        t.DBPass = "s3cret-db";
        t.Connect();
        EXPECT_EQ(t.SQLCode, -1) << c.dbms << " " << c.database;
        EXPECT_NE(t.SQLErrText.find(c.mentions), std::string::npos) << t.SQLErrText;
        EXPECT_EQ(t.SQLErrText.find("s3cret"), std::string::npos);
        EXPECT_FALSE(t.isConnected());
    }
}

TEST_F(TransactionTest, OperationsWithoutConnectionFailHarmlessly)
{
    Transaction t;
    // Before any Connect, Disconnect, Commit, Rollback and Select all fail, and Select leaves the
    // row empty.
    t.Disconnect();
    EXPECT_EQ(t.SQLCode, -1);
    EXPECT_EQ(t.SQLErrText, "Transaction not connected");
    t.Commit();
    EXPECT_EQ(t.SQLCode, -1);
    t.Rollback();
    EXPECT_EQ(t.SQLCode, -1);
    std::vector<SqlValue> row;
    t.Select("SELECT 1", {}, row);
    EXPECT_EQ(t.SQLCode, -1);
    EXPECT_TRUE(row.empty());

    // Connecting twice is refused; the first connection stays usable.
    connect(t, dbFile());
    // The refused second Connect sets -1, yet the Select right after it still succeeds on the
    // first connection.
    t.Connect();
    EXPECT_EQ(t.SQLCode, -1);
    t.Select("SELECT 1", {}, row);
    EXPECT_EQ(t.SQLCode, 0);
    t.Disconnect();
    EXPECT_EQ(t.SQLCode, 0);
    // After the one successful Disconnect, another fails just like the one before connecting.
    t.Disconnect();
    EXPECT_EQ(t.SQLCode, -1);
}

TEST_F(TransactionTest, AutoCommitWritesAtOnce)
{
    Transaction t;
    t.AutoCommit = true;
    connect(t, dbFile());
    t.Execute("CREATE TABLE imgfile (filename TEXT)");
    t.Execute("INSERT INTO imgfile VALUES (?)", {"a"});
    // With AutoCommit each Execute is written at once, so this Rollback has nothing to undo and
    // the reader still counts the row.
    t.Rollback(); // nothing pending to undo
    EXPECT_EQ(t.SQLCode, 0);

    // The program names the file as a Windows path.
    std::string windowsPath = "C:" + dbFile();
    // Prefixing C: and turning slashes into backslashes gives the Windows form of the same file;
    // connecting with it must reach the same database.
    std::replace(windowsPath.begin(), windowsPath.end(), '/', '\\');
    Transaction reader;
    connect(reader, windowsPath);
    EXPECT_EQ(count(reader), 1);
}

// Checks the object kind and the lowercase class names the runtime reports for its built-in
// objects.
TEST(SystemObjects, NamesAndTypes)
{
    Transaction sqlca;
    rt::DynamicDescriptionArea sqlda;
    rt::DynamicStagingArea sqlsa;
    rt::ErrorObject error;
    EXPECT_EQ(sqlca.TypeOf(), rt::ObjectType::Transaction);
    EXPECT_EQ(sqlca.ClassName(), "transaction");
    EXPECT_EQ(sqlda.ClassName(), "dynamicdescriptionarea");
    EXPECT_EQ(sqlsa.ClassName(), "dynamicstagingarea");
    EXPECT_EQ(error.ClassName(), "error");
}

} // namespace
