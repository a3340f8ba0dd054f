// The browser launcher: the browser the registry names gets the address as
// one argument; without one, the desktop's handler does.
#include <gtest/gtest.h>

#include <QFile>
#include <QThread>

#include "app/f_open_homepage.h"
#include "os/registry.h"
#include "os/url_handler.h"
#include "runtime/os/os_fixture.h"

namespace {

// The Path value under this key names the browser's folder, in the form of a search-path entry.
const char* const appPathsKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\IEXPLORE.EXE";

class HomepageTest : public OsTest {
protected:
    void SetUp() override
    {
        OsTest::SetUp();
        // Desktop opens are recorded, so the tests can tell a desktop launch from a browser
        // launch.
        previous_ = rt::os::setUrlOpener([this](const std::string& url) {
            desktop.push_back(url);
            return true;
        });
    }
    void TearDown() override
    {
        rt::os::setUrlOpener(previous_);
        OsTest::TearDown();
    }

    // A stand-in browser that writes its arguments, one a line, beside itself
    // (whole: the file gets its name only once it is written).
    void installBrowser(const std::string& folder)
    {
        // The script writes to a .part file and renames it only when it is complete, so
        // waitForFile never sees a half-written list of arguments.
        write(folder + "/iexplore.exe", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.part\"\n"
                                        "mv \"$0.part\" \"$0.args\"\n");
        // The script must be executable by its owner, or the launch could not run it.
        QFile::setPermissions(QString::fromStdString(host(folder + "/iexplore.exe")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    std::string argumentsOf(const std::string& folder)
    {
        const std::string file = folder + "/iexplore.exe.args";
        // The browser runs as a separate process, so its output is waited for before it is read.
        waitForFile(file);
        return read(file);
    }

    std::vector<std::string> desktop;

private:
    rt::os::UrlOpener previous_;
};

} // namespace

TEST_F(HomepageTest, WithoutABrowserInTheRegistryTheDesktopOpensTheAddress)
{
    // The first call has no Path value at all and the second has only ";", an empty folder entry;
    // both fall back to the desktop.
    f_open_homepage("https://www.example.org/tavrel/");
    ASSERT_EQ(rt::RegistrySet(appPathsKey, "Path", ";"), 1);
    f_open_homepage("http://www.example.org/");
    EXPECT_EQ(desktop, (std::vector<std::string>{"https://www.example.org/tavrel/", "http://www.example.org/"}));
}

TEST_F(HomepageTest, OnlyWebAddressesAreOpened)
{
    installBrowser("ie");
    ASSERT_EQ(rt::RegistrySet(appPathsKey, "Path", "D:\\ie;"), 1);
    // Each rejected address is tried both with a browser registered and with an empty Path, so
    // neither route may open it: other schemes, a local path, an empty text, an address without a
    // scheme, and a leading option.
    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "C:\\usr\\bin\\xterm", "", "www.example.org",
                                "-nohome http://x"}) {
        f_open_homepage(address);
        rt::RegistrySet(appPathsKey, "Path", "");
        f_open_homepage(address);
        rt::RegistrySet(appPathsKey, "Path", "D:\\ie;");
    }
    // The pause gives a wrongly launched browser time to write its file, so the absence check
    // below means something.
    QThread::msleep(200);
    EXPECT_TRUE(desktop.empty());
    EXPECT_EQ(read("ie/iexplore.exe.args"), "<missing>");
}

TEST_F(HomepageTest, TheRegisteredBrowserGetsTheAddressAsOneArgument)
{
    // The value ends in ";" as a search-path entry does, or in a real
    // character that must stay.
    installBrowser("Internet Explorer");
    installBrowser("ie");
    ASSERT_EQ(rt::RegistrySet(appPathsKey, "Path", "D:\\Internet Explorer;"), 1);
    // Spaces, quotes, $( ), ; and backticks must all reach the browser as one argument; if a shell
    // interpreted them, the file evil would be created. The upper-case scheme is still accepted.
    const std::string tricky = "HTTP://www.example.org/a b?q=\"x\"&r=$(touch " + host("evil") + ");`id`";
    f_open_homepage(tricky);
    // The browser gets -nohome first and then the address unchanged.
    EXPECT_EQ(argumentsOf("Internet Explorer"), "-nohome\n" + tricky + "\n");

    // A Path value without the trailing ";" names the folder too, and its last character is kept.
    ASSERT_EQ(rt::RegistrySet(appPathsKey, "Path", "D:\\ie"), 1);
    f_open_homepage("http://www.example.org/");
    EXPECT_EQ(argumentsOf("ie"), "-nohome\nhttp://www.example.org/\n");

    EXPECT_TRUE(desktop.empty());
    EXPECT_EQ(read("evil"), "<missing>");
}
