#pragma once
// Small report definitions written for a test into its own temporary folder.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <string>

namespace reporttest {

// A grid with one number column, "filelen", that the user can edit.
inline const char* const kNumberColumnGrid =
    "tavrel-report 1\nreport name=n presentation=grid\nband detail height=80\n"
    "column name=filelen type=number\n"
    "object column name=filelen band=detail x=0 y=0 width=400 height=70 id=1 taborder=10\nend\n";

// Writes `text` as the file `name` of `dir`; the path, for DataObject.
inline std::string writeDefinition(const QTemporaryDir& dir, const QString& name, const char* text)
{
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    return dir.filePath(name).toStdString();
}

} // namespace reporttest
