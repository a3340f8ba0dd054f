// The mail launcher hands "mailto:" and the address to the desktop's mail
// handler, and an address that could smuggle more lines reaches nobody.
#include <gtest/gtest.h>

#include "app/f_mailto.h"
#include "os/url_handler.h"

namespace {

TEST(MailtoTest, TheAddressGoesToTheDesktopsMailHandlerAndControlCharactersNowhere)
{
    std::vector<std::string> opened;
    auto previous = rt::os::setUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    f_mailto("support@example.org");
    f_mailto("x@example.org\r\nBcc: y@example.org");
    rt::os::setUrlOpener(previous);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "mailto:support@example.org");
}

} // namespace
