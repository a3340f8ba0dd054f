#include "mainwindow/n_cst_easymove.h"

n_cst_easymove::n_cst_easymove() : rt::Object("n_cst_easymove", "nonvisualobject") {}

void n_cst_easymove::of_easymove(rt::ULong whandle)
{
    constexpr rt::ULong WM_NCLBUTTONDOWN = 161;
    constexpr rt::ULong HTCAPTION = 2;
    // Whatever the moving loop did, no control keeps the mouse afterwards.
    try {
        sendmessage(whandle, WM_NCLBUTTONDOWN, HTCAPTION, 0);
    } catch (...) {
        releasecapture();
        throw;
    }
    releasecapture();
}
