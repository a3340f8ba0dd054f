// The application object and the program-wide state.
#include <gtest/gtest.h>

#include "app/globals.h"
#include "app/tavrel.h"
#include "db/system_objects.h"
#include "db/transaction.h"
#include "ui/visual.h"

TEST(Application, ProgramWideStateStartsFromItsInitialValues)
{
    EXPECT_EQ(gs_connect, "T");
    // Each listed global must start as an empty string; gs_connect is the only one with a
    // non-empty start value.
    for (const rt::String* s : {&gs_path, &gs_systmppath, &gs_os, &nmpicname, &gs_mp3pathname, &gs_mp3filename,
                                &gs_mp3title, &gs_mp3artist, &gs_album, &gs_genre, &gs_1, &gs_2, &gs_3})
        EXPECT_EQ(*s, "");
    // The properties structure compares equal to a value-initialised one, so none of its fields
    // start out set.
    EXPECT_EQ(sstr_properties, ob_dw_properties{});
    EXPECT_EQ(sstr_properties.lspicfront, "");
    EXPECT_FALSE(sstr_properties.lbmoveable);
}

TEST(Application, CreateMakesTheSystemObjectsAndDestroyPassesOverInvalidOnes)
{
    tavrel app;
    EXPECT_EQ(app.TypeOf(), rt::ObjectType::Application);
    // A value is stored first, so an empty StringParm after create shows that create reset the
    // message object.
    message.StringParm = "left over";
    ASSERT_EQ(app.TriggerEvent("create"), 1);
    EXPECT_EQ(message.StringParm, ""); // the runtime's one message object, started afresh
    EXPECT_EQ(app.appname, "tavrel");
    ASSERT_TRUE(rt::IsValid(sqlca));
    ASSERT_TRUE(rt::IsValid(sqlda));
    ASSERT_TRUE(rt::IsValid(sqlsa));
    ASSERT_TRUE(rt::IsValid(error));
    EXPECT_EQ(sqlca->TypeOf(), rt::ObjectType::Transaction);
    EXPECT_FALSE(sqlca->isConnected());

    // An object destroyed elsewhere is passed over; the others go.
    delete sqlda;
    ASSERT_EQ(app.TriggerEvent("destroy"), 1);
    EXPECT_EQ(sqlca, nullptr);
    EXPECT_EQ(sqlda, nullptr);
    EXPECT_EQ(sqlsa, nullptr);
    EXPECT_EQ(error, nullptr);
}
