// Both drawn buttons in every state, with and without an icon, side by side
// in one picture (buttons_gallery.png among the test's pictures) for the eye,
// and the differences between the states that the eye should find.
#include <QDir>
#include <QFile>

#include "button_fixture.h"
#include "support/shots.h"

namespace buttontest {
namespace {

// The order counts: the check at the end compares every later state's picture with index 0, the
// Normal one.
enum class State { Normal, Hover, Pressed, Focused, Disabled };

class Gallery : public ButtonTest {
protected:
    // Puts the button into `state` the way the user would.
    void enter(rt::CommandButton* b, State state)
    {
        // Normal does nothing, so its shot is the resting look that the other states must differ
        // from.
        switch (state) {
        case State::Normal: break;
        case State::Hover: hover(b, {20, 10}); break;
        case State::Pressed:
            hover(b, {20, 10});
            press(b, {20, 10});
            break;
        case State::Focused:
            b->SetFocus();
            EXPECT_EQ(rt::win32::GetFocus(), b->Handle());
            break;
        case State::Disabled: b->Enabled = false; break;
        }
    }
    // Undoes whatever enter did, whichever state it was: pointer outside, button enabled, focus
    // back on sle_1, posted work run, so the next state starts from rest.
    void leave(rt::CommandButton* b, State state)
    {
        // No release is sent for the pressed button, so it gets an extra move outside before the
        // usual one.
        if (state == State::Pressed)
            hover(b, {-20, -20});
        hover(b, {-20, -20});
        b->Enabled = true;
        w->sle_1->SetFocus();
        uitest::settle();
    }
};

TEST_F(Gallery, EveryStateOfBothButtonsWithAndWithoutAnIcon)
{
    // The icon is copied onto drive D: so that the path "D:\print.ico" below names a file.
    ASSERT_TRUE(QFile::copy("ico/print.ico", QString::fromStdString(host("print.ico"))));
    const std::vector<State> states{State::Normal, State::Hover, State::Pressed, State::Focused, State::Disabled};
    grad->havefocusrect = true;
    flat->havefocusrect = true;
    flat->parentcolor = false;
    grad->Text = "&Print";
    flat->Text = "&Print";
    grad->Resize(ux(110), uy(32));
    flat->Resize(ux(110), uy(32));

    w->sle_1->SetFocus();
    // One column per state and one row per button per pass: 5 x 120 by 4 x 40 gives a 600 x 160
    // sheet.
    const int cellW = 120, cellH = 40;
    QImage sheet(cellW * int(states.size()), cellH * 4, QImage::Format_RGB32);
    sheet.fill(QColor(128, 128, 192));
    QPainter painter(&sheet);
    std::vector<std::vector<QImage>> rows;
    // Rows run gradient without icon, flat without, gradient with, flat with.
    int row = 0;
    for (bool withIcon : {false, true}) {
        for (rt::CommandButton* b : std::initializer_list<rt::CommandButton*>{grad, flat}) {
            // Both buttons are given the icon on each with-icon turn, so the set-up runs once more
            // for the flat button.
            if (withIcon) {
                grad->normalpicname = "D:\\print.ico";
                flat->normalpicname = "D:\\print.ico";
                grad->of_init_draw(grad->normalpicname);
                flat->of_init_draw(flat->normalpicname);
            }
            std::vector<QImage> shots;
            for (size_t i = 0; i < states.size(); ++i) {
                enter(b, states[i]);
                QImage s = shot(b);
                // A 110 x 32 shot in a 120 x 40 cell, offset 5 and 4, leaves equal margins on each
                // side.
                painter.drawImage(int(i) * cellW + 5, row * cellH + 4, s);
                shots.push_back(s);
                leave(b, states[i]);
            }
            rows.push_back(shots);
            ++row;
        }
    }
    painter.end();
    sheet.save(testsupport::shotPath("buttons_gallery.png"));
    sheet.scaled(sheet.size() * 3).save(testsupport::shotPath("buttons_gallery_x3.png"));

    // Every state looks different from the resting one.
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t i = 1; i < rows[r].size(); ++i)
            EXPECT_NE(rows[r][i], rows[r][0]) << "row " << r << " state " << i;
}

TEST_F(Gallery, TheProgramsButtonIconsOnFlatButtons)
{
    const QStringList icons = QDir("ico").entryList({"*.ico"}, QDir::Files, QDir::Name);
    ASSERT_FALSE(icons.isEmpty());
    const int cellW = 130, cellH = 40, columns = 4;
    // Rows round up: 9 icons in 4 columns give (9 + 3) / 4 = 3 rows.
    QImage sheet(cellW * columns, cellH * int((icons.size() + columns - 1) / columns), QImage::Format_RGB32);
    sheet.fill(QColor(128, 128, 192));
    QPainter painter(&sheet);
    flat->Resize(ux(120), uy(32));
    for (int i = 0; i < icons.size(); ++i) {
        ASSERT_TRUE(QFile::copy("ico/" + icons[i], QString::fromStdString(host(icons[i].toStdString()))));
        flat->normalpicname = "D:\\" + icons[i].toStdString();
        flat->Text = QFileInfo(icons[i]).baseName().toStdString();
        flat->of_init_draw(flat->normalpicname);
        EXPECT_NE(flat->normalpic(), 0u) << icons[i].toStdString();
        // Cell i sits at column i % 4, row i / 4: i = 5 draws at (135, 44).
        painter.drawImage((i % columns) * cellW + 5, (i / columns) * cellH + 4, shot(flat));
    }
    painter.end();
    sheet.scaled(sheet.size() * 2).save(testsupport::shotPath("buttons_icons_x2.png"));
}

} // namespace
} // namespace buttontest
