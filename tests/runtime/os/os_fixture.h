#pragma once
// A private folder mapped as drive D: for the duration of a test, and the
// process's current folder restored afterwards.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <string>

#include "os/paths.h"

class OsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp_.isValid());
        root = QFileInfo(tmp_.path()).canonicalFilePath().toStdString();
        savedCwd_ = QDir::currentPath();
        ASSERT_TRUE(rt::os::setDrive('D', root));
    }
    void TearDown() override
    {
        QDir::setCurrent(savedCwd_);
        rt::os::setDrive('D', "");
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

    std::string root;

private:
    QTemporaryDir tmp_;
    QString savedCwd_;
};
