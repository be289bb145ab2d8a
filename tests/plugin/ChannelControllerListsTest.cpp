/*
 * Tests how ChannelControllerLists binds one channel's controllers into per-list controller
 * numbers and into names and values in a HostParameterMap. Its input is a parsed description list
 * and controller table. The fixture builds the map once, parse feeds both lists into a
 * ControlListSet, and list() reads a bound channel's list back as a vector.
 */
#include "plugin/ChannelControllerLists.h"
#include "support/ModelFixtures.h"

#include <gtest/gtest.h>

namespace
{
    using RecordBuilders::Description;
    using RecordBuilders::TableEntry;

    struct Binding  : public ::testing::Test
    {
        Binding()  { map.build(); }

        void parse (const std::vector<Description>& descriptions, const std::vector<TableEntry>& table)
        {
            controls.parseNamedListSecond (ModelFixtures::toBlock (RecordBuilders::makeDescriptionList (descriptions)));
            controls.parseByteQuadList (ModelFixtures::toBlock (RecordBuilders::makeVptBlock (table)));
        }

        std::vector<int> list (int channel, int l) const
        {
            std::vector<int> result;

            for (int i = 0; i < lists.getCount (channel, l); ++i)
                result.push_back (lists.getController (channel, l, i));

            return result;
        }

        // Same numbering as the map; e.g. channel 2, controller 75 is 256 + 256 + 75 = 587.
        static int controllerParameter (int channel, int cc)   { return 256 + channel * 128 + cc; }

        HostParameterMap map;
        ControlListSet controls;
        ChannelControllerLists lists;
    };
}

TEST_F (Binding, EachControllerBindsOnceToItsFirstEntry)
{
    parse ({ { 1, 64, "Cutoff" }, { 2, -1, "Reso" }, { 3, 10, "Drive" }, { 4, 5, "Mix" } },
           { { 1, 1, 64, 74 }, { 2, 2, 10, 74 }, { 0, 3, 1, 75 }, { 4, 4, 7, 0 }, { 1, 4, 7, 32 },
             { 4, 4, 7, 20 }, { 2, 3, -1, 21 }, { 3, 1, 3, 22 }, { 5, 1, 3, 23 }, { 1, 2, -1, -3 } });

    map.setValue (controllerParameter (2, 75), 99);
    // A value and name set before binding must survive it, as controller 75 shows below.
    map.setControllerName (controllerParameter (2, 75), "Kept");
    lists.bind (2, controls, map);

    EXPECT_EQ (list (2, 0), (std::vector<int> { 74 }));     // sub system 1
    EXPECT_EQ (list (2, 1), (std::vector<int> { 20 }));     // sub system 4
    EXPECT_EQ (list (2, 2), (std::vector<int> { 21 }));     // sub system 2
    EXPECT_EQ (list (2, 3), (std::vector<int> { 22 }));     // sub system 3

    // Controller 74 appears in two table entries but is listed once, named Cutoff with value 64;
    // channel index 2 is named Ch.3.
    EXPECT_EQ (map.getParameterNameWithChannel (controllerParameter (2, 74)), "Cutoff Ch.3");
    EXPECT_EQ (map.getValue (controllerParameter (2, 74)), 64);
    EXPECT_EQ (map.getParameterName (controllerParameter (2, 21)), "Drive");
    EXPECT_EQ (map.getValue (controllerParameter (2, 21)), -1);
    EXPECT_EQ (map.getParameterName (controllerParameter (2, 75)), "Kept");
    EXPECT_EQ (map.getValue (controllerParameter (2, 75)), 99);
    EXPECT_EQ (map.getControllerName (controllerParameter (2, 0)), "");
    EXPECT_EQ (map.getControllerName (controllerParameter (2, 32)), "");

    // Only channel 2 was bound, so channel 1's lists stay empty.
    for (int l = 0; l < 4; ++l)
        EXPECT_EQ (lists.getCount (1, l), 0);
}

TEST_F (Binding, ARebindStartsTheListsAfresh)
{
    parse ({ { 1, 64, "Cutoff" }, { 2, 0, "Reso" } }, { { 1, 1, 64, 74 }, { 1, 2, 64, 71 } });
    lists.bind (0, controls, map);
    EXPECT_EQ (list (0, 0), (std::vector<int> { 74, 71 }));

    parse ({ { 1, 64, "Cutoff" }, { 2, 0, "Reso" } }, { { 2, 1, 64, 7 } });
    // A second bind empties the old lists before filling them, while names already in the map
    // stay.
    lists.bind (0, controls, map);
    EXPECT_EQ (list (0, 0), (std::vector<int> {}));
    EXPECT_EQ (list (0, 2), (std::vector<int> { 7 }));
    EXPECT_EQ (map.getParameterName (controllerParameter (0, 74)), "Cutoff");    // kept from before

    // After channels 16 and -1 are bound too, an index past a list's end reads -1 and list index 4
    // counts 0.
    lists.bind (16, controls, map);
    lists.bind (-1, controls, map);
    EXPECT_EQ (lists.getController (0, 2, 1), -1);
    EXPECT_EQ (lists.getCount (0, 4), 0);
}
