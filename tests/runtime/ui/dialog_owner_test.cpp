// Dialogs belong to the window they were opened from: a response window
// opened without a parent and the dialogs of the Qt host are transient for
// it, so that a compositor keeps them above it (the walk on weston's desktop
// shell shows what the user sees; here, what the window system is told).
#include <gtest/gtest.h>

#include <QApplication>
#include <QWindow>

#include <functional>

#include "dialogs/dialogs.h"
#include "ui/ui.h"
#include "ui_support.h"

namespace {

// The window a shown widget's window is transient for, null for none.
QWindow* ownerOf(QWidget* w) { return w->window()->windowHandle()->transientParent(); }

struct w_owner : rt::Window {
    w_owner() : rt::Window("w_owner")
    {
        Width = 1200;
        Height = 900;
    }
};
w_owner* w_owner_var = nullptr;

// What a response window does once it shows, before it closes.
std::function<void(rt::Window&)> onShown;

struct w_response : rt::Window {
    w_response() : rt::Window("w_response")
    {
        WindowType = rt::Response;
        Width = 600;
        Height = 400;
    }
    rt::Long open() override
    {
        Timer(0.01);
        return 0;
    }
    rt::Long timer() override
    {
        Timer(0);
        if (onShown)
            onShown(*this);
        rt::Close(this);
        return 0;
    }
};
w_response* w_response_var = nullptr;

QWindow* handleOf(rt::Window* w) { return w->widget()->window()->windowHandle(); }

// A message box of the Qt host: the window it is transient for.
QWindow* ownerOfAMessageBox()
{
    QWindow* owner = nullptr;
    uitest::whenModal([&](QWidget* box) {
        owner = ownerOf(box);
        box->close();
    });
    rt::MessageBox("Owner", "Whose?", rt::Icon::Information, rt::Button::OK);
    return owner;
}

TEST(DialogOwner, ResponseWindowsAndHostDialogsAreTransientForTheWindowInFront)
{
    rt::dialogs::QtDialogHost host;
    rt::dialogs::ScopedDialogHost guard(host);
    ASSERT_EQ(rt::Open(w_owner_var), 1);
    uitest::settle();
    QWindow* owner = handleOf(w_owner_var);

    // Active or not (a platform may not have told yet), the owner is the
    // window that shows.
    for (bool active : {true, false}) {
        SCOPED_TRACE(active ? "the owner active" : "no window active");
        QApplication::setActiveWindow(active ? w_owner_var->widget() : nullptr);
        EXPECT_EQ(ownerOfAMessageBox(), owner);
        QWindow* response = nullptr;
        QWindow* responseOwner = nullptr;
        QWindow* boxOverResponse = nullptr;
        onShown = [&](rt::Window& w) {
            response = handleOf(&w);
            responseOwner = ownerOf(w.widget());
            // A dialog opened from the response window belongs to it.
            boxOverResponse = ownerOfAMessageBox();
        };
        ASSERT_EQ(rt::Open(w_response_var), 1); // returns once it closed
        onShown = nullptr;
        ASSERT_NE(response, nullptr) << "the response window never showed";
        EXPECT_EQ(responseOwner, owner);
        EXPECT_EQ(boxOverResponse, response);
        uitest::settle();
    }
    rt::Close(w_owner_var);
    uitest::settle();
}

} // namespace
