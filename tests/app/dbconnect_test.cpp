// The database connection from an INI section, against sqlca.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/f_dbconnect.h"
#include "app/globals.h"
#include "app/tavrel.h"
#include "db/transaction.h"
#include "dialogs/dialog_host.h"
#include "runtime/os/os_fixture.h"

namespace {

class DbConnectTest : public OsTest {
protected:
    void SetUp() override
    {
        OsTest::SetUp();
        // create makes sqlca before each test. Both password variables are cleared at start and
        // end so that a value set in one test cannot reach the next.
        app.create();
        unsetenv("TAVREL_DBPASS");
        unsetenv("TAVREL_LOGPASS");
    }
    void TearDown() override
    {
        app.destroy();
        unsetenv("TAVREL_DBPASS");
        unsetenv("TAVREL_LOGPASS");
        OsTest::TearDown();
    }

    tavrel app;
    rt::dialogs::ScriptedDialogHost dialogs;
    // scope is declared after dialogs, so it is built after the host it installs and destroyed
    // before it, and every message box during a test goes to dialogs.
    rt::dialogs::ScopedDialogHost scope{dialogs};
};

// The file has CRLF line endings, a leading comment line and passwords in plain text, which the
// connect must ignore in favour of the environment.
const std::string sqliteIni = "; connection\r\n[database]\r\nDBMS=SQLite\r\nDatabase=D:\\data\\t.db\r\n"
                              "UserId=user\r\nDBPass=in-the-clear\r\nLogId=login\r\nLogPass=also-clear\r\n"
                              "ServerName=server\r\nDbparm=parm\r\n";

} // namespace

TEST_F(DbConnectTest, ConnectsFromTheSectionWithPasswordsFromTheEnvironment)
{
    mkdir("data");
    write("db.ini", sqliteIni);
    setenv("TAVREL_DBPASS", "secret1", 1);
    setenv("TAVREL_LOGPASS", "secret2", 1);
    // AutoCommit is set beforehand so the check below shows that the connect turns it off.
    sqlca->AutoCommit = true;

    // The section is asked for as "Database" here and as "database" below while the file says
    // [database], so the lookup ignores case.
    EXPECT_EQ(f_dbconnect("D:\\db.ini", "Database"), 0);
    EXPECT_TRUE(sqlca->isConnected());
    EXPECT_EQ(sqlca->SQLCode, 0);
    EXPECT_FALSE(sqlca->AutoCommit);
    EXPECT_EQ(sqlca->DBMS, "SQLite");
    EXPECT_EQ(sqlca->Database, "D:\\data\\t.db");
    EXPECT_EQ(sqlca->UserId, "user");
    EXPECT_EQ(sqlca->LogId, "login");
    EXPECT_EQ(sqlca->ServerName, "server");
    EXPECT_EQ(sqlca->DBParm, "parm");
    EXPECT_EQ(sqlca->DBPass, "secret1");
    EXPECT_EQ(sqlca->LogPass, "secret2");
    EXPECT_TRUE(dialogs.requests().empty());
    // The INI file is only read: its bytes are unchanged after the connect.
    EXPECT_EQ(read("db.ini"), sqliteIni);
}

TEST_F(DbConnectTest, PasswordsAreNeverTakenFromTheFile)
{
    mkdir("data");
    write("db.ini", sqliteIni);
    EXPECT_EQ(f_dbconnect("D:\\db.ini", "database"), 0);
    EXPECT_EQ(sqlca->DBPass, "");
    EXPECT_EQ(sqlca->LogPass, "");
}

TEST_F(DbConnectTest, AFailedConnectIsReportedOnceAndReturnedAndWritesNothing)
{
    const std::string other = "[db]\nDBMS=ODBC\nDatabase=sales\nUserId=u\nDBPass=p\n";
    write("other.ini", other);
    // Each case fails differently: a missing file gives the defaults, an unknown section does the
    // same, and a real ODBC section names a database that cannot be reached.
    const struct { const char* file; const char* section; const char* dbms; } cases[] = {
        {"D:\\missing.ini", "database", "ODBC"}, // nothing there: the defaults
        {"D:\\other.ini", "nosuch", "ODBC"},
        {"D:\\other.ini", "db", "ODBC"},
    };
    for (const auto& c : cases) {
        const std::size_t before = dialogs.requests().size();
        EXPECT_EQ(f_dbconnect(c.file, c.section), -1) << c.file << " " << c.section;
        EXPECT_FALSE(sqlca->isConnected());
        EXPECT_EQ(sqlca->DBMS, c.dbms);
        ASSERT_EQ(dialogs.requests().size(), before + 1);
        // The box's title is the return code, and its text is one fixed message for every kind of
        // failure.
        EXPECT_EQ(dialogs.requests().back().title, "-1");
        EXPECT_EQ(dialogs.requests().back().text, "连接错误!");
    }
    // read gives "<missing>" for an absent file, so the failed connect created no file.
    EXPECT_EQ(read("missing.ini"), "<missing>");
    EXPECT_EQ(read("other.ini"), other);
}

TEST_F(DbConnectTest, WithoutSqlcaItIsARuntimeError)
{
    // Without sqlca the call throws. create runs again so that TearDown's destroy has objects to
    // free.
    app.destroy();
    EXPECT_THROW(f_dbconnect("D:\\db.ini", "database"), rt::RuntimeError);
    app.create();
}
