// The Internet context service: which addresses reach the desktop's handler,
// and in what form.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "os/context_service.h"
#include "os/url_handler.h"

using namespace rt;

// GetContextService gives 1 for "Internet", matched regardless of case and surrounding spaces. Any
// other name gives -1 and empties the pointer, even one that already held a service.
TEST(ContextService, OnlyTheInternetServiceIsOffered)
{
    std::unique_ptr<inet> service;
    EXPECT_EQ(GetContextService("Internet", service), 1);
    EXPECT_TRUE(IsValid(service.get()));
    EXPECT_EQ(GetContextService(" internet ", service), 1);
    EXPECT_EQ(GetContextService("Keyword", service), -1);
    EXPECT_EQ(service, nullptr);
}

TEST(ContextService, HyperlinkToUrlHandsOnlyWebAddressesToTheDesktop)
{
    std::vector<std::string> opened;
    auto previous = os::setUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    std::unique_ptr<inet> service;
    ASSERT_EQ(GetContextService("Internet", service), 1);

    struct Case {
        const char* url;
        const char* handed; // "" when refused
    };
    const Case cases[] = {
        {"www.example.org", "http://www.example.org"},
        {"  example.org/page?a=1  ", "http://example.org/page?a=1"},
        {"example.org:8080/x", "http://example.org:8080/x"},
        {"https://example.org/", "https://example.org/"},
        {"HTTP://Example.org", "HTTP://Example.org"},
        {"", ""},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"mailto:someone@example.org", ""},
        {"ftp://example.org", ""},
        {"C:\\Windows\\notepad.exe", ""},
        {"example.org; rm -rf ~", ""},
        {"http://", ""},
        {"exa mple.org", ""},
    };
    for (const Case& c : cases) {
        opened.clear();
        // An empty expected string marks a refusal: -1 and nothing recorded.
        const bool handed = *c.handed != '\0';
        EXPECT_EQ(service->HyperlinkToURL(c.url), handed ? 1 : -1) << c.url;
        EXPECT_EQ(opened, handed ? std::vector<std::string>{c.handed} : std::vector<std::string>{}) << c.url;
    }

    // A handler that refuses the address makes the call fail.
    os::setUrlOpener([](const std::string&) { return false; });
    EXPECT_EQ(service->HyperlinkToURL("example.org"), -1);
    // Later tests get the opener that was in place before this one.
    os::setUrlOpener(previous);
}
