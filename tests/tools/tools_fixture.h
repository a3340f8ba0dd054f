#pragma once
// What the tool window tests share: a private home with drive D:, a scripted
// dialog host, and the application object's system objects (sqlca).
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <string>

#include "app/globals.h"
#include "app/tavrel.h"
#include "dialogs/dialog_host.h"
#include "runtime/os/os_fixture.h"
#include "runtime/ui/ui_support.h"
#include "ui/ui.h"

class ToolsTest : public OsTest {
protected:
    void SetUp() override
    {
        OsTest::SetUp();
        app.create();
        guard_ = new rt::dialogs::ScopedDialogHost(dialog);
    }
    void TearDown() override
    {
        uitest::settle();
        delete guard_;
        app.destroy();
        OsTest::TearDown();
    }

    // The message boxes shown so far, as "title|text".
    std::vector<std::string> messages() const
    {
        std::vector<std::string> out;
        for (const rt::dialogs::DialogRequest& r : dialog.requests())
            if (r.kind == rt::dialogs::DialogKind::MessageBox)
                out.push_back(r.title + "|" + r.text);
        return out;
    }

    // A picture of one colour, encoded in `format` ("JPG", "BMP", "PNG").
    static std::string pictureBytes(QColor colour, const char* format, int w = 40, int h = 30)
    {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        img.save(&buffer, format);
        return bytes.toStdString();
    }

    tavrel app;
    rt::dialogs::ScriptedDialogHost dialog;

private:
    rt::dialogs::ScopedDialogHost* guard_ = nullptr;
};
