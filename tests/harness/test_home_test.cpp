// The runtime home each test gets when CTest runs the tests of an executable
// side by side: one of its own, so that no test sees another's writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/test_home.h"

namespace {

TEST(TestHome, ATestNamedAloneGetsAFolderOfItsOwnAndAnyOtherFilterTheFolderOfHomes)
{
    const std::string homes = "/work/test-home/test_x";
    const struct {
        const char* filter;
        std::string home;
    } cases[] = {
        {"Printer.HandlesPrinterInfo", homes + "/Printer.HandlesPrinterInfo"},
        {"Scale/Buttons.Face/2", homes + "/Scale_Buttons.Face_2"},
        {"", homes},
        {"Printer.*", homes},
        {"Printer.Handles?", homes},
        {"Printer.A:EnumPrinters.B", homes},
        {"-Printer.A", homes},
        {"Printer.A-Printer.B", homes},
        {"..", homes},
    };
    for (const auto& c : cases)
        EXPECT_EQ(testsupport::testHome(homes, c.filter), c.home) << "filter \"" << c.filter << "\"";
}

TEST(TestHome, UnderCTestThisTestsHomeIsItsOwnFolderAmongTheHomes)
{
    const char* homes = std::getenv("TAVREL_TEST_HOMES");
    const ::testing::TestInfo* self = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(self->test_suite_name()) + "." + self->name();
    if (!homes || ::testing::GTEST_FLAG(filter) != name)
        GTEST_SKIP() << "runs alone with a folder of homes, as CTest runs it";
    const char* home = std::getenv("TAVREL_HOME");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(std::string(home), std::string(homes) + "/" + name);
}

} // namespace
