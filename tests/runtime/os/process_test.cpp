#include "os_fixture.h"

#include <QThread>

#include "os/process.h"
#include "os/url_handler.h"

using namespace rt;

TEST(CommandLine, SplitsAsWindowsDoes)
{
    using W = std::vector<std::string>;
    EXPECT_EQ(os::splitCommandLine("  a  b\tc "), (W{"a", "b", "c"}));
    EXPECT_EQ(os::splitCommandLine("\"C:\\Program Files\\x.exe\" -nohome http://h/?a=1&b=2"),
              (W{"C:\\Program Files\\x.exe", "-nohome", "http://h/?a=1&b=2"}));
    EXPECT_EQ(os::splitCommandLine("a\\\\\"b c\" d"), (W{"a\\b c", "d"}));
    EXPECT_EQ(os::splitCommandLine("a\\\"b c\\d"), (W{"a\"b", "c\\d"}));
    EXPECT_EQ(os::splitCommandLine("\"\" x"), (W{"", "x"}));
    EXPECT_EQ(os::splitCommandLine(""), W{});
}

TEST_F(OsTest, RunStartsTheProgramWithoutAShell)
{
    // Arguments are split and handed over as they are.
    ASSERT_EQ(rt::Run("C:\\usr\\bin\\touch \"" + host("a b") + "\" " + host("c")), 1);
    EXPECT_TRUE(waitForFile("a b"));
    EXPECT_TRUE(waitForFile("c"));

    // Nothing in an argument starts another command.
    for (const std::string& trick : {"; touch " + host("evil1"), "&& touch " + host("evil2"),
                                     "$(touch " + host("evil3") + ")", "`touch " + host("evil4") + "`",
                                     "| touch " + host("evil5")})
        EXPECT_EQ(rt::Run("/bin/echo x " + trick), 1);
    ASSERT_EQ(rt::Run("C:\\usr\\bin\\touch " + host("marker")), 1);
    ASSERT_TRUE(waitForFile("marker"));
    QThread::msleep(200);
    for (const char* evil : {"evil1", "evil2", "evil3", "evil4", "evil5"})
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(host(evil)))) << evil;

    // An unquoted program path with blanks, as Windows finds it.
    mkdir("Program Files");
    ASSERT_TRUE(QFile::copy("/usr/bin/touch", QString::fromStdString(host("Program Files/tool"))));
    ASSERT_EQ(rt::Run("D:\\Program Files\\tool " + host("made")), 1);
    EXPECT_TRUE(waitForFile("made"));

    EXPECT_EQ(rt::Run(""), -1);
    EXPECT_EQ(rt::Run("D:\\no\\such\\program.exe x"), -1);
}

TEST(CommandLine, QuotedWordsComeBackWhole)
{
    for (const std::string& word : {std::string(""), std::string("plain"), std::string("a b"),
                                    std::string("http://h/?q=\"x y\"&z"), std::string("C:\\Program Files\\"),
                                    std::string("a\\\\\"b"), std::string("tab\there"), std::string("\\\"")}) {
        auto words = os::splitCommandLine("prog " + os::quoteArgument(word) + " next");
        ASSERT_EQ(words.size(), 3u) << word;
        EXPECT_EQ(words[1], word);
        EXPECT_EQ(words[2], "next");
    }
}

TEST(UrlHandler, TakesOnlyAddressesThatParse)
{
    std::vector<std::string> opened;
    auto previous = os::setUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    EXPECT_TRUE(os::openUrlWithDesktop("https://www.example.org/tavrel/"));
    EXPECT_FALSE(os::openUrlWithDesktop(""));
    EXPECT_FALSE(os::openUrlWithDesktop("no address"));
    EXPECT_FALSE(os::openUrlWithDesktop("http://exa mple.org/"));
    os::setUrlOpener(previous);
    EXPECT_EQ(opened, std::vector<std::string>{"https://www.example.org/tavrel/"});
}
