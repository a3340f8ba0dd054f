#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "os/cups_printers.h"
#include "runtime/os/ipp_scheduler_fake.h"

namespace {

using namespace rt::os;

// The places a user names their own default printer: LPDEST, PRINTER, their
// lpoptions file and the system's (the folder CUPS_SERVERROOT names). Each
// test has its own and gives back what the environment held.
class UserDefault : public ::testing::Test {
protected:
    static constexpr const char* kVariables[] = {"LPDEST", "PRINTER", "HOME", "CUPS_SERVERROOT"};

    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        for (const char* name : kVariables)
            if (const char* value = std::getenv(name))
                saved_[name] = value;
        setenv("HOME", qPrintable(dir_.path() + "/home"), 1);
        setenv("CUPS_SERVERROOT", qPrintable(dir_.path() + "/system"), 1);
        ASSERT_TRUE(QDir().mkpath(dir_.path() + "/home/.cups"));
        ASSERT_TRUE(QDir().mkpath(dir_.path() + "/system"));
    }
    void TearDown() override
    {
        for (const char* name : kVariables) {
            if (auto known = saved_.find(name); known != saved_.end())
                setenv(name, known->second.c_str(), 1);
            else
                unsetenv(name);
        }
    }

    static void setOrUnset(const char* name, const char* value)
    {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // An lpoptions file with the line given, or none.
    void options(const QString& file, const char* line)
    {
        QFile::remove(file);
        if (!line)
            return;
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(line) + "\n");
    }
    QString userOptions() const { return dir_.path() + "/home/.cups/lpoptions"; }
    QString systemOptions() const { return dir_.path() + "/system/lpoptions"; }

    QTemporaryDir dir_;
    std::map<std::string, std::string> saved_;
};

// The queues the list marks as the default, by name.
std::string defaultsOf(const CupsQueues& list)
{
    std::string names;
    for (const CupsQueue& q : list.queues)
        if (q.isDefault)
            names += (names.empty() ? "" : ",") + q.name;
    return names;
}

// The sources are weighed in order (LPDEST, PRINTER, the user's lpoptions,
// the system's, the scheduler's default); an instance ("queue/instance")
// names its queue, and a source that names no queue of the list is passed
// over for the next, as if it were unset.
TEST_F(UserDefault, TheFirstSourceNamingAListedQueueGivesTheDefault)
{
    struct Case {
        const char* what;
        const char* lpdest;
        const char* printer;
        const char* user;    // the line of the user's lpoptions
        const char* system;  // the line of the system's lpoptions
        std::string expected;
        bool listMarksDefault = true;
    };
    const Case cases[] = {
        {"nothing set: the scheduler's", nullptr, nullptr, nullptr, nullptr, "tb-pdf"},
        {"LPDEST", "office", nullptr, nullptr, nullptr, "office"},
        {"PRINTER", nullptr, "office", nullptr, nullptr, "office"},
        {"PRINTER=lp is no choice", nullptr, "lp", nullptr, nullptr, "tb-pdf"},
        {"LPDEST over PRINTER", "office", "tb-margins", nullptr, nullptr, "office"},
        {"PRINTER over lpoptions", nullptr, "office", "Default tb-margins", nullptr, "office"},
        {"the user's lpoptions over the system's", nullptr, nullptr, "Default tb-margins", "Default office",
         "tb-margins"},
        {"the system's lpoptions", nullptr, nullptr, nullptr, "Default office", "office"},
        {"an instance in the user's lpoptions", nullptr, nullptr, "Default tb-margins/dup", nullptr, "tb-margins"},
        {"an indented line in the user's lpoptions", nullptr, nullptr, "  \tDefault office", "Default tb-margins",
         "office"},
        {"an instance in PRINTER", nullptr, "tb-margins/dup", nullptr, nullptr, "tb-margins"},
        {"LPDEST naming no queue: PRINTER", "nosuch", "office", nullptr, nullptr, "office"},
        {"LPDEST naming no queue: the user's lpoptions", "nosuch", nullptr,
         "Default tb-margins/dup sides=two-sided-long-edge", nullptr, "tb-margins"},
        {"the user's lpoptions naming no queue: the system's", nullptr, nullptr, "Default gone/dup",
         "Default office", "office"},
        {"LPDEST naming no queue: the scheduler's", "nosuch", nullptr, nullptr, nullptr, "tb-pdf"},
        {"no source names a queue, the scheduler's asked", "nosuch", "gone", "Default gone", "Default gone/dup",
         "tb-pdf", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setOrUnset("LPDEST", c.lpdest);
        setOrUnset("PRINTER", c.printer);
        options(userOptions(), c.user);
        options(systemOptions(), c.system);
        IppSchedulerFake fake({{"tb-pdf", "", true, false}, {"tb-margins", "", true, false}, {"office", "", true, false}},
                              "tb-pdf");
        fake.setMarksDefault(c.listMarksDefault);
        const CupsQueues list = listCupsQueues();
        ASSERT_TRUE(list.answered) << list.problem;
        EXPECT_EQ(defaultsOf(list), c.expected);
        EXPECT_EQ(fake.requests(IPP_OP_CUPS_GET_DEFAULT), c.listMarksDefault ? 0 : 1);
    }
}

} // namespace
