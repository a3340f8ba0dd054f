#pragma once
// A private runtime home and a private folder mapped as drive D: for the
// duration of a test (ctest runs the tests of one executable side by side,
// sharing one home), and the process's current folder restored afterwards.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <cstdlib>
#include <string>

#include "os/paths.h"

class OsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp_.isValid());
        root = QFileInfo(tmp_.path()).canonicalFilePath().toStdString();
        savedCwd_ = QDir::currentPath();
        if (const char* home = std::getenv("TAVREL_HOME"))
            savedHome_ = home;
        setenv("TAVREL_HOME", (root + "/.home").c_str(), 1);
        ASSERT_TRUE(rt::os::setDrive('D', root));
    }
    void TearDown() override
    {
        QDir::setCurrent(savedCwd_);
        rt::os::setDrive('D', "");
        if (savedHome_.empty())
            unsetenv("TAVREL_HOME");
        else
            setenv("TAVREL_HOME", savedHome_.c_str(), 1);
    }

    std::string host(const std::string& rel) const { return root + "/" + rel; }

    void write(const std::string& rel, const std::string& bytes) const
    {
        QDir().mkpath(QFileInfo(QString::fromStdString(host(rel))).absolutePath());
        QFile f(QString::fromStdString(host(rel)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    std::string read(const std::string& rel) const
    {
        QFile f(QString::fromStdString(host(rel)));
        if (!f.open(QIODevice::ReadOnly))
            return "<missing>";
        return f.readAll().toStdString();
    }
    void mkdir(const std::string& rel) const { QDir().mkpath(QString::fromStdString(host(rel))); }
    // Waits for a file that another process makes, and tells whether it came.
    // The wait ends as soon as the file is there; its bound (a minute) is
    // for a process that never makes it, however slow the machine.
    bool waitForFile(const std::string& rel) const
    {
        const QString path = QString::fromStdString(host(rel));
        for (int i = 0; i < 3000 && !QFileInfo::exists(path); ++i)
            QThread::msleep(20);
        return QFileInfo::exists(path);
    }

    std::string root;

private:
    QTemporaryDir tmp_;
    QString savedCwd_;
    std::string savedHome_;
};
