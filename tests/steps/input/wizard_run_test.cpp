// A user's road through the three input steps on a folder of generated MP3
// files: choose them, describe them, carry the descriptions into the disc
// texts, save those and read them back; and a folder longer than 16-bit
// list positions can number.
#include "input_fixture.h"

TEST_F(InputSteps, FromAFolderOfMusicToSavedAndReopenedDiscTexts)
{
    for (int i = 1; i <= 12; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "album/%02d song.mp3", i);
        write(name, std::string(size_t(16384 * 60 * i), '\xff'));
    }
    write("album/cover.jpg", "jpeg");
    mkdir("discs");
    // The pages' spare buttons never show.
    for (rt::DragObject* hidden : std::initializer_list<rt::DragObject*>{p1->cb_1_explore, p2->cb_1, p3->cb_10,
                                                                          p3->cb_3_update})
        EXPECT_FALSE(hidden->Visible) << hidden->ClassName();

    // "Select Folder": browse, take every file but the picture, put the last
    // song first, and go on.
    browse("D:\\album");
    p1->cb_1_selectall->clicked();
    p1->plb_subfile->SelectItem(0);
    p1->plb_subfile->SetState(13, true); // cover.jpg comes last in the listing
    p1->cb_1_unsel->clicked();
    p1->plb_subfile->SetState(12, true);
    p1->cb_1_top->clicked();
    ASSERT_EQ(p1->plb_subfile->TotalItems(), 12);
    EXPECT_EQ(p1->plb_subfile->Text(1), "12 song.mp3");
    p1->cb_1_nextstep->clicked();
    ASSERT_EQ(w_main_left->tab_1->SelectedTab, 3);

    // "Description": the estimates, a description typed for the first track.
    ASSERT_EQ(p2->dw_3->RowCount(), 12);
    EXPECT_EQ(cell(p2->dw_3, 1, "filemask_mask"), "00:12:04");
    EXPECT_EQ(cell(p2->dw_3, 2, "filemask_mask"), "00:01:04");
    p2->dw_2->clicked(0, 0, 1, {"filename", "column"});
    EXPECT_EQ(header(), "12 song.mp3");
    p2->dw_3->SetItem(1, "filemask_mask", "终曲 Finale");
    p2->dw_3->itemchanged(1, {"filemask_mask", "column"}, "终曲 Finale");
    p2->cb_2_nextstep->clicked();
    ASSERT_EQ(w_main_left->tab_1->SelectedTab, 4);
    const std::string items = p3->mle_item->Text;
    EXPECT_EQ(items.rfind("12 song.mp3\t终曲 Finale\r\n01 song.mp3\t00:01:04\r\n", 0), 0u);
    EXPECT_EQ(std::count(items.begin(), items.end(), '\n'), 12);

    // "File List": a title and a note, saved, reset, opened again.
    p3->mle_title->Text = "第一张 The First";
    p3->mle_copyright->Text = "2026\r\n";
    dialog.push(DialogAnswer::chosen({"D:\\discs\\first"}));
    p3->cb_3_savaas->clicked();
    p3->cb_3_reset->clicked();
    dialog.push(DialogAnswer::chosen({"D:\\discs\\first.tvz"}));
    p3->cb_3_open->clicked();
    EXPECT_EQ(rt::String(p3->mle_title->Text), "第一张 The First");
    EXPECT_EQ(rt::String(p3->mle_item->Text), items);
    EXPECT_EQ(rt::String(p3->mle_copyright->Text), "2026\r\n");
    EXPECT_TRUE(messages().empty());
}

TEST_F(InputSteps, AFolderBeyondSixteenBitPositionsListsChoosesAndBuildsWhole)
{
    const int files = 33000;
    mkdir("many");
    for (int i = 0; i < files; ++i) {
        QFile f(QString::fromStdString(host("many/" + std::to_string(100000 + i) + ".wma")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    browse("D:\\many");
    ASSERT_EQ(p1->plb_file->TotalItems(), files + 1); // and "[..]"
    p1->cb_1_selectall->clicked();
    ASSERT_EQ(p1->plb_subfile->TotalItems(), files);
    EXPECT_EQ(p1->plb_file->State(files + 1), 1);
    p1->plb_subfile->SetState(files, true);
    p1->cb_1_top->clicked();
    EXPECT_EQ(p1->plb_subfile->Text(1), std::to_string(100000 + files - 1) + ".wma");
    EXPECT_EQ(p1->plb_subfile->Text(files), std::to_string(100000 + files - 2) + ".wma");
    p1->cb_1_nextstep->clicked();
    ASSERT_EQ(p2->dw_2->RowCount(), files);
    EXPECT_EQ(cell(p2->dw_3, files, "filemask_filename"), std::to_string(100000 + files - 2) + ".wma");
    EXPECT_EQ(cell(p2->dw_3, files, "filemask_mask"), "00:00:01");
}
